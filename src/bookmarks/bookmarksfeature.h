#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "bookmarks/bookmarkstore.h"

#include <QObject>
#include <QPointer>

#include <span>

class BookmarkTree;
class Language;
class PageSet;
class Prompter;
class QToolBar;
class QWidget;
class SettingsStore;

// The bookmarks: the store under data/web, the bookmark bar's tree and the commands that add
// the current page (Tools > Add to Bookmark, Ctrl+K, and the tab menu's item). Its start-up
// copies the shipped main classes into an empty store and reads it.
class BookmarksFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    // The shipped main classes, one folder each.
    static inline const QString ShippedClasses = QStringLiteral(":/bookmarks/web");

    explicit BookmarksFeature(const Ground &ground, QObject *parent = nullptr);
    ~BookmarksFeature() override;

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    // Fills the bookmark bar of the explorer bar.
    void attach(Frame &frame) override;
    void startup(const StatusLine &status) override;

    BookmarkStore &store() { return m_store; }
    // The bar's content, made on first use; the explorer bar takes it over as its child.
    QWidget *content();
    // Toolbar3, for the bar's header.
    QToolBar *headerTools();
    BookmarkTree *tree();

    // Shows the add dialog for the current page when it has a title and an address.
    void addCurrentPage();
    // Shows the properties dialog for the selected sub-class or entry.
    void showProperties();

    // Where the shipped classes come from; tests point it at a folder of their own.
    void setShippedClasses(const QString &source) { m_shipped = source; }

private:
    void openEntry(const QString &address);
    void showAddress(const QString &address);

    SettingsStore &m_settings;
    Language &m_language;
    Prompter &m_prompter;
    PageSet &m_pages;
    QWidget *m_dialogParent;
    BookmarkStore m_store;
    QString m_shipped = ShippedClasses;
    QList<BookmarkStore::MainClass> m_loaded;
    bool m_started = false;
    QPointer<BookmarkTree> m_tree;
};
