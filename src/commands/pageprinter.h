#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class BrowserView;
class QPrinter;
class QWebEngineView;
class QWidget;

// Printing pages: the page setup kept for the run, the print dialog, the preview. The printer is
// made on first use and lives as long as this object, since the engine may still draw into it
// after a page has closed. A page prints one job at a time, and nothing waits for a page that
// closes or whose renderer goes away.
class PagePrinter final : public QObject
{
    Q_OBJECT
public:
    // Set on the engine's view while it prints: the engine draws into the printer from a thread
    // of its own until the job ends, so a view whose page closes meanwhile has to outlive it.
    static constexpr const char *PrintingProperty = "velaroPrinting";

    explicit PagePrinter(QObject *parent = nullptr);
    ~PagePrinter() override;

    // File > 页面设置.
    void pageSetup(QWidget *owner);
    // File > 打印 and the page's own window.print(): the print dialog, then the job.
    void print(BrowserView &view, QWidget *owner);
    // File > 打印预览, drawn at the screen's resolution with the page setup's paper and margins.
    void preview(BrowserView &view, QWidget *owner);

    // Prints the page on printer; done(success) follows once the job has ended. False, and no
    // call of done, when the view cannot print or is printing already. A printer set to a PDF
    // file gets the engine's own PDF, with the printer's page layout and page ranges.
    bool printTo(BrowserView &view, QPrinter *printer, std::function<void(bool)> done = {});
    bool isPrinting(const BrowserView &view) const;

    QPrinter *printer();

signals:
    // A job (also a preview's drawing) has ended; false when it failed or the page went away.
    void printFinished(bool success);

private:
    bool begin(QWebEngineView *view);
    void finish(QWebEngineView *view, bool alive);
    // Waits for the job running on view; false when it failed or the page went.
    bool waitForJob(QWebEngineView *view, QPrinter *target);

    std::unique_ptr<QPrinter> m_printer;
    QSet<QWebEngineView *> m_busy;
};
