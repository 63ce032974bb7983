#pragma once

#include "base/settingsstore.h"
#include "pages/closedpages.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class BrowserView;
class BrowserViewFactory;

// Tab pictures, by the numbers of the tab row's image list.
enum class TabPicture { None = 0, Complete = 2, Loading = 13, Idle = 25 };

// One page: a tab of the tab row plus its browser view. The number is given at creation, only
// grows during a run and is never reused.
struct Page
{
    int number = 0;
    QString caption;
    QString toolTip;
    TabPicture picture = TabPicture::None;
    BrowserView *view = nullptr;
};

// The pages of the main window in tab order, the current page, and every way an address is opened
// (gotopage and the openers built on it). Positions are 1-based, as the tab row counts them.
// The windows mirror this model through its signals.
class PageSet final : public QObject
{
    Q_OBJECT
public:
    // A page limit of PageCnt pages while PageLimit is 1; always activate new window; a new page
    // from the window bar copies the current one (NewWithCurBtn).
    static constexpr SettingKey<int> PageLimit{"PageLimit", 0};
    static constexpr SettingKey<int> PageCnt{"PageCnt", 15};
    static constexpr SettingKey<bool> actnewwin{"actnewwin", false};
    static constexpr SettingKey<int> NewWithCurBtn{"NewWithCurBtn", 0};

    // How gotopage opens an address.
    enum Target { CurrentPage = 0, NewPage = 1, NewPageForCaller = 2 };

    PageSet(SettingsStore &settings, BrowserViewFactory &factory, QObject *parent = nullptr);
    ~PageSet() override;

    // Opens pUrl in the current page (0), a new page (1) or a new empty page the caller loads (2).
    // pTarget becomes 0 when the page limit forces the current page. Returns the new tab's
    // position for a new page, else 0.
    int gotopage(int &pTarget, const QString &pUrl, const QByteArray &pPost);
    int gotopage(int target, const QString &url);
    // Opens url so that the user sees it at once: a blank current page is replaced, otherwise a
    // new page is selected (within the page limit).
    void OpenAsCurrentPage(const QString &url);
    // Opens url in a new page without bringing it to the front.
    void NavNewPage(const QString &url);
    // The New Page menu: 1 a copy of the current page, 2 a blank page, 3 the home page.
    void newPage(int index);

    void ShowCurrentPage();
    void ClosePageAt(int position);
    // Closes the page at position by the close rules (the last blank page stays), keeping the
    // current page current unless it was the one closed.
    void closePage(int position);
    // Removes the page at position and unloads its view, selecting a neighbour if it was current.
    void removePage(int position);

    // The pages closed so far, with what each needs to come back; a page is added as it closes
    // and as the page limit has its content replaced.
    ClosedPages &closedPages() { return m_closed; }
    // Keeps the page a view shows among the closed pages before its content is replaced.
    void keepReplaced(const BrowserView *view);
    // Opens the closed page at index (0 the last closed) as the current page, with its back and
    // forward history when the view can take it; within the page limit, else in the current page.
    void reopenClosed(int index = 0);
    // Moves the page at position from to position to; the others keep their order.
    void movePage(int from, int to);

    void setPageLimit(bool on, int count);
    bool pageLimit() const { return m_pageLimit; }
    int pageCount() const { return m_pageCnt; }
    // False when the page limit is reached, so a new page would replace the current one.
    bool canAddPage() const;

    int count() const { return int(m_pages.size()); }
    int currentPosition() const;
    void select(int position);
    const Page &pageAt(int position) const;
    BrowserView *viewAt(int position) const;
    BrowserView *currentView() const;
    // The text selected in the current page, or in the address box while it had the keyboard.
    // The page commands answer it while owner lives; empty while nobody does.
    QString selectedText() const;
    void setSelectionSource(QObject *owner, std::function<QString()> source);
    // Position of the page with this number, 0 when it has no tab.
    int positionOf(int pageNumber) const;
    int positionOf(const BrowserView *view) const;
    int nextPageNumber() const { return m_nextPageNumber; }

    void setCaption(int position, const QString &caption, const QString &toolTip);
    void setPicture(int position, TabPicture picture);
    void setWindowListItem(int position, const QString &caption);
    QStringList windowList() const { return m_windowList; }

    // Always open new window: the current page's switch, mirrored by the menu.
    bool alwaysOpenNew() const { return m_alwaysOpenNew; }
    void toolopennew();
    // Always activate new window: every new page is selected at its creation.
    bool alwaysActivate() const { return m_alwaysActivate; }
    void toolactnew();
    void setAlwaysActivate(bool on);

    // Full screen of the main window; the window, the captions and the switches follow it.
    void setFullScreen(bool on);
    bool fullScreen() const { return m_fullScreen; }

    // The echo of the current page in the window (status text, progress, caption, address), said
    // by whoever produced it and announced from here.
    void showStatusText(const QString &text) { emit statusTextChanged(text); }
    void showProgress(int value, int maximum) { emit progressChanged(value, maximum); }
    void showWindowCaption(const QString &caption) { emit windowCaptionChanged(caption); }
    void showAddress(const QString &address) { emit addressChanged(address); }
    // The main window's caption for a page caption: "<caption> - Velaro 1.23".
    static QString windowCaptionFor(const QString &caption);

    // Set when the last page was closed; read by Close All.
    bool lastPageClosed() const { return m_lastPageClosed; }
    void setLastPageClosed(bool on) { m_lastPageClosed = on; }

    static QString newPageCaption(int number);
    static QString shortenTitle(const QString &title);

signals:
    void pageInserted(int position);
    void pageRemoved(int position);
    void pageMoved(int from, int to);
    void pageChanged(int position);
    void currentChanged(int position);
    // A view was made for a page; the page events attach to it here.
    void viewCreated(BrowserView *view);
    void windowListChanged();
    void windowCaptionChanged(const QString &caption);
    void statusTextChanged(const QString &text);
    void progressChanged(int value, int maximum);
    void addressChanged(const QString &address);
    void alwaysOpenNewChanged(bool on);
    void alwaysActivateChanged(bool on);
    void fullScreenChanged(bool on);
    // The "current/total" panel and the others that follow the page count.
    void statusPanelsChanged();

private:
    void rewriteWindowList(int openingPosition = 0);
    void unloadView(BrowserView *view);

    SettingsStore &m_settings;
    BrowserViewFactory &m_factory;
    QList<Page> m_pages;
    ClosedPages m_closed;
    QStringList m_windowList;
    int m_currentNumber = 0;
    int m_nextPageNumber = 1;
    bool m_pageLimit = false;
    int m_pageCnt = 15;
    bool m_alwaysOpenNew = false;
    bool m_alwaysActivate = false;
    bool m_fullScreen = false;
    bool m_lastPageClosed = false;
    QPointer<QObject> m_selectionOwner;
    std::function<QString()> m_selection;
};
