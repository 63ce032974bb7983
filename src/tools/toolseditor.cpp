/*
 * Lets the user edit a working copy of the tools list in a QTreeWidget, one row per tool with the
 * name in column 0, the path in column 1 and its icon. The constructor reads the file once; add,
 * modify, remove and the moves change only the rows, and tools() rebuilds the list from them in
 * row order. Only ok() writes, through SoftList::write, and then emits saved(); cancel drops the
 * rows. updateButtons and updateAdd keep the buttons in step with the current row and the new-tool
 * fields.
 */
#include "tools/toolseditor.h"

#include "base/filedialogs.h"
#include "base/language.h"
#include "base/prompter.h"
#include "tools/toolpropertiesdialog.h"
#include "tools/toolicons.h"
#include "tools/toollauncher.h"
#include "tools/toolstexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

} // namespace

ToolsEditor::ToolsEditor(Inputs inputs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_in(std::move(inputs))
    , m_list(new QTreeWidget(this))
    , m_newName(new QLineEdit(this))
    , m_newPath(new QLineEdit(this))
{
    const int lang = m_in.language;
    setObjectName(QStringLiteral("FUSetSzzl"));
    setWindowTitle(Language::pick(lang, "Tools Custom", "工具定制"));

    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels(
        {Language::pick(lang, "Name", "工具名称"), Language::pick(lang, "Path", "工具路径")});
    m_list->header()->resizeSection(0, 120);
    m_list->setMinimumSize(360, 200);
    m_run = button(this, "Come", Language::pick(lang, "Exe...", "执行..."));
    m_modify = button(this, "modb", Language::pick(lang, "Mod...", "更改..."));
    m_delete = button(this, "delb", Language::pick(lang, "Del", "删除"));
    m_up = button(this, "CmdUp", Language::pick(lang, "&Up", "上移"));
    m_down = button(this, "CmdDown", Language::pick(lang, "&Down", "下移"));
    m_add = button(this, "Add", Language::pick(lang, "Add", "添加"));
    auto *browseButton = button(this, "Command1", QStringLiteral("..."));
    browseButton->setToolTip(Language::pick(lang, "Browse", "浏览"));
    auto *okButton = button(this, "Command3", Language::pick(lang, "Ok", "确定"));
    okButton->setDefault(true);
    auto *cancelButton = button(this, "Command4", Language::pick(lang, "Cancel", "取消"));
    m_newName->setObjectName(QStringLiteral("NSN"));
    m_newPath->setObjectName(QStringLiteral("NSP"));

    auto *current = new QGroupBox(Language::pick(lang, "Current Tools", "已有工具"), this);
    current->setObjectName(QStringLiteral("Frame2"));
    auto *currentLayout = new QGridLayout(current);
    currentLayout->addWidget(m_list, 0, 0, 6, 1);
    currentLayout->addWidget(m_run, 0, 1);
    currentLayout->addWidget(m_modify, 1, 1);
    currentLayout->addWidget(m_delete, 2, 1);
    currentLayout->addWidget(m_up, 3, 1);
    currentLayout->addWidget(m_down, 4, 1);

    auto *adding = new QGroupBox(Language::pick(lang, "New Tools", "新增工具"), this);
    adding->setObjectName(QStringLiteral("Frame1"));
    auto *addLayout = new QGridLayout(adding);
    addLayout->addWidget(new QLabel(Language::pick(lang, "Name:", "名称:"), adding), 0, 0);
    addLayout->addWidget(m_newName, 0, 1, 1, 2);
    addLayout->addWidget(new QLabel(Language::pick(lang, "Path:", "路径:"), adding), 1, 0);
    addLayout->addWidget(m_newPath, 1, 1);
    addLayout->addWidget(browseButton, 1, 2);
    addLayout->addWidget(m_add, 0, 3, 2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addWidget(adding);
    layout->addLayout(buttons);

    connect(m_run, &QPushButton::clicked, this, &ToolsEditor::runSelected);
    connect(m_modify, &QPushButton::clicked, this, &ToolsEditor::modify);
    connect(m_delete, &QPushButton::clicked, this, &ToolsEditor::remove);
    connect(m_up, &QPushButton::clicked, this, &ToolsEditor::moveUp);
    connect(m_down, &QPushButton::clicked, this, &ToolsEditor::moveDown);
    connect(m_add, &QPushButton::clicked, this, &ToolsEditor::add);
    connect(browseButton, &QPushButton::clicked, this, &ToolsEditor::browse);
    connect(okButton, &QPushButton::clicked, this, &ToolsEditor::ok);
    connect(cancelButton, &QPushButton::clicked, this, &ToolsEditor::reject);
    connect(m_newName, &QLineEdit::textChanged, this, &ToolsEditor::updateAdd);
    connect(m_newPath, &QLineEdit::textChanged, this, &ToolsEditor::updateAdd);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &ToolsEditor::updateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ToolsEditor::runSelected);

    // SoftList::read already stops at MaxTools, so the rows start within add()'s limit.
    for (const SoftList::Tool &tool : SoftList::read(m_in.listPath))
        addRow(tool);
    // The first row is made current so the row buttons work at once; an empty or missing file
    // leaves no row current and those buttons disabled.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    updateButtons();
    updateAdd();
}

QList<SoftList::Tool> ToolsEditor::tools() const
{
    QList<SoftList::Tool> result;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_list->topLevelItem(row);
        // Texts are taken as they stand: rows come only from the file, add() and the properties
        // dialog, and each of these hands over trimmed values.
        result.append({item->text(0), item->text(1)});
    }
    return result;
}

