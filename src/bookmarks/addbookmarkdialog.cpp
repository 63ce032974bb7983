/*
 * Builds the "Add to bookmark" dialog and saves the page it was given as an entry of a chosen
 * sub-class. The constructor presets the class from the bookmark tree's selection and fills the
 * dialog's own class tree from the store. The short or full form lives only in the [web] addwebmod
 * setting: every switch writes the setting, and applyForm reads it back. Ok adds the entry through
 * the bookmark tree when that tree shows the sub-class, and straight to the store otherwise; New
 * Class handles sub-classes the same way.
 */
#include "bookmarks/addbookmarkdialog.h"

#include "base/language.h"
#include "base/prompter.h"
#include "base/settingsstore.h"
#include "bookmarks/bookmarktexts.h"
#include "bookmarks/bookmarktree.h"
#include "bookmarks/newclassdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using BookmarkTexts::Message;

namespace {

// Gives the text for the Class box. No item gives empty text. A sub-class with a parent gives
// "Main>Sub", so "Daily" under "News" shows as "News>Daily". Any other item gives its own text.
QString classText(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    if (BookmarkTree::kind(item) == BookmarkTree::SubClassNode && item->parent())
        return item->parent()->text(0) + QLatin1Char('>') + item->text(0);
    return item->text(0);
}

} // namespace

AddBookmarkDialog::AddBookmarkDialog(BookmarkTree &tree, SettingsStore &settings, Prompter &prompter,
                     int language, const QString &address, const QString &title,
                     QWidget *parent)
    : QDialog(parent)
    , m_tree(tree)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_language(language)
{
    setObjectName(QStringLiteral("FrmAddWeb"));
    setWindowTitle(Language::pick(language, "Add to bookmark", "添加到书签"));
    m_heading = new QLabel(
        Language::pick(language, "Add to your bookmark", "Velaro 将把该页添加到您的书签列表中"),
        this);
    m_heading->setObjectName(QStringLiteral("Label3"));
    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/address-web.svg")).pixmap(32, 32));
    m_address = new QLineEdit(address, this);
    m_address->setObjectName(QStringLiteral("Text1"));
    // The address can be seen but not edited; Ok saves this text as the entry's address.
    m_address->setReadOnly(true);
    auto *nameLabel = new QLabel(Language::pick(language, "Name:", "名称:"), this);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    m_name = new QLineEdit(title, this);
    m_name->setObjectName(QStringLiteral("Text2"));
    auto *classLabel = new QLabel(Language::pick(language, "Class:", "类别:"), this);
    classLabel->setObjectName(QStringLiteral("Label4"));
    m_class = new QLineEdit(this);
    m_class->setObjectName(QStringLiteral("Text3"));
    // Read-only: the box changes only through clicks in the class tree and changes of its current
    // item.
    m_class->setReadOnly(true);
    m_ok = new QPushButton(Language::pick(language, "Ok", "确定"), this);
    m_ok->setObjectName(QStringLiteral("CmdOk"));
    // As the default button, Ok is pressed by Enter in the Name box.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(Language::pick(language, "Cancel", "取消"), this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    // Its text comes from applyForm, which sets More>> or Less<< for the form shown.
    m_switch = new QPushButton(this);
    m_switch->setObjectName(QStringLiteral("CmdSw"));
    m_newClass = new QPushButton(Language::pick(language, "New Class", "新建子类别"), this);
    m_newClass->setObjectName(QStringLiteral("Command2"));
    m_classes = new QTreeWidget(this);
    m_classes->setObjectName(QStringLiteral("Tl1"));
    m_classes->setHeaderHidden(true);

    // Rows from the top: icon and heading; the address across; name with Ok; class with Cancel;
    // then the class tree over two rows, with the switch and New Class beside it.
    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(m_heading, 0, 1, 1, 2);
    grid->addWidget(m_address, 1, 0, 1, 3);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(m_ok, 2, 2);
    grid->addWidget(classLabel, 3, 0);
    grid->addWidget(m_class, 3, 1);
    grid->addWidget(m_cancel, 3, 2);
    grid->addWidget(m_classes, 4, 0, 2, 2);
    grid->addWidget(m_switch, 4, 2, Qt::AlignTop);
    grid->addWidget(m_newClass, 5, 2, Qt::AlignTop);

    // The class preset from the bookmark tree's selection; a main class opens the full form.
    QTreeWidgetItem *selected = tree.currentItem();
    // An entry selected in the bookmark tree stands for the sub-class that holds it. Otherwise the
    // selected class itself is the preset.
    QTreeWidgetItem *preset = BookmarkTree::kind(selected) == BookmarkTree::EntryNode
                                  ? selected->parent()
                                  : selected;
    // Written here, before applyForm reads the setting at the end, so the full form also stays for
    // later dialogs.
    if (BookmarkTree::kind(preset) == BookmarkTree::MainClassNode)
        storeFullForm(true);
    // The expanded state passed on is the selected bookmark-tree item's, even when the preset is
    // that item's parent.
    fillClasses(BookmarkTree::path(preset), selected && selected->isExpanded());

    // A click also catches the item that is already current, which currentItemChanged does not
    // signal again.
    connect(m_classes, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_class->setText(classText(item));
    });
    connect(m_classes, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { m_class->setText(classText(item)); });
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &name) { m_ok->setEnabled(!name.trimmed().isEmpty()); });
    // textChanged has not fired for the title given to the constructor, so the first enabled state
    // is set by hand.
    m_ok->setEnabled(!title.trimmed().isEmpty());
    connect(m_ok, &QPushButton::clicked, this, &AddBookmarkDialog::CmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_switch, &QPushButton::clicked, this, &AddBookmarkDialog::CmdSw_Click);
    connect(m_newClass, &QPushButton::clicked, this, &AddBookmarkDialog::Command2_Click);

    // With the whole title selected, typing replaces it at once.
    m_name->selectAll();
    // Called last, after every widget exists and after the setting may have been written above.
    applyForm();
}

