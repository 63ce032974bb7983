/*
 * Builds the properties dialog's two panels from a pair of layout tables, fills the one that
 * matches the selected tree node, and turns its Ok into an edit of that node through the tree.
 * Both panels are always built and then hidden; the constructor shows the entry panel for an entry
 * and the sub-class panel for a sub-class. Each Ok button stays disabled while its required boxes
 * are blank after trimming. Command1_Click and Command3_Click check the trimmed text again, refuse
 * forbidden characters with a message that puts the focus back in the box, and otherwise hand the
 * edit to the tree and close the dialog.
 */
#include "bookmarks/bookmarkpropertiesdialog.h"

#include "base/language.h"
#include "base/prompter.h"
#include "bookmarks/bookmarktexts.h"
#include "bookmarks/bookmarktree.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

using BookmarkTexts::Message;

namespace {

// A panel of the dialog: a name box across the top, two labelled boxes below it, and Ok and
// Cancel at the bottom right.
struct PanelLayout
{
    // One labelled line of a panel: the label's English and Chinese captions, the object names
    // given to the label and to its box, and whether the box can be edited.
    struct Row
    {
        const char *english;
        const char *chinese;
        const char *label;
        const char *box;
        bool readOnly;
    };

    // Object names for the panel widget, its name box and its two buttons; buildPanel passes each
    // to setObjectName.
    const char *panel;
    const char *name;
    Row rows[2];
    const char *ok;
    const char *cancel;
};

// In the entry panel the address box (Text2) is editable, while the class box (Text3) is read-only
// and shows "main>sub".
const PanelLayout EntryPanel = {"Frame1(0)",
                                "Text1",
                                {{"URL:", "地址:", "Label1", "Text2", false},
                                 {"Class:", "类别:", "Label2", "Text3", true}},
                                "Command1",
                                "Command2"};
// In the sub-class panel both lower boxes are read-only and only the name in Text6 can change; row
// 0 holds the entry count and row 1 the main class.
const PanelLayout ClassPanel = {"Frame1(1)",
                                "Text6",
                                {{"Contain:", "包含:", "Label4", "Text5", true},
                                 {"Class:", "类别:", "Label3", "Text4", true}},
                                "Command3",
                                "Command4"};

// The widgets buildPanel made, handed back so the constructor can keep the ones it needs. Each is
// created with the dialog as parent, and adding it to the panel's grid makes it a child of the
// panel widget.
struct Panel
{
    QWidget *widget;
    QLabel *icon;
    QLineEdit *name;
    QLineEdit *boxes[2];
    QPushButton *ok;
    QPushButton *cancel;
};

// Fills the grid row by row: the icon and the name box on row 0, the two labelled boxes on rows 1
// and 2, and the buttons on row 3. The captions come from Language::pick for the given language.
Panel buildPanel(QDialog *dialog, const PanelLayout &layout, int language)
{
    auto box = [dialog](const char *name, bool readOnly) {
        auto *widget = new QLineEdit(dialog);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setReadOnly(readOnly);
        return widget;
    };
    auto button = [dialog](const QString &caption, const char *name) {
        auto *widget = new QPushButton(caption, dialog);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };

    Panel panel;
    panel.widget = new QWidget(dialog);
    panel.widget->setObjectName(QString::fromLatin1(layout.panel));
    panel.name = box(layout.name, false);
    for (int i = 0; i < 2; ++i)
        panel.boxes[i] = box(layout.rows[i].box, layout.rows[i].readOnly);
    panel.ok = button(Language::pick(language, "Ok", "确定"), layout.ok);
    panel.cancel = button(Language::pick(language, "Cancel", "取消"), layout.cancel);

    // The icon labels of both panels get the same object name, so they are reached through
    // entryIcon and classIcon rather than by name.
    panel.icon = new QLabel(dialog);
    panel.icon->setObjectName(QStringLiteral("icon"));

    auto *grid = new QGridLayout(panel.widget);
    grid->addWidget(panel.icon, 0, 0);
    grid->addWidget(panel.name, 0, 1);
    for (int i = 0; i < 2; ++i) {
        const PanelLayout::Row &row = layout.rows[i];
        auto *label = new QLabel(Language::pick(language, row.english, row.chinese), dialog);
        label->setObjectName(QString::fromLatin1(row.label));
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(panel.boxes[i], i + 1, 1);
    }
    // A stretch placed before the buttons pushes Ok and Cancel to the right edge of their row.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(panel.ok);
    buttons->addWidget(panel.cancel);
    // Row 3, column 0, spanning one row and both columns.
    grid->addLayout(buttons, 3, 0, 1, 2);
    return panel;
}

// Widens a box to show its whole text, up to a limit past which it shows the text's start.
void fitText(QLineEdit *box, int limit)
{
    // A line edit's size hint is room for 17 "x" and its frame and margins.
    const QFontMetrics metrics = box->fontMetrics();
    // Example: a size hint of 150 pixels with an "x" 7 pixels wide gives a frame of 150 - 119 = 31
    // pixels.
    const int frame = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // With that frame of 31, a 400-pixel text asks for 432 pixels, and a 700-pixel text is capped
    // at a limit of 640.
    box->setMinimumWidth(std::min(metrics.horizontalAdvance(box->text()) + frame + 1, limit));
    // With the cursor at 0, a box held at the limit shows the start of its text rather than its
    // end.
    box->setCursorPosition(0);
}

} // namespace

