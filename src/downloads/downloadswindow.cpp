/*
 * Shows downloads as a scrolling column of rows, with the newest first. Each DownloadRow follows
 * one DownloadItem through its changed signal and redraws from the item's getters. Its buttons
 * hand the file or its folder to the desktop opener, or cancel the item. The window and its rows
 * share the same language callback, and retranslate() refreshes the title and every row, so all
 * texts follow a language change. The button captions are set before the item check, so a row
 * whose item has gone still shows translated buttons.
 */
#include "downloads/downloadswindow.h"

#include "downloads/downloaditem.h"
#include "base/plaintext.h"
#include "downloads/downloadtexts.h"
#include "platform/desktopopener.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

using DownloadTexts::Text;

DownloadRow::DownloadRow(DownloadItem *item, DesktopOpener &desktop, std::function<int()> language,
                         QWidget *parent)
    : QFrame(parent)
    , m_item(item)
    , m_desktop(desktop)
    , m_language(std::move(language))
    , m_name(new QLabel(this))
    , m_size(new QLabel(this))
    , m_speed(new QLabel(this))
    , m_state(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_open(new QPushButton(this))
    , m_folder(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_name->setObjectName(QStringLiteral("name"));
    m_size->setObjectName(QStringLiteral("size"));
    m_speed->setObjectName(QStringLiteral("speed"));
    m_state->setObjectName(QStringLiteral("state"));
    m_progress->setObjectName(QStringLiteral("progress"));
    m_open->setObjectName(QStringLiteral("openbutton"));
    m_folder->setObjectName(QStringLiteral("folderbutton"));
    m_cancel->setObjectName(QStringLiteral("cancelbutton"));
    // Plain text makes a file name that contains markup show as typed instead of being rendered.
    for (QLabel *label : {m_name, m_size, m_speed, m_state})
        label->setTextFormat(Qt::PlainText);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_name, 0, 0, 1, 3);
    grid->addWidget(m_size, 1, 0);
    grid->addWidget(m_speed, 1, 1);
    grid->addWidget(m_state, 1, 2);
    grid->addWidget(m_progress, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_folder);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);

    // Open checks mayOpen again at click time instead of relying on the button's enabled state,
    // since the file may have changed or been removed after the last refresh.
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_item && m_item->mayOpen())
            m_desktop.openUrl(QUrl::fromLocalFile(m_item->path()));
    });
    connect(m_folder, &QPushButton::clicked, this, [this] {
        if (m_item)
            m_desktop.openUrl(QUrl::fromLocalFile(m_item->folder()));
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_item)
            m_item->cancel();
    });
    // Every change of the item redraws the row, and the first refresh fills the row before it is
    // shown.
    connect(item, &DownloadItem::changed, this, &DownloadRow::refresh);
    refresh();
}

void DownloadRow::refresh()
{
    // Without a language callback the row falls back to 1, the same default the window uses.
    const int lang = m_language ? m_language() : 1;
    m_open->setText(DownloadTexts::text(Text::Open, lang));
    m_folder->setText(DownloadTexts::text(Text::ShowInFolder, lang));
    m_cancel->setText(DownloadTexts::text(Text::Cancel, lang));
    if (!m_item)
        return;
    using State = DownloadItem::State;
    const State state = m_item->state();
    m_name->setText(m_item->fileName());
    m_name->setToolTip(plainToolTip(m_item->path()));
    // A completed row shows only the final size. Other rows show received bytes against the total,
    // which is -1 while the size is unknown.
    m_size->setText(state == State::Completed
                        ? DownloadTexts::size(m_item->receivedBytes())
                        : DownloadTexts::progress(m_item->receivedBytes(), m_item->totalBytes()));
    m_speed->setText(state == State::InProgress ? DownloadTexts::speed(m_item->bytesPerSecond())
                                                : QString());
    switch (state) {
    case State::InProgress:
        m_state->setText(DownloadTexts::text(Text::Downloading, lang));
        break;
    case State::Completed:
        m_state->setText(DownloadTexts::text(Text::Completed, lang));
        break;
    case State::Cancelled:
        m_state->setText(DownloadTexts::text(Text::Cancelled, lang));
        break;
    case State::Failed:
        m_state->setText(DownloadTexts::failedText(lang, m_item->failure()));
        break;
    }

    // Bar cases: a completed download shows a full bar. A known total gives a percentage computed
    // in 64 bits; for example, 250 of 1000 bytes gives 25, clamped to 0..100 in case more bytes
    // arrive than announced. A stopped download of unknown size shows an empty bar.
    const qint64 total = m_item->totalBytes();
    if (state == State::Completed) {
        m_progress->setRange(0, 100);
        m_progress->setValue(100);
    } else if (total > 0) {
        m_progress->setRange(0, 100);
        m_progress->setValue(
            int(qBound(qint64(0), m_item->receivedBytes() * 100 / total, qint64(100))));
    } else if (state == State::InProgress) {
        m_progress->setRange(0, 0); // size unknown: a busy bar
    } else {
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
    }

    const bool completed = state == State::Completed;
    m_open->setEnabled(m_item->mayOpen());
    // The tooltip explains a disabled Open only for a completed program. An unfinished download
    // just has the button disabled, with no text.
    m_open->setToolTip(completed && !m_item->mayOpen()
                           ? DownloadTexts::text(Text::ProgramNotOpened, lang)
                           : QString());
    m_cancel->setEnabled(state == State::InProgress);
}

DownloadsWindow::DownloadsWindow(DesktopOpener &desktop, std::function<int()> language,
                                 QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
    , m_language(std::move(language))
{
    setObjectName(QStringLiteral("downloadswindow"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    // The stretch is added first and stays last, because rows are inserted at index 0 above it.
    // This keeps the rows packed at the top with the newest first.
    m_list = new QVBoxLayout(content);
    m_list->addStretch();
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(520, 360);
    retranslate();
}

int DownloadsWindow::language() const
{
    return m_language ? m_language() : 1;
}

void DownloadsWindow::retranslate()
{
    setWindowTitle(DownloadTexts::text(Text::DownloadsTitle, language()));
    for (DownloadRow *row : rows())
        row->refresh();
}

void DownloadsWindow::addItem(DownloadItem *item)
{
    // The row keeps a reference to the shared desktop opener, so the opener must outlive the
    // window.
    m_list->insertWidget(0, new DownloadRow(item, m_desktop, m_language, this));
}

QList<DownloadRow *> DownloadsWindow::rows() const
{
    QList<DownloadRow *> rows;
    for (int i = 0; i < m_list->count(); ++i) {
        // The trailing stretch has no widget, and the cast of a null widget gives null, so it is
        // skipped.
        if (auto *row = qobject_cast<DownloadRow *>(m_list->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}
