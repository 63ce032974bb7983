#pragma once

#include "base/settingsstore.h"

#include <QList>
#include <QString>

class ActionTable;

// The rules of the main toolbar Toolbar1 that need no widget: its positions, which of them
// ToolBarCustom hides, how a caption is shown, and where the text goes.
//
//   ToolBarCustom=" 3  17 "     positions 3 and 17 hidden
namespace ToolbarRules {

inline constexpr SettingKey<int> ToolShowText{"ToolShowText", 1};
inline constexpr SettingKey<int> TextRight{"TextRight", 0};
inline const QString ToolBarCustom = QStringLiteral("ToolBarCustom");

// The entry of the caption list that stands for a separator.
inline const QString SeparatorMark = QStringLiteral("--------");

// Toolbar1's positions from 1: its list in the menu order, buttons and separators, then the
// buttons of the table that the list does not name, in table order. The designed twenty keep
// 1 to 20 whatever the table holds, so a stored value hides the same buttons when one is added.
class Positions
{
public:
    explicit Positions(const ActionTable &table);

    int count() const { return int(m_keys.size()); }
    // The key of the button at a position; empty for a separator or outside the range.
    QString keyAt(int position) const;
    bool isSeparator(int position) const;

private:
    QList<QString> m_keys; // a separator is empty
};

// Whether the value hides the position: " " + position + " " occurs in it. The settings layer
// may have trimmed the outer blanks of a stored value, so the value is read as if it had them.
bool isHidden(const QString &custom, int position);
// The value that hides exactly these positions, in position order.
QString customValue(const QList<int> &hiddenPositions);

enum class TextPlace { Under, Right, None };

// The toolbar's text switches: the check mark of ViewShowText and the text beside the pictures.
struct TextState
{
    bool showText = true;
    bool right = false;

    // Reads ToolShowText and TextRight as the window's load does: text on the right is always
    // shown, so its check mark is set then whatever ToolShowText says.
    static TextState read(const SettingsStore &settings);

    // ViewShowText: inverts the check mark, except that text on the right stays shown.
    TextState toggledShowText() const;
    // ViewTextRight: inverts the place; text put on the right is turned on.
    TextState toggledRight() const;

    // Where the text goes; in full screen the buttons show their pictures only.
    TextPlace place(bool fullScreen) const;
};

// A button's caption from its entry in the caption list: under the pictures in Chinese it gets a
// blank on each side.
QString shownCaption(const QString &entry, int language, bool right);

} // namespace ToolbarRules
