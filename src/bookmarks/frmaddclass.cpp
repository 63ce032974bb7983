/*
 * Asks for the name of a new sub-class under the given main class and accepts only a name that is
 * not blank after trimming, matches no sibling when case is ignored and holds no character that
 * BookmarkTexts forbids in class names. The constructor builds the caption, the name box with its
 * preset text and the two buttons. OK's enabled state follows the box, and its click runs the
 * checks before the dialog closes. After acceptance, name() gives the caller the trimmed text.
 */
#include "bookmarks/frmaddclass.h"

#include "base/language.h"
#include "base/prompter.h"
#include "bookmarks/bookmarktexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using BookmarkTexts::Message;

Frmaddclass::Frmaddclass(const QString &mainClass, const QStringList &siblings,
                         Prompter &prompter, int language, QWidget *parent)
    : QDialog(parent)
    , m_siblings(siblings)
    , m_prompter(prompter)
    , m_language(language)
{
    setObjectName(QStringLiteral("Frmaddclass"));
    setWindowTitle(
        Language::pick(language, QStringLiteral("New Class"), QStringLiteral("新建子类别")));
    m_label = new QLabel(
        Language::pick(language, QStringLiteral("Parent Class: ") + mainClass,
                       QStringLiteral("在 ") + mainClass + QStringLiteral(" 主类下创建")),
        this);
    m_label->setObjectName(QStringLiteral("Label1"));
    auto *label2 = new QLabel(
        Language::pick(language, QStringLiteral("Class:"), QStringLiteral("子类：")), this);
    label2->setObjectName(QStringLiteral("Label2"));
    // The preset name starts fully selected, so typing replaces it.
    m_name = new QLineEdit(QStringLiteral("新子类"), this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->selectAll();
    m_ok = new QPushButton(Language::pick(language, QStringLiteral("Ok"), QStringLiteral("确定")),
                           this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(
        Language::pick(language, QStringLiteral("Cancel"), QStringLiteral("取消")), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_label, 0, 0, 1, 2);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_name, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    // Only a blank text disables OK; the button starts enabled because the preset name is not
    // blank.
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &Frmaddclass::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString Frmaddclass::name() const
{
    return m_name->text().trimmed();
}

void Frmaddclass::Command1_Click()
{
    const QString typed = name();
    // A blank name is dropped without a message; a disabled OK normally keeps this from happening.
    if (typed.isEmpty())
        return;
    for (const QString &sibling : std::as_const(m_siblings)) {
        // Case is ignored, so with a sibling "News", typing "news" is refused. The text stays in
        // the box, selected, so it can be corrected.
        if (sibling.compare(typed, Qt::CaseInsensitive) == 0) {
            m_prompter.inform(BookmarkTexts::text(Message::ClassExists, m_language));
            m_name->setFocus();
            m_name->selectAll();
            return;
        }
    }
    if (BookmarkTexts::hasForbiddenClassChar(typed)) {
        m_prompter.inform(BookmarkTexts::text(Message::ClassNameChars, m_language));
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    accept();
}
