#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QToolBar;
class QWidget;

// The few ways one area serves another, without either naming the other: an area offers a
// service here and any area may use it; nothing happens while nobody offers it.
class AreaLinks final : public QObject
{
    Q_OBJECT
public:
    // An explorer bar's content made by another area (bookmarks, Favorites): the widget and the
    // toolbar for the bar's header, made when the bar first shows.
    struct BarContent
    {
        QWidget *content = nullptr;
        QToolBar *tools = nullptr;
    };
    using BarContentMaker = std::function<BarContent()>;

    // The explorer bars by their number, as View > Explorer lists them.
    enum Bar { SearchBar = 1, BookmarkBar, MailBar, FavoritesBar, HistoryBar };

    explicit AreaLinks(QObject *parent = nullptr);

    void setBarContent(int bar, BarContentMaker maker);
    BarContentMaker barContent(int bar) const;

    // The text selected in the current page, or in the address box while it had the keyboard.
    void setSelectionSource(std::function<QString()> source);
    QString selectedText() const;

    // Opens the component update for one bar page (a BarPages::Page value).
    void setComponentUpdater(std::function<void(int page)> updater);
    void updateComponent(int page) const;

signals:
    // A component update replaced a bar page.
    void componentInstalled(int page);
    // A dialog that could cover the drop zone closed.
    void dialogClosed();

private:
    BarContentMaker m_barContent[6];
    std::function<QString()> m_selection;
    std::function<void(int)> m_updater;
};
