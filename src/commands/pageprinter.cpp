#include "commands/pageprinter.h"

#include "commands/webenginepageengine.h"
#include "pages/browserview.h"

#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEngineView>

PagePrinter::PagePrinter(QObject *parent)
    : QObject(parent)
{
}

PagePrinter::~PagePrinter() = default;

QPrinter *PagePrinter::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

bool PagePrinter::isPrinting(const BrowserView &view) const
{
    QWebEngineView *engine = WebEnginePageEngine::engineView(view);
    return engine && m_busy.contains(engine);
}

void PagePrinter::pageSetup(QWidget *owner)
{
    QPageSetupDialog dialog(printer(), owner);
    dialog.exec();
}

bool PagePrinter::begin(QWebEngineView *view)
{
    if (!view || m_busy.contains(view))
        return false;
    m_busy.insert(view);
    view->setProperty(PrintingProperty, true);
    return true;
}

void PagePrinter::finish(QWebEngineView *view, bool alive)
{
    m_busy.remove(view);
    if (alive)
        view->setProperty(PrintingProperty, false);
}

bool PagePrinter::printTo(BrowserView &view, QPrinter *target, std::function<void(bool)> done)
{
    QWebEngineView *engine = WebEnginePageEngine::engineView(view);
    if (!target || !begin(engine))
        return false;
    // The job ends with its result, with the page, or with its renderer; whichever comes first.
    auto finished = std::make_shared<bool>(false);
    auto end = [this, engine, finished, done = std::move(done)](bool success, bool alive) {
        if (*finished)
            return;
        *finished = true;
        finish(engine, alive);
        if (done)
            done(success);
        emit printFinished(success);
    };
    connect(engine, &QWebEngineView::printFinished, this,
            [end](bool success) { end(success, true); }, Qt::SingleShotConnection);
    connect(engine, &QObject::destroyed, this, [end] { end(false, false); },
            Qt::SingleShotConnection);
    connect(engine, &QWebEngineView::renderProcessTerminated, this, [end] { end(false, true); },
            Qt::SingleShotConnection);
    // A file is written by the engine itself: text stays text, and no page is drawn as a picture.
    if (target->outputFormat() == QPrinter::PdfFormat && !target->outputFileName().isEmpty()) {
        connect(engine, &QWebEngineView::pdfPrintingFinished, this,
                [end](const QString &, bool success) { end(success, true); },
                Qt::SingleShotConnection);
        engine->printToPdf(target->outputFileName(), target->pageLayout(), target->pageRanges());
        return true;
    }
    engine->print(target);
    return true;
}

void PagePrinter::print(BrowserView &view, QWidget *owner)
{
    QPointer<QWebEngineView> engine = WebEnginePageEngine::engineView(view);
    if (!engine || m_busy.contains(engine))
        return;
    QPrintDialog dialog(printer(), owner);
    // The page may close while the dialog is open.
    QPointer<BrowserView> guard(&view);
    if (dialog.exec() != QDialog::Accepted || !guard || !engine)
        return;
    printTo(view, printer());
}

bool PagePrinter::waitForJob(QWebEngineView *view, QPrinter *target)
{
    QPointer<QWebEngineView> guard(view);
    bool success = false;
    bool ended = false;
    QEventLoop loop;
    auto end = [&](bool result) {
        success = result;
        ended = true;
        loop.quit();
    };
    QMetaObject::Connection a = connect(view, &QWebEngineView::printFinished, &loop, end);
    QMetaObject::Connection b =
        connect(view, &QObject::destroyed, &loop, [&] { end(false); });
    QMetaObject::Connection c = connect(view, &QWebEngineView::renderProcessTerminated, &loop,
                                        [&] { end(false); });
    view->print(target);
    if (!ended)
        loop.exec();
    if (guard) {
        disconnect(a);
        disconnect(b);
        disconnect(c);
    }
    emit printFinished(success);
    return success;
}

void PagePrinter::preview(BrowserView &view, QWidget *owner)
{
    QWebEngineView *raw = WebEnginePageEngine::engineView(view);
    QPointer<QWebEngineView> engine = raw;
    if (!begin(raw))
        return;
    // The engine draws each page as a picture at the printer's resolution; at the screen's, ten
    // pages take a few seconds and some tens of megabytes instead of a minute and gigabytes.
    QPrinter shown(QPrinter::ScreenResolution);
    shown.setPageLayout(printer()->pageLayout());
    QPrintPreviewDialog dialog(&shown, owner);
    // The preview asks for the pages again when its settings change; a page that closed gives
    // an empty preview and the dialog stays usable.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [this, engine](QPrinter *target) {
                if (!engine)
                    return;
                // The preview's own Print button sends the pages to the real printer: that
                // copy is drawn at the printer's full resolution, only the preview at the
                // screen's.
                if (target->paintEngine() && target->paintEngine()->type() != QPaintEngine::Picture)
                    target->setResolution(printer()->resolution());
                waitForJob(engine, target);
            });
    // A page that closes while its preview is drawn ends the wait, but the preview stays open:
    // the engine may still be drawing into the preview's printer, which goes with the dialog.
    dialog.exec();
    finish(raw, engine != nullptr);
}
