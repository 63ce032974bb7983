#pragma once

#include <QHostInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class DownloadClient;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

// The address query tool ("IP地址查询"): type a host name or an address and see its addresses,
// found by the system's resolver without blocking, and, when a location service is configured,
// where each one is, asked of the service one address after the other. It also lists this
// machine's own addresses. Everything shown is plain text.
class AddressQueryWindow final : public QWidget
{
    Q_OBJECT
public:
    // locationService empty: no location column and no request. language 0 English, 1 Chinese.
    // ownAddresses gives this machine's addresses; none: its interfaces.
    AddressQueryWindow(const QUrl &locationService, int language,
               QStringList ownAddresses, QWidget *parent = nullptr);
    ~AddressQueryWindow() override;

    DownloadClient &client() const { return *m_client; }

    // As typing the text and pressing the query button.
    void query(const QString &host);
    // The result rows as shown: address and location.
    QList<QPair<QString, QString>> results() const;
    QString statusText() const;

    static QString unknownLocation(int language);

signals:
    // The resolver answered (results or a failure shown).
    void lookedUp();
    // Every address of the answer has its location (or none is asked for).
    void located();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onLookedUp(const QHostInfo &info);
    void locateNext();

    QUrl m_service;
    int m_language;
    QLineEdit *m_host;
    QPushButton *m_query;
    QTreeWidget *m_results;
    QLabel *m_status;
    QListWidget *m_own;
    DownloadClient *m_client;
    int m_lookupId = -1;
    QString m_lookupName; // as typed, trimmed
    int m_locating = -1; // the result row whose location is being asked; -1: none
};
