#pragma once

#include <QDialog>
#include <QStringList>

class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

// "New Class": asks for the name of a new sub-class of a main class. OK is refused with a
// message for a name that one of the siblings already has (without regard to case) or that
// holds a character a file name may not, and asks before a name the file-name rule changes;
// the caller creates the class once it is accepted.
class NewClassDialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 320;

    // language: 0 English, 1 Chinese; any other value keeps the Chinese texts.
    NewClassDialog(const QString &mainClass, const QStringList &siblings, Prompter &prompter,
                int language, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QLineEdit *Text1() const { return m_name; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }
    static QString caption(int language);
    // The accepted name, trimmed.
    QString name() const;

    // What OK does: accepts, or shows why not.
    void Command1_Click();

private:
    QStringList m_siblings;
    Prompter &m_prompter;
    int m_language;
    QLabel *m_label;
    QLineEdit *m_name;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
