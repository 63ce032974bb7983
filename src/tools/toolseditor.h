#pragma once

#include "tools/toolpropertiesdialog.h"
#include "tools/softlist.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>

class FileDialogs;
class Prompter;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ShellRunner;

// The tools dialog: the list of tools read from the tools file, with add, change, delete, move
// and run. The list is an editable copy; OK writes it to the file and announces saved().
class ToolsEditor final : public QDialog
{
    Q_OBJECT
public:
    struct Inputs
    {
        QString listPath;
        int language = 1;
        Prompter &prompter;
        FileDialogs &dialogs;
        ShellRunner &runner;
        // Opens a web address in a page of ours.
        std::function<void(const QUrl &)> openPage;
    };

    explicit ToolsEditor(Inputs inputs, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    QList<SoftList::Tool> tools() const;
    // The properties dialog while it is open.
    ToolPropertiesDialog *properties() const { return m_properties; }

    // The buttons, as the user presses them.
    void add();
    void browse();
    void modify();
    void remove();
    void moveUp();
    void moveDown();
    void runSelected();
    void ok();

signals:
    // The tools file was written.
    void saved();

private:
    void addRow(const SoftList::Tool &tool);
    void setRow(QTreeWidgetItem *item, const SoftList::Tool &tool);
    void updateButtons();
    void updateAdd();
    void swapWith(int offset);

    Inputs m_in;
    QTreeWidget *m_list;
    QLineEdit *m_newName;
    QLineEdit *m_newPath;
    QPushButton *m_add;
    QPushButton *m_run;
    QPushButton *m_modify;
    QPushButton *m_delete;
    QPushButton *m_up;
    QPushButton *m_down;
    QPointer<ToolPropertiesDialog> m_properties;
};
