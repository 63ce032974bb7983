/*
 * Edits one tool's name and path. Both line edits feed updateOk, which enables OK only while both
 * trimmed texts are non-empty; browse fills both fields from the file dialog; ok checks both with
 * SoftList::isStorable and accepts only then. A caller that reads name() and path() after
 * accepted() therefore gets trimmed values that fit on a softlist line.
 */
#include "tools/toolpropertiesdialog.h"

#include "base/filedialogs.h"
#include "base/language.h"
#include "base/prompter.h"
#include "tools/softlist.h"
#include "tools/toolstexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ToolPropertiesDialog::ToolPropertiesDialog(const QString &name, const QString &path, int language, FileDialogs &dialogs,
                     Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_language(language)
    , m_dialogs(dialogs)
    , m_prompter(prompter)
    , m_name(new QLineEdit(name, this))
    , m_path(new QLineEdit(path, this))
    , m_ok(new QPushButton(Language::pick(language, "Ok", "确定"), this))
{
    setObjectName(QStringLiteral("FSetSoft2"));
    setWindowTitle(Language::pick(language, "Property", "属性"));
    m_name->setObjectName(QStringLiteral("msn"));
    m_path->setObjectName(QStringLiteral("msp"));
    m_ok->setObjectName(QStringLiteral("Command1"));
    // As the default button, OK also answers Return in either field, which still goes through ok()
    // and its checks.
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(Language::pick(language, "Cancel", "取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    auto *browseButton = new QPushButton(QStringLiteral("..."), this);
    browseButton->setObjectName(QStringLiteral("Command3"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Language::pick(language, "Name:", "名称:"), this), 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 2);
    layout->addWidget(new QLabel(Language::pick(language, "Path:", "位置:"), this), 1, 0);
    layout->addWidget(m_path, 1, 1);
    layout->addWidget(browseButton, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 0, 1, 3);
    m_path->setMinimumWidth(260);

    connect(m_name, &QLineEdit::textChanged, this, &ToolPropertiesDialog::updateOk);
    connect(m_path, &QLineEdit::textChanged, this, &ToolPropertiesDialog::updateOk);
    connect(m_ok, &QPushButton::clicked, this, &ToolPropertiesDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &ToolPropertiesDialog::reject);
    connect(browseButton, &QPushButton::clicked, this, &ToolPropertiesDialog::browse);
    // Run once here so a dialog opened with an empty name or path starts with OK disabled.
    updateOk();
}

QString ToolPropertiesDialog::name() const
{
    return m_name->text().trimmed();
}

QString ToolPropertiesDialog::path() const
{
    return m_path->text().trimmed();
}

void ToolPropertiesDialog::updateOk()
{
    m_ok->setEnabled(!name().isEmpty() && !path().isEmpty());
}

void ToolPropertiesDialog::browse()
{
    const FileDialogs::Result result =
        m_dialogs.ShowOpen(ToolsTexts::browseRequest(m_language, m_path->text()));
    if (!result.accepted || result.file().isEmpty())
        return;
    m_path->setText(result.file());
    // Browsing replaces the name too, with the one the chosen file proposes; a name typed before
    // is lost.
    m_name->setText(SoftList::nameForPath(result.file()));
}

void ToolPropertiesDialog::ok()
{
    // Repeats updateOk's test, since ok() is public and can be called while the button is
    // disabled.
    if (name().isEmpty() || path().isEmpty())
        return;
    // Checks the trimmed values, the same ones name() and path() return; the warning leaves the
    // dialog open so the text can be corrected.
    if (!SoftList::isStorable(name()) || !SoftList::isStorable(path())) {
        m_prompter.inform(ToolsTexts::unstorable(m_language), Prompter::Icon::Warning);
        return;
    }
    accept();
}
