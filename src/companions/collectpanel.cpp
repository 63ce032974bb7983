/*
 * A frameless tool window that shows and edits the collected text kept by a CollectText store,
 * with a caption bar holding the export, maximize and close buttons. While the panel is shown, the
 * text box holds the working copy and m_dirty tells whether it differs from the store. While it is
 * hidden, the store is the only copy and collected pieces go straight into it. Edits and collects
 * start a single-shot autosave that syncs the box into the store and saves it, and each change
 * checks the length against CollectLimit. The panel follows its owner window through an event
 * filter, hiding with it and reappearing after it.
 */
#include "companions/collectpanel.h"

#include "base/filedialogs.h"
#include "base/prompter.h"
#include "companions/collecttext.h"
#include "pages/droprules.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

namespace {

// Each pixel counts as this many twips when the geometry is stored or restored.
constexpr int Twips = 15;
constexpr int CaptionHeight = 17; // 255 twips

// The box's text with "\n" line ends. toPlainText() would also turn non-breaking spaces into
// plain ones, and the collected text is kept as it came.
QString plainText(const QPlainTextEdit *box)
{
    QString text = box->document()->toRawText();
    for (QChar &c : text) {
        // The raw text marks the ends of blocks with these separators; each becomes one "\n".
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

// Text collected into the box, with its line ends as the box keeps them.
QString boxForm(QString text)
{
    // CRLF is replaced first, then any lone CR, so "a\r\nb" gives one line break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The text box takes every dropped text as a piece to collect, addresses included.
class CollectEdit final : public QPlainTextEdit
{
public:
    std::function<void(const QString &)> dropped;

    using QPlainTextEdit::QPlainTextEdit;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Both text and URL drags are accepted, since a dropped address is collected as text.
        if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        // The drop is accepted even when it carries no usable text, and the base class's drop
        // handling is not called, so nothing is inserted at the drop point. A piece only enters
        // the box through collect, at the end.
        const std::optional<QString> text = DropData::fromMimeData(*event->mimeData()).text;
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // Only non-blank text is collected, and it is trimmed of surrounding whitespace.
        if (text && !text->trimmed().isEmpty() && dropped)
            dropped(text->trimmed());
    }
};

} // namespace

CollectPanel::CollectPanel(CollectText &store, Prompter &prompter, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_store(store)
    , m_prompter(prompter)
    , m_picture1(new QWidget(this))
    , m_image1(new QToolButton(m_picture1))
    , m_image2(new QToolButton(m_picture1))
    , m_image3(new QToolButton(m_picture1))
    , m_text1(new CollectEdit(this))
    , m_grip(new QSizeGrip(this))
{
    setObjectName(QStringLiteral("FrmColl"));
    setMinimumSize(MinimumSize);
    resize(InitialSize);

    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFixedHeight(CaptionHeight);
    m_picture1->setAutoFillBackground(true);
    QPalette captionColours = m_picture1->palette();
    captionColours.setColor(QPalette::Window, QColor(128, 128, 255));
    m_picture1->setPalette(captionColours);
    // Mouse events on the caption reach dragCaption through eventFilter.
    m_picture1->installEventFilter(this);
    auto *caption = new QHBoxLayout(m_picture1);
    // A right margin of 100 twips, which integer division makes 6 pixels.
    caption->setContentsMargins(0, 1, 100 / Twips, 1);
    caption->setSpacing(1);
    caption->addStretch(1);
    const struct
    {
        QToolButton *button;
        const char *name;
        QStyle::StandardPixmap icon;
        const char *tip;
    } buttons[] = {
        {m_image1, "Image1", QStyle::SP_DialogSaveButton, "导出收集信息"},
        {m_image2, "Image2", QStyle::SP_TitleBarMaxButton, "最大化"},
        {m_image3, "Image3", QStyle::SP_TitleBarCloseButton, "关闭"},
    };
    for (const auto &entry : buttons) {
        entry.button->setObjectName(QString::fromLatin1(entry.name));
        entry.button->setIcon(style()->standardIcon(entry.icon));
        entry.button->setIconSize(QSize(12, 12));
        entry.button->setFixedSize(13, 13);
        entry.button->setAutoRaise(true);
        entry.button->setToolTip(QString::fromUtf8(entry.tip));
        // The keyboard stays in the text box: a space typed there must not press a button.
        entry.button->setFocusPolicy(Qt::NoFocus);
        caption->addWidget(entry.button);
    }
    connect(m_image1, &QToolButton::clicked, this, &CollectPanel::exportText);
    // Export stays disabled until setFileDialogs supplies dialogs.
    m_image1->setEnabled(false);
    connect(m_image2, &QToolButton::clicked, this, &CollectPanel::toggleMaximized);
    connect(m_image3, &QToolButton::clicked, this, [this] { close(); });

    m_text1->setObjectName(QStringLiteral("Text1"));
    setFocusProxy(m_text1);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text1->setAcceptDrops(true);
    m_text1->viewport()->setAcceptDrops(true);
    // The cast holds because m_text1 is created as a CollectEdit. Drops are routed to collect, so
    // they are treated like any other collected piece.
    static_cast<CollectEdit *>(m_text1)->dropped = [this](const QString &piece) { collect(piece); };
    // Every change to the document, whether typed or set, reaches onContentsChange. m_settingText
    // filters out the changes the panel makes itself.
    connect(m_text1->document(), &QTextDocument::contentsChange, this,
            &CollectPanel::onContentsChange);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_picture1);
    layout->addWidget(m_text1, 1);
    // The grip is not in the layout. raise keeps it above the text box, and resizeEvent keeps it
    // in the corner.
    m_grip->raise();

    auto *toggle = new QAction(this);
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // Ctrl+G only works while the panel is the active window. The panel just emits toggleRequested
    // and does not hide itself.
    toggle->setShortcutContext(Qt::WindowShortcut);
    connect(toggle, &QAction::triggered, this, &CollectPanel::toggleRequested);
    addAction(toggle);

    // changed starts the timer only when it is idle, so a run of edits saves once, AutosaveMs
    // after the first of them.
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(AutosaveMs);
    connect(&m_autosave, &QTimer::timeout, this, &CollectPanel::saveNow);
}

CollectPanel::~CollectPanel()
{
    // The owner may outlive the panel, so the filter is removed from it.
    if (m_owner)
        m_owner->removeEventFilter(this);
}

void CollectPanel::setOwner(QWidget *owner)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    // A tool window of the owner: the window manager keeps it above the owner, and it has no
    // taskbar entry of its own.
    if (parentWidget() != owner) {
        const bool visible = isVisible();
        // setParent hides the widget, so its earlier visibility is restored. The current flags are
        // passed again so it stays a frameless tool window.
        setParent(owner, windowFlags());
        setVisible(visible);
    }
    if (owner)
        owner->installEventFilter(this);
}

void CollectPanel::setFileDialogs(FileDialogs *dialogs)
{
    m_dialogs = dialogs;
    m_image1->setEnabled(dialogs != nullptr);
}

void CollectPanel::showPanel()
{
    m_hiddenWithOwner = false;
    // The box is loaded from the store only on the first show after a hide; while shown, it keeps
    // its own edits.
    if (!m_shown) {
        m_shown = true;
        ResetText();
    }
    // Asked for while the owner hides (a start in the tray): it shows when the owner does.
    if (m_owner && (!m_owner->isVisible() || m_owner->isMinimized())) {
        // The text is loaded but the window stays hidden until followOwner sees the owner come
        // back.
        m_hiddenWithOwner = true;
        return;
    }
    show();
    raise();
    activateWindow();
    m_text1->setFocus(Qt::ActiveWindowFocusReason);
    showMaximizeState();
}

void CollectPanel::hidePanel()
{
    // An explicit hide cancels a show that is pending on the owner.
    m_hiddenWithOwner = false;
    if (!m_shown) {
        hide();
        return;
    }
    // The box's edits are saved before the box is emptied; from then on the store holds the only
    // copy.
    saveNow();
    m_shown = false;
    setBoxText(QString());
    hide();
    if (m_owner && m_owner->isVisible())
        m_owner->activateWindow();
}

void CollectPanel::ResetText()
{
    setBoxText(boxForm(m_store.StringT()));
    m_text1->moveCursor(QTextCursor::End);
}

void CollectPanel::setBoxText(const QString &text)
{
    // Set around setPlainText so that onContentsChange does not count the load as an edit or ask
    // the 64K question.
    m_settingText = true;
    m_text1->setPlainText(text);
    m_settingText = false;
    // While hidden the box is empty, so 0 is kept, and currentLength reads the store instead.
    m_length = m_shown ? currentLength() : 0;
    m_dirty = false;
}

qsizetype CollectPanel::currentLength() const
{
    if (!m_shown)
        return m_store.StringT().size();
    const QTextDocument *document = m_text1->document();
    // Each line break counts as two characters. For "ab\ncd", characterCount is 6 (including the
    // final separator) and there are 2 blocks, so 6 - 1 + 1 = 6, the length of "ab\r\ncd".
    return document->characterCount() - 1 + (document->blockCount() - 1);
}

QString CollectPanel::currentText() const
{
    // Not dirty means the box matches the store, so the store's text is returned without being
    // rebuilt from the box.
    if (!m_shown || !m_dirty)
        return m_store.StringT();
    return CollectText::withCrLf(plainText(m_text1));
}

void CollectPanel::sync()
{
    // Only a shown, edited box is written back; otherwise the store is already current.
    if (m_shown && m_dirty) {
        m_store.setStringT(plainText(m_text1));
        m_dirty = false;
    }
}

bool CollectPanel::saveNow()
{
    // Stopped first so that a pending autosave does not save again straight after this save.
    m_autosave.stop();
    sync();
    return m_store.save();
}

void CollectPanel::changed()
{
    m_dirty = true;
    if (!m_autosave.isActive())
        m_autosave.start();
}

void CollectPanel::onContentsChange(int, int, int)
{
    if (m_settingText)
        return;
    // m_length holds the length after the previous change, which is the before value that
    // CollectLimit::asks needs to tell crossing the limit from staying past it.
    const qsizetype before = m_length;
    m_length = currentLength();
    changed();
    checkLength(CollectLimit::Change::Edit, before);
}

void CollectPanel::collect(const QString &piece)
{
    // Taken before the piece is added, so that both a collect that crosses the limit and one that
    // adds to text already past it are judged correctly.
    const qsizetype before = currentLength();
    if (!m_shown) {
        // Hidden: the piece goes straight into the store, and only the autosave is started.
        m_store.collect(piece);
        if (!m_autosave.isActive())
            m_autosave.start();
    } else {
        QTextCursor cursor(m_text1->document());
        cursor.movePosition(QTextCursor::End);
        m_settingText = true;
        // Appended at the end whatever the cursor position, after an empty line. m_settingText
        // keeps this from being counted as a typed Edit; it is checked as a Collect below.
        cursor.insertText(QStringLiteral("\n\n") + boxForm(piece));
        m_settingText = false;
        m_text1->setTextCursor(cursor);
        m_text1->ensureCursorVisible();
        m_length = currentLength();
        changed();
    }
    checkLength(CollectLimit::Change::Collect, before);
}

void CollectPanel::checkLength(CollectLimit::Change change, qsizetype before)
{
    // m_questionQueued keeps a burst of changes from queuing several questions. Typing from 64000
    // to 64001 asks, but 64001 to 64002 does not.
    if (!CollectLimit::asks(change, before, currentLength()) || m_questionQueued)
        return;
    // Asked once the key press or the drop has been dealt with.
    m_questionQueued = true;
    // A zero timer defers the modal question to the event loop.
    QTimer::singleShot(0, this, &CollectPanel::ask64K);
}

void CollectPanel::ask64K()
{
    m_questionQueued = false;
    // Without dialogs there is no way to export, so the question is not asked at all.
    if (m_dialogs && m_prompter.askYesNo(QString::fromUtf8(CollectLimit::question())))
        exportText();
}

void CollectPanel::exportText()
{
    if (!m_dialogs)
        return;
    FileDialogs::Request request;
    request.title = QStringLiteral("导出信息收集面板内容");
    request.fileName = QStringLiteral("Collect.Txt");
    request.filter = QStringLiteral("文本文件 (*.TXT)|*.TXT|所有文件 (*.*)|*.*");
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("txt");
    request.overwritePrompt = true;
    const FileDialogs::Result result = m_dialogs->ShowSave(request);
    if (!result.accepted || result.file().isEmpty())
        return;
    const QString path = result.file();
    // The text is read before saveNow, which writes the box into the store and clears m_dirty.
    const QString text = currentText();
    saveNow();
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        file.write(text.toUtf8());
        written = file.commit();
    }
    if (!written) {
        m_prompter.inform(QStringLiteral("导出失败，未能写入文件：") + path,
                          Prompter::Icon::Warning);
        return;
    }
    // Nothing was exported, so clearing is not offered.
    if (text.isEmpty())
        return;
    if (!m_prompter.askYesNo(QStringLiteral("信息收集面板内容导出成功，是否清空信息收集面板内容？")))
        return;
    if (m_shown) {
        // Through the box's editing, so that undo brings the text back.
        QTextCursor cursor(m_text1->document());
        cursor.select(QTextCursor::Document);
        // Removing the text fires onContentsChange, which marks the box dirty and starts the
        // autosave.
        cursor.removeSelectedText();
    } else {
        m_store.setStringT(QString());
        if (!m_autosave.isActive())
            m_autosave.start();
    }
}

