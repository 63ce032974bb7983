#pragma once

#include <QDialog>

class DefaultBrowser;
class Language;
class QCheckBox;
class QLabel;
class QPushButton;
class SettingsStore;

// The start-up question whether to make the program the default browser. Its check box is
// stored in CheckDefault the moment it changes; Yes registers the program, No only closes.
class DefaultBrowserQuestion final : public QDialog
{
    Q_OBJECT
public:
    // Its texts follow the interface language: 0 English, 1 Chinese; any other value leaves the question
    // and the check box empty and the buttons in Chinese.
    DefaultBrowserQuestion(SettingsStore &settings, const Language &language, const DefaultBrowser &browser,
              QWidget *parent = nullptr);

    QLabel *question() const { return m_question; }
    QCheckBox *checkBox() const { return m_check; }
    QPushButton *Command1() const { return m_yes; }
    QPushButton *Command2() const { return m_no; }

private:
    SettingsStore &m_settings;
    const DefaultBrowser &m_browser;
    QLabel *m_question;
    QCheckBox *m_check;
    QPushButton *m_yes;
    QPushButton *m_no;
};
