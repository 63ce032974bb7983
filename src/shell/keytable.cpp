#include "shell/keytable.h"

namespace KeyTable {
namespace {

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Alt = Qt::AltModifier;

const Binding Bindings[] = {
    {Qt::Key_F11, Qt::NoModifier, "viewFull"},
    {Qt::Key_Tab, Ctrl, "viewNext"},
    {Qt::Key_Down, Ctrl, "viewNext"},
    {Qt::Key_Up, Ctrl, "viewPre"},
    {Qt::Key_QuoteLeft, Ctrl, "viewList"},
    {Qt::Key_Home, Alt, "viewhome"},
    // The close handling decides between hiding and exiting.
    {Qt::Key_I, Ctrl, "closeWindow"},
    {Qt::Key_Y, Ctrl, "viewdrop"},
    {Qt::Key_G, Ctrl | Qt::ShiftModifier, "LangSel(1)"},
    {Qt::Key_E, Ctrl | Qt::ShiftModifier, "LangSel(0)"},
    {Qt::Key_W, Ctrl, "closemnu"},
    {Qt::Key_U, Ctrl, "clsallmnu"},
    {Qt::Key_F7, Qt::NoModifier, "viewstop"},
    {Qt::Key_F8, Qt::NoModifier, "viewstopall"},
    {Qt::Key_F5, Qt::NoModifier, "viewref"},
    {Qt::Key_F6, Qt::NoModifier, "viewrefall"},
    {Qt::Key_Left, Alt, "viewback"},
    {Qt::Key_Right, Alt, "viewforward"},
    // The explorer bars, also while a field has the keyboard.
    {Qt::Key_E, Ctrl, "viewbar(1)"},
    {Qt::Key_R, Ctrl, "viewbar(2)"},
    {Qt::Key_M, Ctrl, "viewbar(3)"},
    {Qt::Key_T, Ctrl, "viewbar(4)"},
    {Qt::Key_H, Ctrl, "viewbar(5)"},
    {Qt::Key_K, Ctrl, "filefav"},
    {Qt::Key_D, Ctrl, "favadd"},
    {Qt::Key_B, Ctrl, "favmng"},
    {Qt::Key_F3, Qt::NoModifier, "editfind"},
    {Qt::Key_G, Ctrl, "viewcollpanel"},
    {Qt::Key_J, Ctrl, "editcoll"},
    {Qt::Key_F12, Qt::NoModifier, "toolsIPList"},
};

} // namespace

std::span<const Binding> bindings()
{
    return Bindings;
}

const char *actionFor(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag says where a key sits, not which keys are held.
    modifiers &= ~Qt::KeypadModifier;
    if (key == Qt::Key_F11)
        return "viewFull";
    for (const Binding &binding : Bindings) {
        if (binding.key == key && binding.modifiers == modifiers)
            return binding.action;
    }
    return nullptr;
}

} // namespace KeyTable