void CollectPanel::toggleMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    showMaximizeState();
}

void CollectPanel::showMaximizeState()
{
    const bool maximized = isMaximized();
    // Called after each state change, so the button always offers the opposite of the current
    // state.
    m_image2->setIcon(style()->standardIcon(maximized ? QStyle::SP_TitleBarNormalButton
                                                      : QStyle::SP_TitleBarMaxButton));
    m_image2->setToolTip(maximized ? QStringLiteral("还原") : QStringLiteral("最大化"));
}

QRect CollectPanel::geometryTwips() const
{
    const QRect place = geometry();
    // For example, a 400×300 window at (20,10) is stored as 6000×4500 at (300,150).
    return QRect(place.x() * Twips, place.y() * Twips, place.width() * Twips,
                 place.height() * Twips);
}

void CollectPanel::setGeometryTwips(const QRect &twips)
{
    // Integer division rounds down, and a stored size below MinimumSize is raised to it.
    setGeometry(twips.x() / Twips, twips.y() / Twips,
                qMax(MinimumSize.width(), twips.width() / Twips),
                qMax(MinimumSize.height(), twips.height() / Twips));
}

void CollectPanel::saveState(SettingsStore &settings) const
{
    // The shown flag is always written. The position and size are written only for a visible
    // window in its normal state, so a maximized or minimized size never replaces the last normal
    // one.
    settings.setFlagTF(CollPanel, m_shown);
    if (!m_shown || !isVisible() || isMaximized() || isMinimized())
        return;
    const QRect twips = geometryTwips();
    settings.setNumber(CollTop, twips.y());
    settings.setNumber(CollLeft, twips.x());
    settings.setNumber(CollWidth, twips.width());
    settings.setNumber(CollHeight, twips.height());
}

