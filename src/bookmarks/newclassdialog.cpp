/*
 * Asks for a new sub-class name under a main class. The name is checked against the given siblings
 * with case ignored and against the characters forbidden in class names. If the store's file-name
 * rule would save it under another name, that stored name is checked too and the user must agree
 * to it. The constructor lays out the caption, the name box and the buttons, and sets a minimum
 * width. OK is enabled only for non-blank text, and name() returns the trimmed text after
 * acceptance. caption() gives the window title without building a dialog.
 */
#include "bookmarks/newclassdialog.h"

#include "base/language.h"
#include "base/prompter.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/bookmarktexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using BookmarkTexts::Message;

NewClassDialog::NewClassDialog(const QString &mainClass, const QStringList &siblings,
                         Prompter &prompter, int language, QWidget *parent)
    : QDialog(parent)
    , m_siblings(siblings)
    , m_prompter(prompter)
    , m_language(language)
{
    setObjectName(QStringLiteral("Frmaddclass"));
    setWindowTitle(caption(language));
    m_label = new QLabel(
        Language::pick(language, QStringLiteral("Parent Class: ") + mainClass,
                       QStringLiteral("在 ") + mainClass + QStringLiteral(" 主类下创建")),
        this);
    m_label->setObjectName(QStringLiteral("Label1"));
    // The folder's name is the user's or an imported file's: shown as written.
    m_label->setTextFormat(Qt::PlainText);
    auto *label2 = new QLabel(
        Language::pick(language, QStringLiteral("Class:"), QStringLiteral("子类：")), this);
    label2->setObjectName(QStringLiteral("Label2"));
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

    // Sized by its layout, never narrower than the caption and the name need.
    setMinimumWidth(MinimumWidth);
    // Resizes to the layout's size hint, with the minimum width applied, before the dialog is
    // first shown.
    adjustSize();

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &NewClassDialog::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString NewClassDialog::caption(int language)
{
    return Language::pick(language, QStringLiteral("New Class"), QStringLiteral("新建子类别"));
}

QString NewClassDialog::name() const
{
    return m_name->text().trimmed();
}

void NewClassDialog::Command1_Click()
{
    const QString typed = name();
    if (typed.isEmpty())
        return;
    // Checks against the sibling list taken at construction; later changes to the tree are not
    // seen.
    auto taken = [this](const QString &name) {
        for (const QString &sibling : std::as_const(m_siblings)) {
            if (sibling.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    auto back = [this] {
        m_name->setFocus();
        m_name->selectAll();
    };
    if (taken(typed)) {
        // This notice carries the dialog's title, while the forbidden-character notice below is
        // shown without one.
        m_prompter.inform(BookmarkTexts::text(Message::ClassExists, m_language),
                          Prompter::Icon::Information, windowTitle());
        return back();
    }
    if (BookmarkTexts::hasForbiddenClassChar(typed)) {
        m_prompter.inform(BookmarkTexts::text(Message::ClassNameChars, m_language));
        return back();
    }
    // The file-name rule may store the class under another name: the user sees which first.
    const QString stored = BookmarkStore::storedNameFor(typed);
    // A typed name that differs from every sibling but is stored under a sibling's name is refused
    // as taken.
    if (stored != typed) {
        if (taken(stored)) {
            m_prompter.inform(BookmarkTexts::text(Message::ClassExists, m_language),
                              Prompter::Icon::Information, windowTitle());
            return back();
        }
        // Answering no returns to the box with the text selected. Answering yes accepts, and
        // name() still returns the typed name, not the stored one.
        if (!m_prompter.askYesNo(BookmarkTexts::renamedByRule(typed, stored, m_language),
                                 windowTitle()))
            return back();
    }
    accept();
}
