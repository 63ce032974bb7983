// Printing a long page: File > 打印预览 and printing to a PDF file, on a generated local page of
// many printed pages. Reports how long the preview takes to show every page, the memory of the
// whole process tree (this program and the engine's helpers) before the preview, while it is
// open and after it has closed, and the time and size of printing to a file.
// Checked: the preview shows every page, and the file is a PDF with every page, its text kept as
// text (fonts, not page pictures).
// Aims: the preview within 5 s; at most 500 MiB more while it is open; back within 100 MiB of
// where it started once it has closed; the file within 10 s and under 1 MiB.
// Usage: printbench [--pages N] [--quick]   (quick: two pages)
#include "benchmode.h"
#include "benchprocess.h"

#include "commands/pageprinter.h"
#include "pages/browserview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int LoadTimeoutMs = 60000;
constexpr int PrintTimeoutMs = 300000;
// Time for the engine to settle after a load or a closed dialog before memory is read.
constexpr int SettleMs = 2000;

constexpr double PreviewAimSeconds = 5.0;
constexpr double PreviewAimExtraMiB = 500.0;
constexpr double AfterAimExtraMiB = 100.0;
constexpr double FileAimSeconds = 10.0;
constexpr qint64 FileAimBytes = 1024 * 1024;

// A documentation page of `pages` printed pages: each section starts a page and fills most of it
// with headings, text, a list and a code block.
QByteArray longPage(int pages)
{
    QByteArray html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Manual</title>"
                      "<style>body{font-family:sans-serif;font-size:12pt}"
                      "section+section{break-before:page}pre{background:#eee}</style></head><body>";
    const QByteArray sentence = "The option changes how the program keeps its pages, and the "
                                "next start reads what this one stored. ";
    for (int page = 1; page <= pages; ++page) {
        html += "<section><h1>Chapter " + QByteArray::number(page) + "</h1>";
        for (int paragraph = 0; paragraph < 5; ++paragraph) {
            html += "<h2>Section " + QByteArray::number(page) + '.'
                    + QByteArray::number(paragraph + 1) + "</h2><p>" + sentence.repeated(4)
                    + "</p>";
        }
        html += "<ul><li>first item</li><li>second item</li></ul>"
                "<pre>velaro --help\nvelaro https://example.org/</pre></section>";
    }
    return html + "</body></html>";
}

// The smallest browser view the printer needs: an engine view to print.
class PrintedView final : public BrowserView
{
public:
    explicit PrintedView(QWebEngineView *view)
        : m_view(view)
    {
    }
    void Navigate(const QString &url, const QByteArray &) override { m_view->load(QUrl(url)); }
    void GoHome() override {}
    void GoBack() override {}
    void GoForward() override {}
    void Stop() override {}
    void Refresh() override {}
    QString LocationURL() const override { return m_view->url().toString(); }
    QString LocationName() const override { return m_view->title(); }
    bool Busy() const override { return false; }
    QWidget *widget() const override { return m_view; }
    QByteArray historyState() const override { return {}; }
    bool restoreHistory(const QByteArray &) override { return false; }

private:
    QWebEngineView *m_view;
};

double treeMiB(int *outside = nullptr)
{
    const TreeMemory memory = treeMemory(QCoreApplication::applicationPid());
    if (outside)
        *outside = memory.outsideEngineUsers;
    return memory.pssMiB;
}

void settle()
{
    QElapsedTimer clock;
    clock.start();
    waitUntil([&clock] { return clock.elapsed() >= SettleMs; }, SettleMs + 1000);
}

} // namespace

