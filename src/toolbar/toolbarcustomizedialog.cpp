/*
 * Lets the user choose which toolbar positions show. The constructor lists one checkable row per
 * entry, checked unless the stored ToolBarCustom value hides its position. ok gathers the
 * unchecked positions into a new ToolBarCustom value and reset clears it; both store it through
 * SettingsStore and then emit customChanged so the toolbar reapplies it.
 */
#include "toolbar/toolbarcustomizedialog.h"

#include "base/dialogflags.h"
#include "base/language.h"
#include "base/prompter.h"
#include "base/settingsstore.h"
#include "toolbar/toolbarrules.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ToolbarCustomizeDialog::ToolbarCustomizeDialog(SettingsStore &settings, Prompter &prompter, int language,
                     const QList<Entry> &entries, QWidget *parent)
    : QDialog(parent, DialogFlags::FixedSize)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("FrmDefTbr"));
    setWindowTitle(Language::pick(language, "Toolbar Custom", "定制工具栏"));
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setIconSize(QSize(16, 16));

    // Read once, so the rows show the value stored when the dialog opened.
    const QString custom = m_settings.text(ToolbarRules::ToolBarCustom);
    for (const Entry &entry : entries) {
        auto *item = new QListWidgetItem(entry.icon, entry.text, m_list);
        // UserRole holds the position that ok writes into ToolBarCustom; UserRole + 1 holds the
        // key, which neither ok nor reset reads.
        item->setData(Qt::UserRole, entry.position);
        item->setData(Qt::UserRole + 1, entry.key);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ToolbarRules::isHidden(custom, entry.position) ? Qt::Unchecked
                                                                            : Qt::Checked);
    }

    auto *okButton = new QPushButton(Language::pick(language, "Ok", "确定"), this);
    okButton->setObjectName(QStringLiteral("CmdOk"));
    okButton->setDefault(true);
    auto *cancelButton = new QPushButton(Language::pick(language, "Cancel", "取消"), this);
    cancelButton->setObjectName(QStringLiteral("CmdCancel"));
    auto *resetButton = new QPushButton(Language::pick(language, "Reset", "重置"), this);
    resetButton->setObjectName(QStringLiteral("CmdReset"));
    connect(okButton, &QPushButton::clicked, this, &ToolbarCustomizeDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &ToolbarCustomizeDialog::reject);
    connect(resetButton, &QPushButton::clicked, this, &ToolbarCustomizeDialog::reset);

    // 4590 x 4035 twips: the list at 2730 x 3660, the buttons in a column beside it.
    m_list->setFixedSize(182, 244);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addSpacing(15);
    buttons->addWidget(resetButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ToolbarCustomizeDialog::ok()
{
    QList<int> hidden;
    int shown = 0;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->checkState() == Qt::Checked)
            ++shown;
        else
            hidden << item->data(Qt::UserRole).toInt();
    }
    // With every row unchecked the toolbar would be empty: the user is told, nothing is stored and
    // the dialog stays open.
    if (shown == 0) {
        m_prompter.inform(QStringLiteral("至少要显示一个工具栏按钮。"));
        return;
    }
    // Example: rows at positions 3 and 7 unchecked store " 3  7 ", the padded form isHidden
    // searches.
    m_settings.setText(ToolbarRules::ToolBarCustom, ToolbarRules::customValue(hidden));
    emit customChanged();
    accept();
}

void ToolbarCustomizeDialog::reset()
{
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(Qt::Checked);
    // An empty value hides nothing. The rows are rechecked because the dialog stays open, and a
    // later Cancel does not undo what is stored here.
    m_settings.setText(ToolbarRules::ToolBarCustom, QString());
    emit customChanged();
}
