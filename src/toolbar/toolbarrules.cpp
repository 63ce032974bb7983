#include "toolbar/toolbarrules.h"

#include "base/language.h"
#include "base/menuorder.h"

namespace ToolbarRules {
namespace {

// The button or separator at a position: the toolbar's place in the menu order.
const char *entryAt(int position)
{
    const std::span<const char *const> names = MenuOrder::names(Action::Owner::MainToolbar, {});
    if (position < 1 || position > PositionCount || position > qsizetype(names.size()))
        return nullptr;
    return names[position - 1];
}

} // namespace

QString keyAt(int position)
{
    const char *entry = entryAt(position);
    if (!entry || MenuOrder::isSeparator(entry))
        return {};
    return QString::fromLatin1(entry);
}

bool isSeparator(int position)
{
    const char *entry = entryAt(position);
    return entry && MenuOrder::isSeparator(entry);
}

bool isHidden(const QString &custom, int position)
{
    const QString padded = QLatin1Char(' ') + custom + QLatin1Char(' ');
    const QString needle = QLatin1Char(' ') + QString::number(position) + QLatin1Char(' ');
    return padded.contains(needle);
}

QString customValue(const QList<int> &hiddenPositions)
{
    QString value;
    for (int position : hiddenPositions)
        value += QLatin1Char(' ') + QString::number(position) + QLatin1Char(' ');
    return value;
}

TextState TextState::read(const SettingsStore &settings)
{
    TextState state;
    state.right = settings.number(TextRight) != 0;
    state.showText = settings.number(ToolShowText) == 1 || state.right;
    return state;
}

TextState TextState::toggledShowText() const
{
    TextState next = *this;
    next.showText = !showText || right;
    return next;
}

TextState TextState::toggledRight() const
{
    TextState next = *this;
    next.right = !right;
    if (next.right)
        next.showText = true;
    return next;
}

TextPlace TextState::place(bool fullScreen) const
{
    if (fullScreen)
        return TextPlace::None;
    if (right)
        return TextPlace::Right;
    return showText ? TextPlace::Under : TextPlace::None;
}

QString shownCaption(const QString &entry, int language, bool right)
{
    if (!right && language == Language::Chinese)
        return QLatin1Char(' ') + entry + QLatin1Char(' ');
    return entry;
}

} // namespace ToolbarRules