int main(int argc, char *argv[])
{
    // The engine runs in this process, and its sandbox refuses to start as root.
    if (geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox").trimmed());
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption pagesOption(QStringLiteral("pages"),
                                         QStringLiteral("Printed pages of the page."),
                                         QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption quickOption(QStringLiteral("quick"), QStringLiteral("Two pages."));
    parser.addOption(pagesOption);
    parser.addOption(quickOption);
    parser.process(app);
    Bench::Verdict verdict(parser.isSet(quickOption));
    const int pages = verdict.quick() ? 2 : qMax(1, parser.value(pagesOption).toInt());

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("manual.html")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(longPage(pages)) < 0) {
        std::fprintf(stderr, "cannot write the page\n");
        return 1;
    }
    file.close();

    QWebEngineProfile profile;
    QWidget window;
    window.resize(1000, 800);
    auto *engine = new QWebEngineView(&profile, &window);
    engine->resize(window.size());
    window.show();
    PrintedView view(engine);
    bool loaded = false;
    bool loadedOk = false;
    QObject::connect(engine, &QWebEngineView::loadFinished, [&](bool ok) {
        loaded = true;
        loadedOk = ok;
    });
    view.Navigate(QUrl::fromLocalFile(file.fileName()).toString(), {});
    if (!waitUntil([&] { return loaded; }, LoadTimeoutMs) || !verdict.check(loadedOk, "page loaded"))
        return 1;
    settle();

    PagePrinter printer;
    int outside = 0;
    const double before = treeMiB(&outside);

    // The preview: timed until it has drawn every page, read while open, then closed.
    QElapsedTimer clock;
    double previewSeconds = -1;
    double during = 0;
    int shownPages = -1;
    QObject::connect(&printer, &PagePrinter::printFinished, &app, [&](bool) {
        if (previewSeconds >= 0)
            return;
        previewSeconds = clock.elapsed() / 1000.0;
        // Its pages are laid out once the dialog has taken the drawing.
        QTimer::singleShot(0, &app, [&] {
            auto *dialog = window.findChild<QPrintPreviewDialog *>();
            if (auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr)
                shownPages = preview->pageCount();
            settle();
            during = std::max(during, treeMiB());
            if (dialog)
                dialog->reject();
        });
    });
    // A preview that never draws is closed, and counts as nothing measured.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &app, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    guard.start(PrintTimeoutMs);
    clock.start();
    printer.preview(view, &window);
    guard.stop();
    settle();
    const double after = treeMiB();

    const bool previewed = verdict.check(previewSeconds >= 0, "the preview drew the page");
    verdict.check(shownPages == pages, QStringLiteral("the preview shows %1 pages, not %2")
                                           .arg(pages)
                                           .arg(shownPages));

    // Printing to a file.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    const QString pdfPath = dir.filePath(QStringLiteral("manual.pdf"));
    pdf.setOutputFileName(pdfPath);
    bool printed = false;
    bool printedOk = false;
    clock.restart();
    const bool started = printer.printTo(view, &pdf, [&](bool success) {
        printed = true;
        printedOk = success;
    });
    waitUntil([&] { return printed; }, PrintTimeoutMs);
    const double fileSeconds = clock.elapsed() / 1000.0;
    QFile written(pdfPath);
    QByteArray bytes;
    if (written.open(QIODevice::ReadOnly))
        bytes = written.readAll();
    const bool filed = verdict.check(started && printed && printedOk && bytes.startsWith("%PDF"),
                                     "the page printed to a PDF file");
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    const int filePages = int(QString::fromLatin1(bytes).count(pageObject));
    verdict.check(!filed || filePages == pages,
                  QStringLiteral("the file holds %1 pages, not %2").arg(filePages).arg(pages));
    verdict.check(!filed || bytes.contains("/Font"), "the file keeps the text as text");

    std::printf("page: %d printed pages; outside processes sharing the engine: %d\n", pages,
                outside);
    if (previewed) {
        std::printf("preview shown in %.2f s (aim %.0f s): %s\n", previewSeconds,
                    PreviewAimSeconds, verdict.aim(previewSeconds <= PreviewAimSeconds));
        std::printf("memory: %.0f MiB before, %.0f MiB open (+%.0f, aim +%.0f): %s\n", before,
                    during, during - before, PreviewAimExtraMiB,
                    verdict.aim(during - before <= PreviewAimExtraMiB));
        std::printf("memory after closing: %.0f MiB (+%.0f, aim +%.0f): %s\n", after,
                    after - before, AfterAimExtraMiB,
                    verdict.aim(after - before <= AfterAimExtraMiB));
    }
    if (filed) {
        std::printf("PDF file in %.2f s (aim %.0f s): %s\n", fileSeconds, FileAimSeconds,
                    verdict.aim(fileSeconds <= FileAimSeconds));
        std::printf("PDF file of %lld KiB (aim %lld KiB): %s\n", qint64(bytes.size()) / 1024,
                    FileAimBytes / 1024, verdict.aim(bytes.size() <= FileAimBytes));
    }
    return verdict.exitCode();
}
