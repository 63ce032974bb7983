#include "commands/webenginepageengine.h"

#include "pages/browserview.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <utility>

namespace {

// A page's texts are kept to this many characters; the dialog shows less.
constexpr qsizetype MaxFactLength = 2048;

QString fact(const QVariantMap &facts, const char *key)
{
    return facts.value(QLatin1String(key)).toString().left(MaxFactLength);
}

// The one listener of a page's find results. It hands a result to the search asked for last
// only: the engine answers a search that a newer one cut short at once, with nothing found,
// and that answer must not be taken for the newer search's.
class FindAnswers final : public QObject
{
    Q_OBJECT
public:
    static FindAnswers *of(QWebEnginePage *page)
    {
        if (auto *answers = page->findChild<FindAnswers *>(QString(), Qt::FindDirectChildrenOnly))
            return answers;
        return new FindAnswers(page);
    }

    void find(QWebEnginePage *page, const QString &text, QWebEnginePage::FindFlags flags,
              PageEngine::Found found)
    {
        m_pending = {};
        page->findText(text, flags);
        if (!text.isEmpty())
            m_pending = std::move(found);
    }

private:
    explicit FindAnswers(QWebEnginePage *page)
        : QObject(page)
    {
        // The callback's result is not filled in by every engine version; the signal's is.
        connect(page, &QWebEnginePage::findTextFinished, this,
                [this](const QWebEngineFindTextResult &result) {
                    PageEngine::Found found = std::exchange(m_pending, {});
                    if (found)
                        found(result.numberOfMatches() > 0 ? result.activeMatch() : 0,
                              result.numberOfMatches());
                });
    }

    PageEngine::Found m_pending;
};

} // namespace

QWebEngineView *WebEnginePageEngine::engineView(const BrowserView &view)
{
    return qobject_cast<QWebEngineView *>(view.widget());
}

bool WebEnginePageEngine::edit(BrowserView &view, EditCommand command)
{
    QWebEngineView *engine = engineView(view);
    if (!engine)
        return false;
    switch (command) {
    case EditCommand::Cut:
        engine->page()->triggerAction(QWebEnginePage::Cut);
        break;
    case EditCommand::Copy:
        engine->page()->triggerAction(QWebEnginePage::Copy);
        break;
    case EditCommand::Paste:
        engine->page()->triggerAction(QWebEnginePage::Paste);
        break;
    case EditCommand::SelectAll:
        engine->page()->triggerAction(QWebEnginePage::SelectAll);
        break;
    }
    return true;
}

QString WebEnginePageEngine::selectedText(const BrowserView &view) const
{
    QWebEngineView *engine = engineView(view);
    return engine ? engine->page()->selectedText() : QString();
}

bool WebEnginePageEngine::save(BrowserView &view, const QString &path, SaveFormat format)
{
    QWebEngineView *engine = engineView(view);
    if (!engine || path.isEmpty())
        return false;
    QWebEngineDownloadRequest::SavePageFormat engineFormat =
        QWebEngineDownloadRequest::CompleteHtmlSaveFormat;
    if (format == SaveFormat::HtmlOnly)
        engineFormat = QWebEngineDownloadRequest::SingleHtmlSaveFormat;
    else if (format == SaveFormat::SingleFile)
        engineFormat = QWebEngineDownloadRequest::MimeHtmlSaveFormat;
    engine->page()->save(path, engineFormat);
    return true;
}

bool WebEnginePageEngine::find(BrowserView &view, const QString &text, bool backward, Found found)
{
    QWebEngineView *engine = engineView(view);
    if (!engine)
        return false;
    FindAnswers::of(engine->page())
        ->find(engine->page(), text,
               backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags(),
               std::move(found));
    return true;
}

bool WebEnginePageEngine::readFacts(BrowserView &view, FactsReady ready)
{
    QWebEngineView *engine = engineView(view);
    if (!engine)
        return false;
    // The application's own world shares the document but not the page's scripts, so the page
    // neither sees this script nor replaces the properties it reads.
    static const QString script = QStringLiteral(
        "(function () { var d = document; return { title: String(d.title), "
        "contentType: String(d.contentType), characterSet: String(d.characterSet), "
        "lastModified: String(d.lastModified), referrer: String(d.referrer), "
        "links: d.links.length, images: d.images.length }; })()");
    engine->page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld,
        [ready = std::move(ready)](const QVariant &result) {
            if (!ready || result.typeId() != QMetaType::QVariantMap)
                return;
            const QVariantMap facts = result.toMap();
            PageFacts read;
            read.title = fact(facts, "title");
            read.contentType = fact(facts, "contentType");
            read.characterSet = fact(facts, "characterSet");
            read.lastModified = fact(facts, "lastModified");
            read.referrer = fact(facts, "referrer");
            bool ok = false;
            const int links = facts.value(QStringLiteral("links")).toInt(&ok);
            read.links = ok ? links : -1;
            const int images = facts.value(QStringLiteral("images")).toInt(&ok);
            read.images = ok ? images : -1;
            ready(read);
        });
    return true;
}

#include "webenginepageengine.moc"
