/*
 * Derives the toolbar's positions from the menu order and holds the rules for the stored
 * ToolBarCustom value and the text switches. Positions flattens the order into keys, empty for
 * separators; isHidden and customValue read and write the space-padded list of hidden positions;
 * TextState reads the switches and decides where captions go.
 */
#include "toolbar/toolbarrules.h"

#include "base/actiontable.h"
#include "base/language.h"
#include "base/menuorder.h"

namespace ToolbarRules {

Positions::Positions(const ActionTable &table)
{
    constexpr Action::Owner Bar = Action::Owner::MainToolbar;
    for (const char *name : MenuOrder::names(Bar, {})) {
        // A merge point expands into the table's merged rows for this owner; places add nothing,
        // so they take no position.
        if (MenuOrder::isMergePoint(name)) {
            for (const Action::Row *row : table.merged(Bar, {}))
                m_keys << QString::fromLatin1(row->name);
        } else if (MenuOrder::isSeparator(name)) {
            m_keys << QString();
        } else if (!MenuOrder::isPlace(name)) {
            m_keys << QString::fromLatin1(name);
        }
    }
}

QString Positions::keyAt(int position) const
{
    // value() gives an empty QString out of range, the same as a separator, so isSeparator checks
    // the range itself.
    return m_keys.value(position - 1);
}

bool Positions::isSeparator(int position) const
{
    return position >= 1 && position <= count() && m_keys.at(position - 1).isEmpty();
}

bool isHidden(const QString &custom, int position)
{
    // Padding both sides stops partial matches: the needle " 1 " is not found in "  12  ", so
    // position 1 stays shown when 12 is hidden.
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
    // TextRight on implies text shown even when ToolShowText is 0.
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
    // Chinese captions get a space on each side when the text sits under the picture; every other
    // case returns the entry unchanged.
    if (!right && language == Language::Chinese)
        return QLatin1Char(' ') + entry + QLatin1Char(' ');
    return entry;
}

} // namespace ToolbarRules
