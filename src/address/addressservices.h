#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class AddressLists;
class AddressNavigator;
class CrashJournal;
class LastVisitList;
class ListWriter;
class PageEvents;
class PageSet;
class Prompter;
class Registry;
class ServiceEndpoints;
class SettingsStore;

// The address bar's subsystem as the main window sees it: the typed and visited lists, address
// resolution, the last visit and the journal of open pages, over the files in the program's
// folder and the registry store. While it exists, the pages' visits are recorded through it.
class AddressServices final : public QObject
{
    Q_OBJECT
public:
    AddressServices(SettingsStore &settings, const ServiceEndpoints &endpoints, PageSet &pages,
                    PageEvents &events, Prompter &prompter, const QString &appPath,
                    const QString &registryFile, QObject *parent = nullptr);
    ~AddressServices() override;

    AddressLists &lists() const { return *m_lists; }
    AddressNavigator &navigator() const { return *m_navigator; }
    LastVisitList &lastVisit() const { return *m_lastVisit; }
    const ListWriter &writer() const { return *m_writer; }

    // "history.ini" and "LastVisitUrl.ini", or the file of that name in another letter case (a
    // data folder carried over from a system whose names ignore case), read and saved in place.
    QString historyPath() const;
    QString lastVisitPath() const;
    QString journalPath() const;   // "OpenPages.journal"

    // A page's view finished a navigation or a load: its address is recorded as visited.
    void AddHistUrl(int pageNumber);
    void Loadhist(const QString &path);
    // Writes both address lists and returns once they are on disk.
    void Savehist(const QString &path);
    // Reads the last visit; the journal of a run that did not end normally is read with it.
    void ReadLastVisit(const QString &path);
    // Writes the open pages and ends the journal: the run has ended normally. Before the last
    // visit was read the file is left as it is.
    void SaveLastVisit(const QString &path);
    // The addresses of the open pages in tab order, a page still loading or not yet loaded with
    // the address it loads; empty for a page without one.
    QStringList pageAddresses() const;

    // Starts the journal of this run's open pages (once; the previous run's was read before).
    void startJournal();
    // Offers to reopen the pages of a run that did not end normally (in the interface language),
    // each once: the first replaces a blank current page. Starts the journal if it has not.
    void offerCrashRecovery(int language);
    QStringList previousRunPages() const { return m_previousRun; }
    static QString crashRecoveryQuestion(int language, int pageCount);

    // Clearing the address records, after its question.
    enum class ClearOutcome { Declined, Cleared, HistoryFileRemoved };
    ClearOutcome clearAddressRecords();

private:
    SettingsStore &m_settings;
    PageSet &m_pages;
    PageEvents &m_events;
    Prompter &m_prompter;
    const QString m_appPath;
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<ListWriter> m_writer;
    std::unique_ptr<AddressLists> m_lists;
    std::unique_ptr<AddressNavigator> m_navigator;
    std::unique_ptr<LastVisitList> m_lastVisit;
    std::unique_ptr<CrashJournal> m_journal;
    QStringList m_previousRun;
    bool m_lastVisitRead = false;
};