void AddBookmarkDialog::fillClasses(const QString &chosenPath, bool expanded)
{
    QTreeWidgetItem *chosen = nullptr;
    // Each item keeps its kind and path under BookmarkTree's roles, as the later kind and path
    // lookups on this tree expect.
    for (const BookmarkStore::MainClass &main : m_tree.store().load(false)) {
        auto *mainItem = new QTreeWidgetItem(m_classes, {main.name});
        mainItem->setData(0, BookmarkTree::KindRole, int(BookmarkTree::MainClassNode));
        mainItem->setData(0, BookmarkTree::PathRole, main.path);
        mainItem->setIcon(0, BookmarkTree::icon(BookmarkTree::MainClassNode));
        // Matching is by path. When no item matches, nothing becomes current and the Class box is
        // left empty.
        if (main.path == chosenPath)
            chosen = mainItem;
        for (const BookmarkStore::SubClass &sub : main.subClasses) {
            auto *subItem = new QTreeWidgetItem(mainItem, {sub.name});
            subItem->setData(0, BookmarkTree::KindRole, int(BookmarkTree::SubClassNode));
            subItem->setData(0, BookmarkTree::PathRole, sub.path);
            subItem->setIcon(0, BookmarkTree::icon(BookmarkTree::SubClassNode));
            if (sub.path == chosenPath)
                chosen = subItem;
        }
    }
    if (chosen) {
        m_classes->setCurrentItem(chosen);
        chosen->setExpanded(expanded);
    }
    // Set by hand, because the constructor connects currentItemChanged only after this call, so
    // setCurrentItem above did not reach the box.
    m_class->setText(classText(chosen));
}

void AddBookmarkDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A zero timer sets the focus once the event loop runs after the show, not during it. With
    // m_name as the context, the call is dropped if the line edit is gone.
    QTimer::singleShot(0, m_name, [this] { m_name->setFocus(); });
}