void CollectPanel::closeEvent(QCloseEvent *event)
{
    // Closing always hides; the text stays.
    event->ignore();
    hidePanel();
    emit closedByUser();
}

void CollectPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The grip is not in the layout, so it is moved back to the bottom-right corner on every
    // resize.
    m_grip->move(width() - m_grip->width(), height() - m_grip->height());
    m_grip->raise();
}

void CollectPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        showMaximizeState();
}

bool CollectPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture1)
        return dragCaption(event) || QWidget::eventFilter(watched, event);
    if (watched == m_owner)
        followOwner(event);
    return QWidget::eventFilter(watched, event);
}

bool CollectPanel::dragCaption(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Right presses are swallowed and do not start a move.
        if (mouse->button() == Qt::RightButton)
            return true;
        // The move starts once the mouse goes past the drag distance: a move started at the
        // press would take the mouse away from the window and swallow a double click.
        m_pressAt = mouse->globalPosition().toPoint();
        // The offset from the window's corner to the press, kept for a move the panel makes
        // itself.
        m_dragOffset = m_pressAt - pos();
        m_pressed = true;
        m_dragging = false;
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (m_pressed && !m_dragging
            && (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // The window manager moves the window; without one it follows the mouse here.
            m_pressed = false;
            // startSystemMove returns true when the window manager takes over the move. In that
            // case both flags end up false and later moves are left to it; otherwise the panel
            // follows the mouse, keeping the press offset.
            m_dragging = !(windowHandle() && windowHandle()->startSystemMove());
        }
        if (m_dragging)
            move(at - m_dragOffset);
        // Moves are swallowed only while a press is pending or a manual drag is running.
        return m_pressed || m_dragging;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        m_dragging = false;
        return true;
    case QEvent::MouseButtonDblClick:
        m_pressed = false;
        m_dragging = false;
        toggleMaximized();
        return true;
    default:
        return false;
    }
}

