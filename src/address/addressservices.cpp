/*
 * Builds the address subsystem over one registry and one background list writer, and wires it to
 * the page set. Page insertions, removals and moves prompt the journal to rewrite, and title
 * changes and finished visits feed the visited list. At start, ReadLastVisit also reads any
 * journal a previous run left behind. offerCrashRecovery then starts this run's journal. At exit,
 * SaveLastVisit ends the journal and removes its file.
 */
#include "addressservices.h"

#include "addresslists.h"
#include "addressnavigator.h"
#include "addressrules.h"
#include "crashjournal.h"
#include "lastvisit.h"
#include "listwriter.h"
#include "pages/browserview.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "base/registryhelpers.h"
#include "base/language.h"
#include "base/prompter.h"
#include "platform/filenames.h"
#include "platform/settingslock.h"
#include "base/versioninfo.h"

// Members are built in declaration order: the lists borrow the registry and the writer, and the
// journal borrows the writer, so each is built after what it borrows.
AddressServices::AddressServices(SettingsStore &settings, const ServiceEndpoints &endpoints,
                                 PageSet &pages, PageEvents &events, Prompter &prompter,
                                 const QString &appPath, const QString &registryFile,
                                 QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_pages(pages)
    , m_events(events)
    , m_prompter(prompter)
    , m_appPath(appPath)
    , m_registry(std::make_unique<Registry>(registryFile, &prompter,
                                            std::make_unique<SettingsLock>()))
    , m_writer(std::make_unique<ListWriter>(registryFile))
    , m_lists(std::make_unique<AddressLists>(*m_registry, *m_writer, historyPath()))
    , m_navigator(std::make_unique<AddressNavigator>(settings, endpoints, pages, *m_lists,
                                                     [&events] { return events.loadFinished(); }))
    , m_lastVisit(std::make_unique<LastVisitList>())
    , m_journal(std::make_unique<CrashJournal>(*m_writer, journalPath(),
                                               [this] { return pageAddresses(); }))
{
    connect(&m_pages, &PageSet::pageInserted, m_journal.get(), &CrashJournal::pagesChanged);
    connect(&m_pages, &PageSet::pageRemoved, m_journal.get(), &CrashJournal::pagesChanged);
    connect(&m_pages, &PageSet::pageMoved, m_journal.get(), &CrashJournal::pagesChanged);
    // A page's title goes beside its address in the visited list.
    connect(&m_pages, &PageSet::pageChanged, this, [this](int position) {
        // A position without a view gives null, and then no title is recorded.
        if (const BrowserView *view = m_pages.viewAt(position))
            m_lists->recordTitle(view->LocationURL(), view->LocationName());
    });
    // The recorder is cleared again in the destructor, before the lists it writes to are
    // destroyed.
    m_events.setVisitRecorder([this](int pageNumber) { AddHistUrl(pageNumber); });
}

AddressServices::~AddressServices()
{
    // Cleared first so that no visit reaches the lists while they are being destroyed.
    m_events.setVisitRecorder({});
    // The lists hand what is pending to the writer, which finishes it before it stops.
    m_journal.reset();
    m_navigator.reset();
    m_lists.reset();
    // The writer goes last because the objects above borrow it, and its destructor writes
    // everything still queued before its thread is joined.
    m_writer.reset();
}

QString AddressServices::historyPath() const
{
    return existingPathAnyCase(m_appPath, QStringLiteral("history.ini"));
}

QString AddressServices::lastVisitPath() const
{
    return existingPathAnyCase(m_appPath, QStringLiteral("LastVisitUrl.ini"));
}

QString AddressServices::journalPath() const
{
    return m_appPath + QStringLiteral("OpenPages.journal");
}

void AddressServices::AddHistUrl(int pageNumber)
{
    const int position = m_pages.positionOf(pageNumber);
    const BrowserView *view = m_pages.viewAt(position);
    // A page without a view gives an empty address, which isRecordable rejects.
    const QString address = view ? view->LocationURL() : QString();
    // A page loading in the background is recorded, but the address bar keeps showing the
    // current page's address: Enter there must not send that page to another's address.
    m_lists->recordVisit(address, m_events.loadFinished() && AddressRules::isRecordable(address),
                         position == m_pages.currentPosition());
    if (view)
        m_lists->recordTitle(address, view->LocationName());
    m_pages.showProgress(0, 1);
    // A changed address is one of the changes the journal rewrites for.
    m_journal->pagesChanged();
}

void AddressServices::Loadhist(const QString &path)
{
    m_lists->Loadhist(path);
}

void AddressServices::Savehist(const QString &path)
{
    m_lists->Savehist(path);
}

void AddressServices::ReadLastVisit(const QString &path)
{
    m_lastVisit->ReadLastVisit(path);
    m_lastVisit->ReadTitles(LastVisitList::titlesPath(path));
    m_lastVisitRead = true;
    // Once the journal runs, its file holds this run's pages, so a later call keeps the previous
    // run's list as it was.
    if (!m_journal->running())
        m_previousRun = m_journal->readPrevious();
}

void AddressServices::SaveLastVisit(const QString &path)
{
    // Until the last visit has been read, the file is left as it is rather than replaced.
    if (m_lastVisitRead) {
        const QStringList addresses = pageAddresses();
        LastVisitList::SaveLastVisit(path, addresses);
        QStringList titles;
        for (int position = 1; position <= m_pages.count(); ++position) {
            const BrowserView *view = m_pages.viewAt(position);
            // A page not yet loaded gives its deferred title, and titles line up with the
            // addresses by tab position.
            titles << (!view ? QString()
                       : view->loadDeferred() ? view->deferredTitle() : view->LocationName());
        }
        LastVisitList::SaveTitles(LastVisitList::titlesPath(path), addresses, titles);
    }
    // The journal ends in either case, and its removed file marks this run as ended normally.
    m_journal->end();
}

QStringList AddressServices::pageAddresses() const
{
    QStringList addresses;
    for (int position = 1; position <= m_pages.count(); ++position) {
        const BrowserView *view = m_pages.viewAt(position);
        addresses << (view ? view->keptAddress() : QString());
    }
    return addresses;
}

QString AddressServices::crashRecoveryQuestion(int language, int pageCount)
{
    const QString product = VersionInfo::productName();
    // Only English distinguishes one page from many. For example, with 3 pages the question ends
    // "Reopen the 3 pages that were open then?". Any other language gets the Chinese text with the
    // count.
    if (language == Language::English) {
        return product + QStringLiteral(" did not end normally last time. Reopen the ") +
               (pageCount == 1 ? QStringLiteral("page that was")
                               : QString::number(pageCount) + QStringLiteral(" pages that were")) +
               QStringLiteral(" open then?");
    }
    return product + QStringLiteral(" 上次没有正常退出。要重新打开当时打开的 ") +
           QString::number(pageCount) + QStringLiteral(" 个网页吗？");
}

void AddressServices::startJournal()
{
    if (!m_journal->running())
        m_journal->start();
}

void AddressServices::offerCrashRecovery(int language)
{
    startJournal();
    // The stored list is emptied, so the offer is made at most once.
    const QStringList pages = std::exchange(m_previousRun, {});
    if (pages.isEmpty()
        || !m_prompter.askYesNo(crashRecoveryQuestion(language, int(pages.size()))))
        return;
    const BrowserView *current = m_pages.currentView();
    // Only a current page showing "about:blank" (in any case) takes the first address, and every
    // later address opens a new page.
    bool replaceCurrent = current
                          && current->LocationURL().compare(QLatin1String("about:blank"),
                                                            Qt::CaseInsensitive) == 0;
    for (const QString &address : pages) {
        m_pages.gotopage(replaceCurrent ? PageSet::CurrentPage : PageSet::NewPage, address);
        replaceCurrent = false;
    }
}

AddressServices::ClearOutcome AddressServices::clearAddressRecords()
{
    if (!m_prompter.askYesNo(QStringLiteral("确实要清空网址栏地址记录吗？")))
        return ClearOutcome::Declined;
    const bool removed = m_lists->clearRecords();
    m_navigator->clearBarText();
    // The outcome reports whether clearRecords removed the history file.
    return removed ? ClearOutcome::HistoryFileRemoved : ClearOutcome::Cleared;
}