bool AddBookmarkDialog::storedFullForm() const
{
    // A missing key reads as "False", and anything other than "True" in any letter case counts as
    // the short form.
    const QString stored = m_settings.ReadSetting(SettingsStore::Web, addwebmod,
                                                  QStringLiteral("False"));
    return stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void AddBookmarkDialog::storeFullForm(bool full)
{
    m_settings.WriteSetting(SettingsStore::Web, addwebmod,
                            full ? QStringLiteral("True") : QStringLiteral("False"));
}

void AddBookmarkDialog::applyForm()
{
    // m_full always comes from the stored setting, so the shown form and the setting cannot drift
    // apart.
    m_full = storedFullForm();
    m_classes->setVisible(m_full);
    m_newClass->setVisible(m_full);
    m_switch->setText(
        m_full ? Language::pick(m_language, QStringLiteral("Less<<"), QStringLiteral("常规<<"))
               : Language::pick(m_language, QStringLiteral("More>>"), QStringLiteral("高级>>")));
    // Resizes the dialog to fit the class tree being shown or hidden.
    adjustSize();
}

void AddBookmarkDialog::CmdSw_Click()
{
    // Toggles the stored value rather than m_full; applyForm then picks it up.
    storeFullForm(!m_full);
    applyForm();
}

void AddBookmarkDialog::CmdOk_Click()
{
    const QString name = m_name->text().trimmed();
    // A blank name returns without a message. The button is disabled then, but this method can
    // also be called directly.
    if (name.isEmpty())
        return;
    // A name with "*" is refused with a message and left selected for editing.
    if (name.contains(QLatin1Char('*'))) {
        m_prompter.inform(BookmarkTexts::text(Message::NameHasStar, m_language));
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    QTreeWidgetItem *chosen = m_classes->currentItem();
    // Only a sub-class takes entries. With a main class or nothing chosen, the full form is stored
    // and shown, and a chosen main class is expanded so its sub-classes show.
    if (BookmarkTree::kind(chosen) != BookmarkTree::SubClassNode) {
        m_prompter.inform(BookmarkTexts::text(Message::AddUnderMainClass, m_language));
        storeFullForm(true);
        applyForm();
        m_classes->setFocus();
        if (chosen)
            chosen->setExpanded(true);
        return;
    }
    const QString path = BookmarkTree::path(chosen);
    // A sub-class the bookmark tree shows gets the entry through that tree's appendEntry. Any
    // other sub-class gets it written straight to the store, and a failure is shown as a warning.
    if (QTreeWidgetItem *subClass = m_tree.subClassItem(path)) {
        m_tree.appendEntry(subClass, name, m_address->text());
    } else {
        const BookmarkStore::Outcome outcome
            = m_tree.store().AppendWeb(path, name, m_address->text());
        if (!outcome.ok())
            m_prompter.inform(BookmarkStore::failureMessage(outcome, m_language),
                              Prompter::Icon::Warning);
    }
    // Accepted on both branches, after any warning.
    accept();
}

void AddBookmarkDialog::Command2_Click()
{
    QTreeWidgetItem *chosen = m_classes->currentItem();
    // New sub-classes go under a main class only. A chosen sub-class gets a message and the focus
    // stays on the tree; with nothing chosen, nothing happens.
    if (BookmarkTree::kind(chosen) == BookmarkTree::SubClassNode) {
        m_prompter.inform(BookmarkTexts::text(Message::NewUnderSubClass, m_language));
        m_classes->setFocus();
        return;
    }
    if (!chosen)
        return;
    // NewClassDialog receives the names of the chosen main class's sub-classes as this dialog's
    // tree shows them.
    QStringList siblings;
    for (int i = 0; i < chosen->childCount(); ++i)
        siblings << chosen->child(i)->text(0);
    NewClassDialog dialog(chosen->text(0), siblings, m_prompter, m_language, this);
    if (dialog.exec() == QDialog::Accepted)
        addSubClass(dialog.name());
}

bool AddBookmarkDialog::addSubClass(const QString &name)
{
    QTreeWidgetItem *chosen = m_classes->currentItem();
    // Checked again, because the current item may have changed or the method was called directly.
    if (BookmarkTree::kind(chosen) != BookmarkTree::MainClassNode)
        return false;
    // A main class that came after the bookmark tree was filled is only in the store.
    QTreeWidgetItem *main = m_tree.mainClassItem(BookmarkTree::path(chosen));
    // The bookmark tree creates the sub-class when it has the main class; otherwise the store
    // does, and this method reports any failure other than Exists.
    const BookmarkStore::Outcome outcome
        = main ? m_tree.createSubClass(main, name)
               : m_tree.store().CreateWebClass(BookmarkTree::path(chosen), name);
    // Found taken only now, on disk: reported for the New Class dialog that asked.
    if (outcome.status == BookmarkStore::Status::Exists)
        m_prompter.inform(BookmarkTexts::text(Message::ClassExists, m_language),
                          Prompter::Icon::Information, NewClassDialog::caption(m_language));
    else if (!main && !outcome.ok())
        m_prompter.inform(BookmarkStore::failureMessage(outcome, m_language),
                          Prompter::Icon::Warning);
    // On any failure the dialog's tree stays as it was.
    if (!outcome.ok())
        return false;
    // The new item takes the name and path from the outcome and joins the chosen main class in
    // this dialog's tree; it is not made current.
    auto *item = new QTreeWidgetItem(chosen, {outcome.name});
    item->setData(0, BookmarkTree::KindRole, int(BookmarkTree::SubClassNode));
    item->setData(0, BookmarkTree::PathRole, outcome.path);
    item->setIcon(0, BookmarkTree::icon(BookmarkTree::SubClassNode));
    return true;
}
