#pragma once

#include <QDialog>

class Prompter;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class UrlFilter;

// The filter list editor: a copy of the list, an address box and the buttons Add, Mod, Del, OK
// and Cancel, each enabled by the state the list and the box leave it in. OK stores the list and
// reloads the filter from its file; Cancel leaves both alone.
class BlacklistEditor final : public QDialog
{
    Q_OBJECT
public:
    enum Button { Add, Modify, Delete, Ok, Cancel };

    // language: 0 English, 1 Chinese; any other value keeps the Chinese design captions.
    BlacklistEditor(UrlFilter &filter, int language, Prompter &prompter, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list; }
    QLineEdit *Text1() const { return m_text; }
    QPushButton *button(Button which) const;
    // The entries shown, in order.
    QStringList items() const;

private:
    void onEntryClicked();
    void onTextChanged();
    void onAdd();
    void onModify();
    void onDelete();
    void onOk();

    QListWidgetItem *selectedItem() const;
    // Puts the selection back on item (or nowhere) after the list changed under it.
    void reselect(QListWidgetItem *item);

    UrlFilter &m_filter;
    Prompter &m_prompter;
    int m_language;
    QListWidget *m_list;
    QLineEdit *m_text;
    QPushButton *m_buttons[5] = {};
};
