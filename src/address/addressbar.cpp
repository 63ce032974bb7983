/*
 * Builds the address row: a label, an editable combo box whose rows mirror the typed-address list
 * in AddressServices, and a go button. AddressEdit turns Enter, Up and Down, focus changes and
 * drops into signals. Enter first lets UrlResolution complete the text for the modifiers held, and
 * every way of opening (Enter, the go button, a picked row or completion) ends in commit.
 * AddressLists signals keep the rows in step, by index or by a full refill.
 */
#include "addressbar.h"

#include "addresscompletion.h"
#include "addresslists.h"
#include "addressnavigator.h"
#include "addressservices.h"
#include "base/language.h"
#include "base/resources.h"
#include "urlresolution.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTimer>
#include <QToolBar>

namespace {
// QComboBox::insertItem stores its user data under Qt::UserRole too, so rows built by fillFromList
// and by insertEntry keep the key in the same place.
constexpr int KeyRole = Qt::UserRole;
}

void AddressEdit::keyPressEvent(QKeyEvent *event)
{
    // While the completion list shows, its own keys go to it first (a key left unaccepted here
    // lets it move or pick), and Enter opens what it picked once it has been taken over.
    const bool completing = completer() && completer()->popup()->isVisible();
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        // Only modifier combinations that enterKind handles are taken here; any other falls
        // through to the line edit at the end.
        if (UrlResolution::enterKind(modifiers) != UrlResolution::EnterKind::NotHandled) {
            if (completing) {
                QLineEdit::keyPressEvent(event);
                // Queued, so enterPressed runs only after this key event has been handled, and the
                // handler reads the text the completion put into the field.
                QMetaObject::invokeMethod(
                    this, [this, modifiers] { emit enterPressed(modifiers); },
                    Qt::QueuedConnection);
                return;
            }
            event->accept();
            emit enterPressed(modifiers);
            return;
        }
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) &&
               (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !completing) {
        // Keypad arrows carry KeypadModifier, which the test masks out, so they open the list too;
        // while completing, the arrows fall through instead.
        event->accept();
        emit dropDownRequested();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AddressEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit focusChanged(true);
}

void AddressEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void AddressEdit::dragMoveEvent(QDragMoveEvent *event)
{
    // Qt sends move events only after the enter event was accepted, and that accept already
    // filtered the drag to text or URLs.
    event->acceptProposedAction();
}

void AddressEdit::dropEvent(QDropEvent *event)
{
    // The copy action keeps a source that offered a move from deleting what was dragged; the data
    // goes out by signal instead of being pasted.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dataDropped(*event->mimeData());
}

void AddressBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void AddressBar::dropEvent(QDropEvent *event)
{
    // Handles drops that land on the row outside the edit field; the constructor turns drops on
    // for the row.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dataDropped(*event->mimeData());
}

void AddressEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit focusChanged(false);
}

QIcon AddressBar::icon(AddressRules::AddressIcon kind)
{
    using AddressRules::AddressIcon;
    switch (kind) {
    case AddressIcon::Folder:
        return QIcon(QStringLiteral(":/icons/address-folder.svg"));
    case AddressIcon::File:
        return QIcon(QStringLiteral(":/icons/address-file.svg"));
    case AddressIcon::Drive:
        return QIcon(QStringLiteral(":/icons/address-drive.svg"));
    case AddressIcon::Ftp: {
        // The FTP picture changes while its entry is selected.
        QIcon ftp(QStringLiteral(":/icons/address-ftp.svg"));
        ftp.addFile(QStringLiteral(":/icons/address-ftp-selected.svg"), {}, QIcon::Selected);
        return ftp;
    }
    // Web, and any value the switch does not list, get the web picture below.
    case AddressIcon::Web:
        break;
    }
    return QIcon(QStringLiteral(":/icons/address-web.svg"));
}