void CollectPanel::followOwner(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_shown)
        return;
    // A Hide or a minimize counts as the owner going; a Show, or a restore while visible, counts
    // as it coming back.
    const bool ownerGone = type == QEvent::Hide
                           || (type == QEvent::WindowStateChange && m_owner->isMinimized());
    const bool ownerBack = type == QEvent::Show
                           || (type == QEvent::WindowStateChange && !m_owner->isMinimized()
                               && m_owner->isVisible());
    // m_hiddenWithOwner makes each transition act once, so a minimize followed by a Hide saves and
    // hides only once.
    if (ownerGone && !m_hiddenWithOwner) {
        m_hiddenWithOwner = true;
        // The box is saved but, unlike in hidePanel, not emptied, so the text is still there when
        // the owner returns.
        saveNow();
        hide();
    } else if (ownerBack && m_hiddenWithOwner) {
        m_hiddenWithOwner = false;
        // Shown once the owner is on screen: a tool window mapped before its owner would be
        // stacked below it.
        QTimer::singleShot(0, this, [this] {
            // Checked again when the timer fires, since the panel may have been hidden or the
            // owner hidden again in between.
            if (m_shown && !m_hiddenWithOwner && m_owner && m_owner->isVisible()) {
                show();
                raise();
            }
        });
    }
}