BookmarkPropertiesDialog::BookmarkPropertiesDialog(BookmarkTree &tree, QTreeWidgetItem *item, Prompter &prompter,
                     int language, QWidget *parent)
    : QDialog(parent)
    , m_tree(tree)
    , m_item(item)
    , m_prompter(prompter)
    , m_language(language)
{
    setObjectName(QStringLiteral("Frmwebpro"));
    setWindowTitle(Language::pick(language, "Property", "属性"));
    // Both panels are built whatever the node is, so every accessor returns a real widget, even
    // one on the panel that stays hidden.
    const Panel entry = buildPanel(this, EntryPanel, language);
    m_entryPanel = entry.widget;
    m_entryName = entry.name;
    m_entryAddress = entry.boxes[0];
    m_entryClass = entry.boxes[1];
    m_entryOk = entry.ok;
    m_entryIcon = entry.icon;
    // The Cancel buttons are kept only long enough to be connected at the end of the constructor.
    QPushButton *entryCancel = entry.cancel;

    const Panel subClass = buildPanel(this, ClassPanel, language);
    m_classPanel = subClass.widget;
    m_className = subClass.name;
    // boxes[0] holds the count and boxes[1] the main class because ClassPanel lists "Contain:"
    // first; hence Text5 is the count and Text4 the main class.
    m_classCount = subClass.boxes[0];
    m_classMain = subClass.boxes[1];
    m_classOk = subClass.ok;
    m_classIcon = subClass.icon;
    QPushButton *classCancel = subClass.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_entryPanel);
    layout->addWidget(m_classPanel);
    // Both panels start hidden and the switch shows at most one; for a main class or any other
    // kind of node, neither is shown.
    m_entryPanel->hide();
    m_classPanel->hide();

    switch (BookmarkTree::kind(item)) {
    case BookmarkTree::EntryNode: {
        // Expects an entry to sit under a sub-class that sits under a main class; both parents are
        // dereferenced without checks.
        const QTreeWidgetItem *subClass = item->parent();
        m_entryName->setText(item->text(0));
        m_entryAddress->setText(BookmarkTree::address(item));
        // For example, an entry in sub-class "Sports" under main class "News" shows "News>Sports".
        m_entryClass->setText(subClass->parent()->text(0) + QLatin1Char('>') + subClass->text(0));
        m_entryIcon->setPixmap(BookmarkTree::icon(BookmarkTree::EntryNode).pixmap(IconSize));
        // The boxes are fitted only after their texts are set, because fitText measures the
        // current text.
        for (QLineEdit *box : {m_entryName, m_entryAddress, m_entryClass})
            fitText(box, MaximumBoxWidth);
        // Selecting the whole name means typing replaces it.
        m_entryName->selectAll();
        m_entryOk->setDefault(true);
        m_entryPanel->show();
        break;
    }
    case BookmarkTree::SubClassNode:
        m_className->setText(item->text(0));
        // The item's child count is the number of entries under the sub-class, so 12 entries read
        // "12 Webpage Bookmark" in English.
        m_classCount->setText(QString::number(item->childCount())
                              + Language::pick(language, " Webpage Bookmark", " 个网页地址"));
        m_classMain->setText(item->parent()->text(0));
        m_classIcon->setPixmap(BookmarkTree::icon(BookmarkTree::SubClassNode).pixmap(IconSize));
        for (QLineEdit *box : {m_className, m_classCount, m_classMain})
            fitText(box, MaximumBoxWidth);
        m_className->selectAll();
        m_classOk->setDefault(true);
        m_classPanel->show();
        break;
    default:
        break;
    }
    // Sized by its layout, never narrower than the caption needs.
    setMinimumWidth(MinimumWidth);
    // Sizing comes after the chosen panel is shown and the minimum width is set, so adjustSize
    // measures the panel that is actually visible.
    adjustSize();

    // Ok is enabled only while both the name and the address are non-blank after trimming.
    auto updateEntryOk = [this] {
        m_entryOk->setEnabled(!m_entryName->text().trimmed().isEmpty()
                              && !m_entryAddress->text().trimmed().isEmpty());
    };
    connect(m_entryName, &QLineEdit::textChanged, this, updateEntryOk);
    connect(m_entryAddress, &QLineEdit::textChanged, this, updateEntryOk);
    connect(m_className, &QLineEdit::textChanged, this, [this](const QString &name) {
        m_classOk->setEnabled(!name.trimmed().isEmpty());
    });
    // The texts were set before these connections were made, so both Ok states are computed once
    // here to match the prefilled boxes.
    updateEntryOk();
    m_classOk->setEnabled(!m_className->text().trimmed().isEmpty());
    // The Ok buttons are not tied to accept; the click handlers decide whether the dialog closes.
    connect(m_entryOk, &QPushButton::clicked, this, &BookmarkPropertiesDialog::Command1_Click);
    connect(m_classOk, &QPushButton::clicked, this, &BookmarkPropertiesDialog::Command3_Click);
    connect(entryCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(classCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BookmarkPropertiesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QLineEdit *name = m_classPanel->isVisibleTo(this) ? m_className : m_entryName;
    // The focus is set from a zero-delay timer, after the show has been handled. The box is the
    // timer's context, so the call is dropped if the box is gone. When the sub-class panel is not
    // shown, the entry name box gets the focus.
    QTimer::singleShot(0, name, [name] { name->setFocus(); });
}

// Shows the message, then puts the focus back in the offending box with its text selected, ready
// to be retyped. An empty title is passed through to inform.
void BookmarkPropertiesDialog::refuse(const QString &message, QLineEdit *box, const QString &title)
{
    m_prompter.inform(message, Prompter::Icon::Information, title);
    box->setFocus();
    box->selectAll();
}

// Returns without a message, leaving the dialog open, when the item is not an entry or either
// trimmed field is empty.
void BookmarkPropertiesDialog::Command1_Click()
{
    const QString name = m_entryName->text().trimmed();
    const QString address = m_entryAddress->text().trimmed();
    if (BookmarkTree::kind(m_item) != BookmarkTree::EntryNode || name.isEmpty()
        || address.isEmpty())
        return;
    // A star is refused because the store's line format uses " * " to separate fields. The name is
    // checked before the address, so only the first problem is reported.
    if (name.contains(QLatin1Char('*')))
        return refuse(BookmarkTexts::text(Message::NameHasStar, m_language), m_entryName);
    if (address.contains(QLatin1Char('*')))
        return refuse(BookmarkTexts::text(Message::AddressHasStar, m_language), m_entryAddress);
    // The dialog is accepted whatever editEntry does; nothing is checked here after the call.
    m_tree.editEntry(m_item, name, address);
    accept();
}

// Returns without a message when the item is not a sub-class or the trimmed name is empty.
void BookmarkPropertiesDialog::Command3_Click()
{
    const QString name = m_className->text().trimmed();
    if (BookmarkTree::kind(m_item) != BookmarkTree::SubClassNode || name.isEmpty())
        return;
    if (BookmarkTexts::hasForbiddenClassChar(name))
        return refuse(BookmarkTexts::text(Message::ClassNameChars, m_language), m_className);
    // The file-name rule may store the class under another name: the user sees which first.
    // A name found taken is reported below instead.
    const QString path = BookmarkTree::path(m_item);
    const QString stored = BookmarkStore::storedNameFor(name);
    // The name counts as taken when its stored form equals the current name, or when another file
    // in the same folder has it; the class's own path is excluded from that check. In either case
    // no question is asked, and the rename below reports the clash.
    const bool taken = stored == m_item->text(0)
                       || m_tree.store().classExists(QFileInfo(path).absolutePath(), stored, path);
    // The question is asked only when the stored name differs from the typed one and is free.
    // Answering no keeps the dialog open with the name selected.
    if (stored != name && !taken
        && !m_prompter.askYesNo(BookmarkTexts::renamedByRule(name, stored, m_language),
                                windowTitle())) {
        m_className->setFocus();
        m_className->selectAll();
        return;
    }
    // Only Exists keeps the dialog open; any other outcome closes it.
    const BookmarkStore::Outcome outcome = m_tree.renameSubClass(m_item, name);
    if (outcome.status == BookmarkStore::Status::Exists)
        return refuse(BookmarkTexts::text(Message::ClassExists, m_language), m_className,
                      windowTitle());
    accept();
}
