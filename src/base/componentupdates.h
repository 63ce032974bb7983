#pragma once

#include <QObject>

#include <functional>

// The component update of the explorer bar's pages between the area that fetches updates and the
// area that shows the pages: a bar asks for the update of its page, the updater tells which page
// it replaced. Nothing opens while no area offers the update.
class ComponentUpdates final : public QObject
{
    Q_OBJECT
public:
    // The pages an update replaces: the search bar's and the mail bar's.
    enum class Page { Search, Mail };
    Q_ENUM(Page)

    using Opener = std::function<void(Page page)>;

    explicit ComponentUpdates(QObject *parent = nullptr);

    // How the update of one page opens.
    void setOpener(Opener opener);
    // Opens the update of page; false when no area offers it.
    bool open(Page page) const;

signals:
    // An update replaced page: whoever shows it loads it again.
    void installed(ComponentUpdates::Page page);

private:
    Opener m_opener;
};
