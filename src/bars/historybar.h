#pragma once

#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "bars/historypages.h"

#include <functional>

class HistoryBarPage;
namespace BarNavigation {
struct Navigation;
}
class HistorySchemeHandler;
class QAction;
class QLabel;
class QToolBar;
class QWebEngineProfile;
class QWebEngineView;

// The history panel of the explorer bar: a header with its caption and the tool bar "Toolbar10"
// (back and close) above the view "HistBar", which shows the history pages generated from the
// visited list. The view moves between those pages only; an address chosen in it is handed to
// the owner as openRequested, which opens it as a page.
class HistoryBar final : public QWidget
{
    Q_OBJECT
public:
    using Visited = std::function<QStringList()>;
    using LanguageValue = std::function<int()>;

    // Serves the pages on profile (unless a handler of the scheme is already installed there)
    // and shows the root page.
    HistoryBar(QWebEngineProfile *profile, Visited visited, LanguageValue language,
               QWidget *parent = nullptr);
    ~HistoryBar() override;

    QWebEngineView *view() const { return m_view; }
    QAction *backAction() const { return m_back; }
    QAction *closeAction() const { return m_close; }
    int language() const { return m_language; }

    // The titles the bar's pages show beside the addresses and find in a search.
    void setTitles(HistoryPages::Titles titles);

    // Loads the root page.
    void showRoot();
    // Reloads the page shown shortly after the last call, so a burst of visits reloads once.
    void refresh();
    // Re-captions the header and reloads the page in that language.
    void setLanguage(int language);

    // The visited addresses a command on the link linkUrl of a page concerns: a site folder's
    // addresses, or the listed addresses the link stands for; empty for any other link.
    QStringList addressesAt(const QUrl &linkUrl) const;

    static constexpr int RefreshDelayMs = 300;

public slots:
    void chglang(int language) { setLanguage(language); }

signals:
    void openRequested(const QString &address);
    void closeRequested();
    // The user chose to delete these entries from the visited list.
    void deleteRequested(const QStringList &addresses);

private:
    friend class HistoryBarPage;
    // Whether a navigation in the view may go ahead; one that leaves the bar is handed over.
    bool mayNavigate(const BarNavigation::Navigation &navigation);
    void onNewWindow(const QUrl &url);
    void load(const QUrl &url);
    void goBack();
    void updateBack();
    void updateCaptions();
    void showContextMenu(const QPoint &position);

    Visited m_visited;
    HistoryPages::Titles m_titles;
    HistorySchemeHandler *m_handler = nullptr;
    QLabel *m_caption = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_back = nullptr;
    QAction *m_close = nullptr;
    QWebEngineView *m_view = nullptr;
    HistoryBarPage *m_page = nullptr;
    QTimer m_refreshTimer;
    QUrl m_ownLoad; // what the bar itself asked the view to load, until its navigation starts
    int m_language = 1;
};
