/*
 * Looks up the addresses of a typed host name with QHostInfo, lists them, and then, when a
 * location service is given, fetches each address's location one row at a time through
 * DownloadClient into the second column. m_lookupId holds the pending lookup's id, or -1 when
 * there is none. m_locating is the row being located, or -1 when there is none. Both are reset by
 * every new query, and each callback checks them, so answers from an earlier query are dropped.
 * lookedUp marks the end of the name lookup and located marks the end of the location stage,
 * including when either stage fails.
 */
#include "network/addressquerywindow.h"

#include "base/language.h"
#include "network/clientaddress.h"
#include "network/downloadclient.h"
#include "network/plainlabel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

AddressQueryWindow::AddressQueryWindow(const QUrl &locationService, int language, QStringList ownAddresses,
                       QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_service(locationService)
    , m_language(language)
    , m_host(new QLineEdit)
    , m_query(new QPushButton(Language::pick(language, "&Query", "查询(&Q)")))
    , m_results(new QTreeWidget)
    , m_status(plainLabel({}, "lblStatus"))
    , m_own(new QListWidget)
    , m_client(new DownloadClient(this))
{
    setObjectName(QStringLiteral("FrmIpQuery"));
    setWindowTitle(Language::pick(language, "IP Address Query", "IP地址查询"));
    m_host->setObjectName(QStringLiteral("txtHost"));
    m_host->setMaxLength(255);
    m_query->setObjectName(QStringLiteral("cmdQuery"));
    m_query->setDefault(true);
    m_results->setObjectName(QStringLiteral("lstResult"));
    m_results->setRootIsDecorated(false);
    m_results->setHeaderLabels({Language::pick(language, "Address", "IP地址"),
                                Language::pick(language, "Location", "位置")});
    m_results->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Without a service the location column is hidden, and locateNext ends at once.
    m_results->setColumnHidden(1, m_service.isEmpty());
    m_status->setWordWrap(true);
    m_own->setObjectName(QStringLiteral("lstLocal"));

    QLabel *hostLabel = plainLabel(
        Language::pick(language, "Host name or address:", "主机名或IP地址："), "lblHost");
    hostLabel->setBuddy(m_host);
    auto *row = new QHBoxLayout;
    row->addWidget(m_host, 1);
    row->addWidget(m_query);

    auto *close = new QPushButton(Language::pick(language, "Close", "关闭"));
    close->setObjectName(QStringLiteral("cmdClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hostLabel);
    layout->addLayout(row);
    layout->addWidget(m_results, 2);
    layout->addWidget(m_status);
    layout->addWidget(plainLabel(Language::pick(language, "This computer:", "本机地址："),
                                 "lblLocal"));
    layout->addWidget(m_own, 1);
    layout->addLayout(buttons);
    resize(420, 360);

    // List items and tree items show their text as it is.
    if (ownAddresses.isEmpty())
        m_own->addItem(ClientAddressQuery::noNetworkText(language));
    else
        m_own->addItems(ownAddresses);

    connect(m_query, &QPushButton::clicked, this, [this] { query(m_host->text()); });
    // Enter in the host field clicks Query.
    connect(m_host, &QLineEdit::returnPressed, m_query, &QPushButton::click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_client, &DownloadClient::finished, this, [this](const DownloadClient::Result &r) {
        // A cancelled download, or one that arrives when no row is being located, leaves the rows
        // unchanged.
        if (r.error == DownloadClient::Error::Cancelled || m_locating < 0
            || m_locating >= m_results->topLevelItemCount())
            return;
        const auto answer = r.ok() ? AddressAnswer::parse(r.body) : std::nullopt;
        m_results->topLevelItem(m_locating)
            ->setText(1, answer && !answer->location.isEmpty() ? answer->location
                                                                : unknownLocation(m_language));
        // Moves to the next row. For example, with three addresses the rows go 0, 1, 2, then 3,
        // which is past the end, so locateNext sets -1 and emits located.
        ++m_locating;
        locateNext();
    });
}

AddressQueryWindow::~AddressQueryWindow()
{
    // Aborting the pending lookup keeps its answer from reaching a destroyed window.
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
}

void AddressQueryWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window, as it does a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString AddressQueryWindow::unknownLocation(int language)
{
    return Language::pick(language, "Unknown location", "未知的位置");
}

void AddressQueryWindow::query(const QString &host)
{
    const QString name = host.trimmed();
    // The field is rewritten only when the text differs, so a query started from the button leaves
    // the user's text as typed.
    if (m_host->text() != host)
        m_host->setText(host);
    // The earlier lookup and download are stopped before the list is cleared, and the cancelled
    // download's result is ignored by the finished handler.
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    m_client->cancel();
    m_locating = -1;
    m_results->clear();
    m_status->clear();
    // Blank text clears the window and starts nothing, and no signal is emitted.
    if (name.isEmpty()) {
        m_lookupId = -1;
        return;
    }
    m_lookupName = name;
    m_status->setText(Language::pick(m_language, "Looking up %1...", "正在查询 %1...").arg(name));
    m_lookupId = QHostInfo::lookupHost(name, this, &AddressQueryWindow::onLookedUp);
}

void AddressQueryWindow::onLookedUp(const QHostInfo &info)
{
    // Answers to a lookup that a later query replaced do not match the current id and are ignored.
    if (info.lookupId() != m_lookupId)
        return;
    m_lookupId = -1;
    const auto addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
        m_status->setText(
            Language::pick(m_language, "No address found for %1.", "找不到 %1 的IP地址。")
                .arg(m_lookupName));
        // A failed lookup emits both signals, so anything waiting for the location stage also
        // learns it ended.
        emit lookedUp();
        emit located();
        return;
    }
    for (QHostAddress address : addresses) {
        // Clearing the scope id keeps link-local IPv6 addresses without a "%interface" suffix, so
        // they can be passed to the service as shown.
        address.setScopeId(QString());
        new QTreeWidgetItem(m_results, {address.toString(), QString()});
    }
    m_status->setText(Language::pick(m_language, "%1: %2 address(es).", "%1：%2 个IP地址。")
                          .arg(m_lookupName)
                          .arg(addresses.size()));
    emit lookedUp();
    // Starts locating at the first row.
    m_locating = 0;
    locateNext();
}

void AddressQueryWindow::locateNext()
{
    // With no service, no current row or no row left, locating ends and located is emitted.
    if (m_service.isEmpty() || m_locating < 0 || m_locating >= m_results->topLevelItemCount()) {
        m_locating = -1;
        emit located();
        return;
    }
    const QString address = m_results->topLevelItem(m_locating)->text(0);
    // The download is limited to AddressAnswer::MaxBytes.
    m_client->start(AddressAnswer::serviceFor(m_service, address), AddressAnswer::MaxBytes);
}

QList<QPair<QString, QString>> AddressQueryWindow::results() const
{
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < m_results->topLevelItemCount(); ++i)
        rows.append({m_results->topLevelItem(i)->text(0), m_results->topLevelItem(i)->text(1)});
    return rows;
}

QString AddressQueryWindow::statusText() const
{
    return m_status->text();
}
