/*
 * Shows and changes the properties of one bookmark tree node: an entry's name and address, or a
 * sub-class's name. The constructor builds two panels and shows only the one that matches the
 * node's kind; for any other kind it shows neither. It fills that panel from the item and its
 * parents. Each panel's OK runs its own handler. The handler checks the kind again and refuses bad
 * input with a message, leaving the box in question selected. Otherwise it makes the change
 * through BookmarkTree::editEntry or renameSubClass, so the item must stay in the tree while the
 * dialog is open.
 */
#include "bookmarks/frmwebpro.h"

#include "base/prompter.h"
#include "bookmarks/bookmarktexts.h"
#include "bookmarks/bookmarktree.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

using BookmarkTexts::Message;
using BookmarkTexts::pick;

Frmwebpro::Frmwebpro(BookmarkTree &tree, QTreeWidgetItem *item, Prompter &prompter,
                     int language, QWidget *parent)
    : QDialog(parent)
    , m_tree(tree)
    , m_item(item)
    , m_prompter(prompter)
    , m_language(language)
{
    setObjectName(QStringLiteral("Frmwebpro"));
    // Picks the English or the Chinese caption by language; the literals are UTF-8, so they are
    // read with fromUtf8.
    auto text = [language](const char *english, const char *chinese) {
        return pick(language, QString::fromUtf8(english), QString::fromUtf8(chinese));
    };
    setWindowTitle(text("Property", "属性"));
    auto label = [this](const QString &caption, const char *name) {
        auto *widget = new QLabel(caption, this);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    auto box = [this](const char *name, bool readOnly) {
        auto *widget = new QLineEdit(this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setReadOnly(readOnly);
        return widget;
    };
    auto button = [this](const QString &caption, const char *name) {
        auto *widget = new QPushButton(caption, this);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };

    m_entryPanel = new QWidget(this);
    m_entryPanel->setObjectName(QStringLiteral("Frame1(0)"));
    m_entryName = box("Text1", false);
    m_entryAddress = box("Text2", false);
    // The class box only displays the entry's place; this dialog never moves an entry.
    m_entryClass = box("Text3", true);
    m_entryOk = button(text("Ok", "确定"), "Command1");
    QPushButton *entryCancel = button(text("Cancel", "取消"), "Command2");
    auto *entryGrid = new QGridLayout(m_entryPanel);
    entryGrid->addWidget(m_entryName, 0, 0, 1, 2);
    entryGrid->addWidget(label(text("URL:", "地址:"), "Label1"), 1, 0);
    entryGrid->addWidget(m_entryAddress, 1, 1);
    entryGrid->addWidget(label(text("Class:", "类别:"), "Label2"), 2, 0);
    entryGrid->addWidget(m_entryClass, 2, 1);
    auto *entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(m_entryOk);
    entryButtons->addWidget(entryCancel);
    entryGrid->addLayout(entryButtons, 3, 0, 1, 2);

    m_classPanel = new QWidget(this);
    m_classPanel->setObjectName(QStringLiteral("Frame1(1)"));
    m_className = box("Text6", false);
    m_classCount = box("Text5", true);
    m_classMain = box("Text4", true);
    m_classOk = button(text("Ok", "确定"), "Command3");
    QPushButton *classCancel = button(text("Cancel", "取消"), "Command4");
    auto *classGrid = new QGridLayout(m_classPanel);
    classGrid->addWidget(m_className, 0, 0, 1, 2);
    classGrid->addWidget(label(text("Contain:", "包含:"), "Label4"), 1, 0);
    classGrid->addWidget(m_classCount, 1, 1);
    classGrid->addWidget(label(text("Class:", "类别:"), "Label3"), 2, 0);
    classGrid->addWidget(m_classMain, 2, 1);
    auto *classButtons = new QHBoxLayout;
    classButtons->addStretch();
    classButtons->addWidget(m_classOk);
    classButtons->addWidget(classCancel);
    classGrid->addLayout(classButtons, 3, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_entryPanel);
    layout->addWidget(m_classPanel);
    // Both panels start hidden, so a main-class node or a null kind leaves the dialog without a
    // visible panel.
    m_entryPanel->hide();
    m_classPanel->hide();

    switch (BookmarkTree::kind(item)) {
    case BookmarkTree::EntryNode: {
        const QTreeWidgetItem *subClass = item->parent();
        m_entryName->setText(item->text(0));
        m_entryAddress->setText(BookmarkTree::address(item));
        // An entry's parent is a sub-class, and that sub-class's parent is a main class, giving
        // text such as "Work>Tools".
        m_entryClass->setText(subClass->parent()->text(0) + QLatin1Char('>') + subClass->text(0));
        m_entryName->selectAll();
        m_entryOk->setDefault(true);
        m_entryPanel->show();
        break;
    }
    case BookmarkTree::SubClassNode:
        m_className->setText(item->text(0));
        // The count is the sub-class node's children, so a class with 3 entries shows "3 Webpage
        // Bookmark".
        m_classCount->setText(QString::number(item->childCount())
                              + text(" Webpage Bookmark", " 个网页地址"));
        m_classMain->setText(item->parent()->text(0));
        m_className->selectAll();
        m_classOk->setDefault(true);
        m_classPanel->show();
        break;
    default:
        break;
    }

    // The entry panel's OK needs both the name and the address to be non-blank after trimming.
    auto updateEntryOk = [this] {
        m_entryOk->setEnabled(!m_entryName->text().trimmed().isEmpty()
                              && !m_entryAddress->text().trimmed().isEmpty());
    };
    connect(m_entryName, &QLineEdit::textChanged, this, updateEntryOk);
    connect(m_entryAddress, &QLineEdit::textChanged, this, updateEntryOk);
    connect(m_className, &QLineEdit::textChanged, this, [this](const QString &name) {
        m_classOk->setEnabled(!name.trimmed().isEmpty());
    });
    // The texts were set before these connections, so no textChanged reached them; the buttons'
    // first states are set here by hand.
    updateEntryOk();
    m_classOk->setEnabled(!m_className->text().trimmed().isEmpty());
    connect(m_entryOk, &QPushButton::clicked, this, &Frmwebpro::Command1_Click);
    connect(m_classOk, &QPushButton::clicked, this, &Frmwebpro::Command3_Click);
    connect(entryCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(classCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Frmwebpro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the name box of whichever panel is shown. It is deferred through the event
    // loop so that it runs after the show has finished.
    QLineEdit *name = m_classPanel->isVisibleTo(this) ? m_className : m_entryName;
    QTimer::singleShot(0, name, [name] { name->setFocus(); });
}

void Frmwebpro::refuse(const QString &message, QLineEdit *box)
{
    // The dialog stays open; the handlers return this void call to stop there.
    m_prompter.inform(message);
    box->setFocus();
    box->selectAll();
}

void Frmwebpro::Command1_Click()
{
    const QString name = m_entryName->text().trimmed();
    const QString address = m_entryAddress->text().trimmed();
    // Each handler acts only for the kind of node it edits, so a click on a panel built for
    // another kind does nothing.
    if (BookmarkTree::kind(m_item) != BookmarkTree::EntryNode || name.isEmpty()
        || address.isEmpty())
        return;
    // A '*' is refused in both the name and the address.
    if (name.contains(QLatin1Char('*')))
        return refuse(BookmarkTexts::text(Message::NameHasStar, m_language), m_entryName);
    if (address.contains(QLatin1Char('*')))
        return refuse(BookmarkTexts::text(Message::AddressHasStar, m_language), m_entryAddress);
    // The result is not checked: the tree reports a failed write itself, and the dialog closes
    // either way.
    m_tree.editEntry(m_item, name, address);
    accept();
}

void Frmwebpro::Command3_Click()
{
    const QString name = m_className->text().trimmed();
    if (BookmarkTree::kind(m_item) != BookmarkTree::SubClassNode || name.isEmpty())
        return;
    if (BookmarkTexts::hasForbiddenClassChar(name))
        return refuse(BookmarkTexts::text(Message::ClassNameChars, m_language), m_className);
    // Forbidden characters are checked here first. A name that is already taken is found only by
    // renameSubClass, and the dialog reports it; any other outcome closes the dialog.
    const BookmarkStore::Outcome outcome = m_tree.renameSubClass(m_item, name);
    if (outcome.status == BookmarkStore::Status::Exists)
        return refuse(BookmarkTexts::text(Message::ClassExists, m_language), m_className);
    accept();
}
