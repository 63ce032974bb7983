#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "base/settingsstore.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <span>

class FavoritesMenu;
class FavoritesTransferRunner;
class FavoritesTree;
class FileDialogs;
class Language;
class PageSet;
class Prompter;
class QMenu;
class QToolBar;
class QWidget;

namespace FavoritesTransfer {
struct ImportSummary;
}

// The Favorites menu AmassMnu (between View and Tools), the favorites bar's tree, adding the
// current page, organising the folder, and bookmark files in and out. The menu and the tree's top
// level are rebuilt together (RefFavMnu) at start-up, after the area's own commands, and shortly
// after anything else changes the folder.
class FavoritesFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    static constexpr SettingKey<int> FavMnuCol{"FavMnuCol", 0};
    // The setting naming another Favorites folder (an absolute path).
    static inline const QString FavFolder = QStringLiteral("FavFolder");

    struct Inputs
    {
        SettingsStore &settings;
        Language &language;
        Prompter &prompter;
        PageSet &pages;
        FileDialogs &dialogs;
        QWidget *dialogParent = nullptr;
        // The Favorites folder.
        QString folder;

        // The parts the program builds the area from, over the folder the settings name.
        static Inputs from(const Ground &ground);
    };

    explicit FavoritesFeature(Inputs inputs, QObject *parent = nullptr);
    ~FavoritesFeature() override;

    // The folder the settings name, else $XDG_DATA_HOME/velaro/Favorites.
    static QString folderFor(const SettingsStore &settings);
    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    // Fills the favorites bar of the explorer bar.
    void attach(Frame &frame) override;
    void load() override;
    void startup(const StatusLine &status) override;
    void applyColumns();

    // The menu AmassMnu the menu bar built from the rows; bind() finds it by itself when the
    // menu bar was built before.
    void attachMenu(QMenu *amassMnu);
    FavoritesMenu *menu() const { return m_menu; }
    // The favorites bar: the panel and its header's tool bar.
    QWidget *content() const;
    QToolBar *headerTools() const;
    FavoritesTree *tree() const;
    FavoritesTransferRunner &transfers() const { return *m_runner; }
    QString folder() const { return m_folder; }

    void RefFavMnu();
    // Set by the Favorites commands, cleared by every rebuild.
    bool favChanged() const { return m_favChanged; }

    void addFavorite();
    // The Organize Favorites dialog; the menu and the tree are rebuilt when it closes.
    void organizeFavorites();
    void importFavorites();
    void exportFavorites();
    void setColumns(bool on);

private:
    void watch();
    QStringList watchedState() const;
    void rebuildMenu();
    void ownEdit();
    void outsideChange();
    void importDone(const FavoritesTransfer::ImportSummary &summary);

    SettingsStore &m_settings;
    Language &m_language;
    Prompter &m_prompter;
    PageSet &m_pages;
    FileDialogs &m_dialogs;
    QWidget *m_dialogParent;
    QString m_folder;
    // The explorer bar owns the tree once it shows it.
    QPointer<FavoritesTree> m_tree;
    FavoritesMenu *m_menu = nullptr;
    FavoritesTransferRunner *m_runner;
    ActionRegistry *m_actions = nullptr;
    QFileSystemWatcher m_watcher;
    QTimer m_rebuildTimer;
    // What the watched folders held at the last rebuild or own edit.
    QStringList m_watchedState;
    bool m_favChanged = false;
};
