#pragma once

#include <QList>
#include <QPair>
#include <QString>

class SettingsStore;

// The values of the options dialog as the settings store holds them, the checks of its two
// number fields, and what OK writes, in its order.
struct OptionValues
{
    int openpage = 0; // -1: no start page chosen (a stored value outside 0 to 4)
    bool ClsNotTip = false;
    bool MinCls = false;
    bool BlackUrl = true;
    bool ChnUrl = true;
    bool TabStyle = false;
    bool FavMnuCol = false;
    bool ToolShowText = true;
    bool TabPosBottom = false;
    bool TextRight = false;
    bool NavNew = true;
    bool StartHide = false;
    bool CheckDefault = true;
    bool PageLimit = false;
    QString PageCnt = QStringLiteral("15");
    bool LimitBtnWidth = true;
    QString WinBtnWidth = QStringLiteral("90");
    int softlang = 1; // -1: neither language (a stored value other than 0 or 1)
    bool ClsExit = false;
    bool NewWithCurBtn = false;

    // Every value from the store, with the defaults for what is absent or unreadable; the two
    // number fields come through their checks.
    static OptionValues read(const SettingsStore &settings);

    // The settings OK writes, in order: check boxes as "1" or "0", the number fields as trimmed
    // text, openpage 0 when none is chosen, softlang as chosen (nothing when none is).
    QList<QPair<QString, QString>> writes() const;

    // The tab width in pixels and the page limit as numbers.
    int tabWidth() const;
    int pageCount() const;
};

namespace OptionChecks {

// The text the tab width field keeps: digits with a value other than 0, else "120".
QString fixWidthText(const QString &text);
// The text the page count field keeps: digits with a value from 1 to 100, else "15".
QString fixPageCountText(const QString &text);
// The page count's scroll bar runs from 1 at the top to 100 at the bottom: 101 - count.
int pageCtrlPosition(const QString &pageCount);
QString pageCountForPosition(int position);

// Whether the tab width can be stored: 60 to 360. A text longer than any sensible number is out
// of range.
bool widthInRange(const QString &text);
QString widthMessage(const QString &text);

} // namespace OptionChecks
