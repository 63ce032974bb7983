#pragma once

#include "options/optionvalues.h"

#include <QDialog>

#include <functional>

class Prompter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class SettingsStore;

// The options dialog: one page of switches, the start page, the language and two number fields,
// loaded from the store at every opening. OK checks the tab width, writes every value and
// announces them; Cancel changes nothing. Its captions are Chinese in both languages.
class OptionsDialog final : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Clears the typed and visited address lists, after its own question.
        std::function<void()> clearAddressRecords;
        // The filter list's editor.
        std::function<void()> editFilterList;
    };

    OptionsDialog(SettingsStore &settings, Prompter &prompter, const QString &appPath, Hooks hooks,
              QWidget *parent = nullptr);

    // The values as the controls show them.
    OptionValues values() const;

    // The buttons, as the user presses them.
    void ok();
    void clearAddressRecords();

signals:
    // OK wrote these values to the store; the program applies them.
    void saved(const OptionValues &values);

private:
    void load();
    void validateWidth();
    void validatePageCount();
    void pageCtrlMoved(int position);
    void updateClearButton();
    QCheckBox *check(const char *name, const QString &caption);

    SettingsStore &m_settings;
    Prompter &m_prompter;
    QString m_appPath;
    Hooks m_hooks;
    bool m_loaded = false;
    bool m_syncing = false;

    QCheckBox *m_toolShowText, *m_textRight, *m_favMnuCol;
    QComboBox *m_language;
    QCheckBox *m_chnUrl, *m_navNew;
    QPushButton *m_clearRecords;
    QCheckBox *m_blackUrl;
    QPushButton *m_editFilter;
    QCheckBox *m_tabStyle, *m_tabPosBottom, *m_limitBtnWidth;
    QLineEdit *m_winBtnWidth;
    QCheckBox *m_newWithCurBtn;
    QRadioButton *m_openPage[5];
    QCheckBox *m_startHide, *m_startChkDef;
    QCheckBox *m_clsExit, *m_minCls, *m_clsNotTip, *m_pageLimit;
    QLineEdit *m_pageCnt;
    QScrollBar *m_pageCtrl;
};
