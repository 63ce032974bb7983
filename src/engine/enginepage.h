#pragma once

#include <QWebEnginePage>

class WebEngineBrowserView;
struct ScriptPrompt;

// The engine page of a WebEngineBrowserView: its navigations go to the view to be decided, mail
// and desktop-program links are handed off, and script dialogs and file choosers are asked
// through the view's dialogs.
class EnginePage final : public QWebEnginePage
{
public:
    EnginePage(QWebEngineProfile *profile, WebEngineBrowserView *owner);

    // How a page names a site to its user: host, and the port when it is not the scheme's own.
    static QString siteName(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;

private:
    ScriptPrompt scriptPrompt(const QUrl &origin, const QString &message,
                              const QString &defaultValue = {}) const;

    WebEngineBrowserView *m_owner;
};
