#pragma once

#include <QDialog>

class BookmarkTree;
class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class QWidget;

// "Property" of the bookmark tree's selected node: the entry panel edits an entry's name and
// address, the sub-class panel renames a sub-class and shows how many entries it holds. A main
// class gets no panel.
class BookmarkPropertiesDialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 360;
    static constexpr int MaximumBoxWidth = 640;
    static constexpr int IconSize = 32;

    // language: 0 English, 1 Chinese; any other value keeps the Chinese texts.
    BookmarkPropertiesDialog(BookmarkTree &tree, QTreeWidgetItem *item, Prompter &prompter, int language,
              QWidget *parent = nullptr);

    // Frame1(0), the entry panel, and Frame1(1), the sub-class panel.
    QWidget *entryPanel() const { return m_entryPanel; }
    QWidget *classPanel() const { return m_classPanel; }
    QLineEdit *Text1() const { return m_entryName; }
    QLineEdit *Text2() const { return m_entryAddress; }
    QLineEdit *Text3() const { return m_entryClass; }
    QLineEdit *Text4() const { return m_classMain; }
    QLineEdit *Text5() const { return m_classCount; }
    QLineEdit *Text6() const { return m_className; }
    QPushButton *Command1() const { return m_entryOk; }
    QPushButton *Command3() const { return m_classOk; }
    // The pictures beside the names: an entry's, a sub-class's.
    QLabel *entryIcon() const { return m_entryIcon; }
    QLabel *classIcon() const { return m_classIcon; }

    void Command1_Click();
    void Command3_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refuse(const QString &message, QLineEdit *box, const QString &title = QString());

    BookmarkTree &m_tree;
    QTreeWidgetItem *m_item;
    Prompter &m_prompter;
    int m_language;
    QWidget *m_entryPanel;
    QWidget *m_classPanel;
    QLineEdit *m_entryName;
    QLineEdit *m_entryAddress;
    QLineEdit *m_entryClass;
    QLineEdit *m_className;
    QLineEdit *m_classCount;
    QLineEdit *m_classMain;
    QPushButton *m_entryOk;
    QPushButton *m_classOk;
    QLabel *m_entryIcon;
    QLabel *m_classIcon;
};