AddressBar::AddressBar(AddressServices &address, QWidget *parent)
    : QWidget(parent)
    , m_address(address)
{
    initResources();
    setObjectName(QStringLiteral("addressRow"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(4);

    // The ampersand makes Alt+D the mnemonic, and with the combo set as its buddy below, it moves
    // the focus to the address box.
    m_label = new QLabel(QStringLiteral("地址(&D)"), this);
    m_label->setObjectName(QStringLiteral("Label1"));

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ImgCombo1"));
    m_combo->setEditable(true);
    // With NoInsert, Enter adds no row; rows come only from the typed-address list, through
    // fillFromList and insertEntry.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMaxVisibleItems(20);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_combo->setMinimumContentsLength(20);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list may hold thousands of addresses; all rows are one line high.
    if (auto *list = qobject_cast<QListView *>(m_combo->view()))
        list->setUniformItemSizes(true);

    // The completer goes on the edit field before the box gets it, so the box adds none of its
    // own: completion offers typed and visited addresses and paths, not only the list's entries.
    m_edit = new AddressEdit(m_combo);
    m_completions = new QStringListModel(this);
    m_completer = new QCompleter(m_completions, this);
    // Unfiltered mode shows the model as given, because updateCompletions has already chosen and
    // ordered the candidates.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setMaxVisibleItems(12);
    m_edit->setCompleter(m_completer);
    m_combo->setLineEdit(m_edit);
    m_label->setBuddy(m_combo);

    auto *goBar = new QToolBar(this);
    goBar->setObjectName(QStringLiteral("gotobar"));
    goBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    goBar->setIconSize(QSize(16, 16));
    QAction *go = goBar->addAction(QIcon(QStringLiteral(":/icons/go.svg")), QStringLiteral("打开"));
    m_go = go;
    go->setObjectName(QStringLiteral("gotook"));

    layout->addWidget(m_label);
    layout->addWidget(m_combo, 1);
    layout->addWidget(goBar);

    connect(go, &QAction::triggered, this, &AddressBar::commit);
    connect(m_combo, &QComboBox::activated, this, &AddressBar::commit);
    // Shift, Ctrl or Ctrl+Shift rewrite the text through completeOnEnter before commit reads it,
    // and the popup is hidden so it does not stay open.
    connect(m_edit, &AddressEdit::enterPressed, this, [this](Qt::KeyboardModifiers modifiers) {
        const auto kind = UrlResolution::enterKind(modifiers);
        if (kind != UrlResolution::EnterKind::Plain)
            m_edit->setText(UrlResolution::completeOnEnter(m_edit->text(), kind));
        if (m_completer->popup()->isVisible())
            m_completer->popup()->hide();
        commit();
    });
    connect(m_edit, &AddressEdit::dropDownRequested, m_combo, &QComboBox::showPopup);
    connect(m_edit, &AddressEdit::dataDropped, this, &AddressBar::dataDropped);
    setAcceptDrops(true);
    connect(m_edit, &AddressEdit::focusChanged, this, [this](bool focused) {
        m_focused = focused;
        emit focusChanged(focused);
    });
    // textEdited fires only for the user's own edits, not for setText or setEditText, so showing
    // an address does not open the completion list.
    connect(m_edit, &QLineEdit::textEdited, this, &AddressBar::updateCompletions);
    // A completion picked with the mouse opens at once, as one picked with Enter does.
    connect(m_completer->popup(), &QAbstractItemView::clicked, this,
            [this] { QTimer::singleShot(0, this, &AddressBar::commit); });

    AddressLists &lists = m_address.lists();
    // Rows stay index-aligned with lists().typed(): single inserts and removals are mirrored in
    // place, and a reset rebuilds every row.
    connect(&lists, &AddressLists::typedInserted, this, &AddressBar::insertEntry);
    connect(&lists, &AddressLists::typedRemoved, this, &AddressBar::removeEntry);
    connect(&lists, &AddressLists::typedReset, this, &AddressBar::fillFromList);
    connect(&lists, &AddressLists::typedTopShown, this, [this](const QString &text) {
        m_combo->setCurrentIndex(0);
        m_combo->setEditText(text);
    });
    connect(&lists, &AddressLists::visitSelected, this, &AddressBar::showAddress);
    connect(&m_address.navigator(), &AddressNavigator::barTextRequested, this,
            &AddressBar::showAddress);
    fillFromList();
}

AddressBar::~AddressBar()
{
    // The edit loses the keyboard while the widget underneath deletes it, when nothing of this
    // bar is left to hear about it.
    disconnect(m_edit, nullptr, this, nullptr);
}

void AddressBar::commit()
{
    // Every way of opening from the bar ends here, passing only the current edit text, so that
    // text must be final before this runs.
    m_address.navigator().commit(m_edit->text());
}

void AddressBar::showAddress(const QString &text)
{
    // The selected row is kept only when its text equals the shown text. Otherwise the selection
    // is cleared, so the box never marks one row while showing another address.
    const int current = m_combo->currentIndex();
    if (current < 0 || m_combo->itemText(current) != text)
        m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
}

void AddressBar::chglang(int language)
{
    m_label->setText(Language::pick(language, "A&ddress", "地址(&D)"));
    m_go->setText(Language::pick(language, "Open", "打开"));
}

void AddressBar::fillFromList()
{
    // The edit text is saved because clearing and refilling the rows can change it; it is put back
    // at the end.
    const QString text = m_edit->text();
    auto *model = qobject_cast<QStandardItemModel *>(m_combo->model());
    const QList<TypedEntry> &typed = m_address.lists().typed();
    // The five pictures are made once per refill and shared by every row, rather than building one
    // icon for each of possibly thousands of entries.
    const QIcon pictures[] = {
        icon(AddressRules::AddressIcon::Web), icon(AddressRules::AddressIcon::Folder),
        icon(AddressRules::AddressIcon::File), icon(AddressRules::AddressIcon::Drive),
        icon(AddressRules::AddressIcon::Ftp)};
    auto pictureOf = [&pictures](AddressRules::AddressIcon kind) -> const QIcon & {
        switch (kind) {
        case AddressRules::AddressIcon::Folder:
            return pictures[1];
        case AddressRules::AddressIcon::File:
            return pictures[2];
        case AddressRules::AddressIcon::Drive:
            return pictures[3];
        case AddressRules::AddressIcon::Ftp:
            return pictures[4];
        case AddressRules::AddressIcon::Web:
            break;
        }
        return pictures[0];
    };
    QList<QStandardItem *> items;
    items.reserve(typed.size());
    for (const TypedEntry &entry : typed) {
        auto *item = new QStandardItem(pictureOf(entry.icon), entry.text);
        item->setData(entry.key(), KeyRole);
        items << item;
    }
    m_combo->clear();
    // If the model is not a QStandardItemModel, the cast gives null and the rows stay empty;
    // otherwise all rows go in with one appendRows call.
    if (model && !items.isEmpty())
        model->invisibleRootItem()->appendRows(items);
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
}

void AddressBar::insertEntry(int index)
{
    const QList<TypedEntry> &typed = m_address.lists().typed();
    if (index < 0 || index >= typed.size())
        return;
    const QString text = m_edit->text();
    const TypedEntry &entry = typed.at(index);
    // The row goes in at the same index as in the typed list, keyed as in fillFromList, and the
    // saved text is set again so the insertion cannot replace what the user is typing.
    m_combo->insertItem(index, icon(entry.icon), entry.text, entry.key());
    m_combo->setEditText(text);
}

void AddressBar::removeEntry(int index)
{
    const QString text = m_edit->text();
    // Removing the selected row would make the box select a neighbour and show its text. Clearing
    // the selection first, then restoring the text, leaves the field as it was.
    if (index == m_combo->currentIndex())
        m_combo->setCurrentIndex(-1);
    m_combo->removeItem(index);
    m_combo->setEditText(text);
}

void AddressBar::updateCompletions(const QString &text)
{
    // Recomputed on each user edit: an empty result hides the popup, and anything else opens it
    // through complete().
    const QStringList found =
        AddressCompletion::candidates(text, m_address.lists().typed(), m_address.lists().visited());
    m_completions->setStringList(found);
    if (found.isEmpty())
        m_completer->popup()->hide();
    else
        m_completer->complete();
}