void ToolsEditor::setRow(QTreeWidgetItem *item, const SoftList::Tool &tool)
{
    item->setText(0, tool.name);
    item->setText(1, tool.path);
    // The icon is looked up again on every set, so a changed path shows the icon of its new
    // target.
    item->setIcon(0, ToolIcons::iconFor(tool.path));
}

void ToolsEditor::addRow(const SoftList::Tool &tool)
{
    setRow(new QTreeWidgetItem(m_list), tool);
}

void ToolsEditor::updateButtons()
{
    const int rows = m_list->topLevelItemCount();
    const int current = m_list->indexOfTopLevelItem(m_list->currentItem());
    const bool selected = current >= 0;
    m_run->setEnabled(rows > 0 && selected);
    m_modify->setEnabled(rows > 0 && selected);
    m_delete->setEnabled(rows > 0 && selected);
    // Up needs a row above the current one and down a row below it: with 3 rows and current 2, up
    // is on and down is off; with no current row (-1) every row button is off.
    m_up->setEnabled(rows >= 2 && current > 0);
    m_down->setEnabled(rows >= 2 && selected && current < rows - 1);
}

void ToolsEditor::updateAdd()
{
    m_add->setEnabled(!m_newName->text().trimmed().isEmpty()
                      && !m_newPath->text().trimmed().isEmpty());
}

void ToolsEditor::add()
{
    const SoftList::Tool tool{m_newName->text().trimmed(), m_newPath->text().trimmed()};
    if (tool.name.isEmpty() || tool.path.isEmpty())
        return;
    // The limit is SoftList::MaxTools, so write never has to drop a row for the count; the
    // twenty-first add is refused.
    if (m_list->topLevelItemCount() >= SoftList::MaxTools) {
        m_in.prompter.inform(QStringLiteral("您不能再添加工具，可添加工具的总数最多为20个。"));
        return;
    }
    // A name or path holding "*" or a line break is refused with a warning before any row exists,
    // and the fields keep the text for correction.
    if (!SoftList::isStorable(tool.name) || !SoftList::isStorable(tool.path)) {
        m_in.prompter.inform(ToolsTexts::unstorable(m_in.language), Prompter::Icon::Warning);
        return;
    }
    addRow(tool);
    // The new row becomes current so it can be run or changed at once; updateButtons then counts
    // the extra row.
    m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    m_newName->clear();
    m_newPath->clear();
    updateButtons();
}

void ToolsEditor::browse()
{
    const FileDialogs::Result result =
        m_in.dialogs.ShowOpen(ToolsTexts::browseRequest(m_in.language, QString()));
    if (!result.accepted || result.file().isEmpty())
        return;
    m_newPath->setText(result.file());
    // A name the user already typed is kept; only an empty one takes the proposal from
    // nameForPath.
    if (m_newName->text().trimmed().isEmpty())
        m_newName->setText(SoftList::nameForPath(result.file()));
    m_add->setFocus();
}

void ToolsEditor::modify()
{
    QTreeWidgetItem *item = m_list->currentItem();
    // Returns while a properties dialog is still alive, so a row never gets two; the QPointer
    // turns null once that dialog deletes itself on close.
    if (!item || m_properties)
        return;
    m_properties = new ToolPropertiesDialog(item->text(0), item->text(1), m_in.language, m_in.dialogs,
                                 m_in.prompter, this);
    m_properties->setAttribute(Qt::WA_DeleteOnClose);
    ToolPropertiesDialog *dialog = m_properties;
    // The row is kept by its item: the list cannot change while the dialog is modal over it.
    connect(dialog, &QDialog::accepted, this, [this, dialog, item] {
        // The row is updated only if its item is still in the list when OK is accepted.
        if (m_list->indexOfTopLevelItem(item) >= 0)
            setRow(item, {dialog->name(), dialog->path()});
    });
    // open() shows the dialog window-modal and returns at once; the new values arrive through
    // accepted().
    m_properties->open();
}

void ToolsEditor::remove()
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // Deleting a QTreeWidgetItem takes its row out of the tree; updateButtons then follows
    // whichever row is current afterwards, if any.
    delete item;
    m_list->setFocus();
    updateButtons();
}

void ToolsEditor::swapWith(int offset)
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // offset is -1 or +1; with 3 rows, moving down from row 2 gives other=3 and returns without
    // change.
    const int other = row + offset;
    if (row < 0 || other < 0 || other >= m_list->topLevelItemCount())
        return;
    // The same item is taken out and put back at the neighbour's index, so its texts and icon move
    // with it and the neighbour shifts by one.
    QTreeWidgetItem *item = m_list->takeTopLevelItem(row);
    m_list->insertTopLevelItem(other, item);
    m_list->setCurrentItem(item);
    updateButtons();
}

void ToolsEditor::moveUp()
{
    swapWith(-1);
}

void ToolsEditor::moveDown()
{
    swapWith(1);
}

void ToolsEditor::runSelected()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // Runs the path shown in the row even before OK saves it; a failure names the tool and its
    // path in a warning.
    if (!ToolLauncher::run(item->text(1), m_in.runner, m_in.openPage)) {
        m_in.prompter.inform(ToolLauncher::failedMessage(m_in.language, item->text(0),
                                                         item->text(1)),
                             Prompter::Icon::Warning);
    }
}

void ToolsEditor::ok()
{
    // On a failed write the dialog stays open with its rows and saved() is not sent;
    // SoftList::write then leaves the old file whole.
    if (!SoftList::write(m_in.listPath, tools())) {
        m_in.prompter.inform(Language::pick(m_in.language, "The tools list could not be saved.",
                                            "无法保存工具列表。"),
                             Prompter::Icon::Warning);
        return;
    }
    // saved() comes before accept(), so listeners rebuild from the new file while the dialog still
    // exists.
    emit saved();
    accept();
}
