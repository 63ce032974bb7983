#pragma once

#include <QDialog>

class BookmarkTree;
class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsStore;

// "Add to bookmark": the current page's address and title, and the sub-class to add it to,
// preset from the bookmark tree's selection. The short form shows the chosen class only; the
// full form ([web] addwebmod = True) also shows the class tree and the New Class button.
class AddBookmarkDialog final : public QDialog
{
    Q_OBJECT
public:
    // language: 0 English, 1 Chinese; any other value keeps the Chinese texts.
    AddBookmarkDialog(BookmarkTree &tree, SettingsStore &settings, Prompter &prompter, int language,
              const QString &address, const QString &title, QWidget *parent = nullptr);

    static inline const QString addwebmod = QStringLiteral("addwebmod");

    QLineEdit *Text1() const { return m_address; }
    QLineEdit *Text2() const { return m_name; }
    QLineEdit *Text3() const { return m_class; }
    QPushButton *CmdOk() const { return m_ok; }
    QPushButton *CmdCancel() const { return m_cancel; }
    QPushButton *CmdSw() const { return m_switch; }
    QPushButton *Command2() const { return m_newClass; }
    QTreeWidget *Tl1() const { return m_classes; }
    bool fullForm() const { return m_full; }

    // The buttons' work, for the tests as for the clicks.
    void CmdOk_Click();
    void CmdSw_Click();
    void Command2_Click();
    // Creates a sub-class of the chosen main class in the store and both trees; false when it
    // could not be made (a taken name is reported here).
    bool addSubClass(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillClasses(const QString &chosenPath, bool expanded);
    void choose(QTreeWidgetItem *item);
    void applyForm();
    bool storedFullForm() const;
    void storeFullForm(bool full);

    BookmarkTree &m_tree;
    SettingsStore &m_settings;
    Prompter &m_prompter;
    int m_language;
    QLabel *m_heading;
    QLineEdit *m_address;
    QLineEdit *m_name;
    QLineEdit *m_class;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_switch;
    QPushButton *m_newClass;
    QTreeWidget *m_classes;
    bool m_full = false;
};
