#pragma once

#include "network/componentupdate.h"

#include <QDialog>
#include <QUrl>

class Prompter;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The component update window: the server, then (for both pages) which components, then the
// download with its progress. A page is installed only when it passes the component test; the
// window closes after the last one with its message, and a failure returns to the first page.
// Cancel ends a running download at once. The choice of components stays while the window is
// open. "Restore" puts back the pages the program ships.
class ComponentUpdateWindow final : public QDialog
{
    Q_OBJECT
public:
    // server empty: no update server is configured, and nothing can start; neither can it while
    // the updater has no trusted key, which the window says.
    ComponentUpdateWindow(const ComponentUpdate::Request &request, const QUrl &server,
              ComponentUpdater &updater, Prompter &prompter, QWidget *parent = nullptr);

    bool multiMode() const { return !m_request.page.has_value(); }
    // The pages checked in the list, in its order.
    QList<BarPages::Page> chosen() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool canStart() const;
    void start();
    void restore();
    void onFailed(const QString &message);
    void showFirstPage();
    void setBusy(bool busy);

    ComponentUpdate::Request m_request;
    QUrl m_server;
    ComponentUpdater &m_updater;
    Prompter &m_prompter;
    QStackedWidget *m_pages;
    QTreeWidget *m_servers;
    QTreeWidget *m_components;
    QLabel *m_dlsvr;
    QLabel *m_dlinfo;
    QProgressBar *m_progress;
    QPushButton *m_start;
    QPushButton *m_cancel;
    QPushButton *m_restore;
};
