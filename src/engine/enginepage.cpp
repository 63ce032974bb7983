/*
 * Routes the engine's requests for a page through its owning view. A navigation first gives mail
 * links and external schemes to the view to hand off, and otherwise asks the view whether it may
 * proceed. Script alerts, confirms and prompts, and file choosers, become ScriptPrompt or
 * FileChoice values titled in the view's language and go to the view's dialogs. When the view has
 * no dialogs, an alert does nothing, confirm and prompt answer false, and the chooser returns no
 * files.
 */
#include "engine/enginepage.h"

#include "engine/pageopening.h"
#include "engine/viewdialogs.h"
#include "engine/viewtexts.h"
#include "engine/webenginebrowserview.h"

#include <optional>

namespace {

// Maps the engine's selection mode onto the dialogs' own; single-file open and any unlisted mode
// become Open.
FileChoiceMode choiceModeOf(QWebEnginePage::FileSelectionMode mode)
{
    switch (mode) {
    case QWebEnginePage::FileSelectOpenMultiple:
        return FileChoiceMode::OpenMultiple;
    case QWebEnginePage::FileSelectUploadFolder:
        return FileChoiceMode::Folder;
    case QWebEnginePage::FileSelectSave:
        return FileChoiceMode::Save;
    default:
        return FileChoiceMode::Open;
    }
}

} // namespace

EnginePage::EnginePage(QWebEngineProfile *profile, WebEngineBrowserView *owner)
    : QWebEnginePage(profile, owner)
    , m_owner(owner)
{
}

QString EnginePage::siteName(const QUrl &url)
{
    const QString host = url.host();
    // An address without a host is named by what is left once user info, path, query and fragment
    // are removed.
    if (host.isEmpty())
        return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                                   QUrl::RemoveFragment);
    // QUrl::port() is -1 when the address names no port, so an explicit port is kept and an
    // address without one shows the bare host.
    return url.port() >= 0 ? host + QLatin1Char(':') + QString::number(url.port()) : host;
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Mail links are handed off before the external-scheme test, which would otherwise count them
    // as well.
    if (m_owner->handOffMail(url))
        return false;
    if (PageOpening::isExternalScheme(url, profile())) {
        // Returning false after the hand-off keeps the engine from trying to load the address
        // itself.
        m_owner->openExternal(url, m_owner->userJustActed());
        return false;
    }
    return m_owner->mayNavigate(url, isMainFrame, WebEngineBrowserView::navigationKind(type));
}

void EnginePage::javaScriptAlert(const QUrl &securityOrigin, const QString &msg)
{
    if (ViewDialogs *dialogs = m_owner->dialogs())
        dialogs->scriptAlert(scriptPrompt(securityOrigin, msg));
}

bool EnginePage::javaScriptConfirm(const QUrl &securityOrigin, const QString &msg)
{
    ViewDialogs *dialogs = m_owner->dialogs();
    return dialogs && dialogs->scriptConfirm(scriptPrompt(securityOrigin, msg));
}

bool EnginePage::javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                                  const QString &defaultValue, QString *result)
{
    ViewDialogs *dialogs = m_owner->dialogs();
    if (!dialogs)
        return false;
    const std::optional<QString> answer =
        dialogs->scriptPrompt(scriptPrompt(securityOrigin, msg, defaultValue));
    // A cancelled prompt leaves *result unchanged, and a null result is tolerated; only the
    // presence of an answer is reported.
    if (answer && result)
        *result = *answer;
    return answer.has_value();
}

QStringList EnginePage::chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                                    const QStringList &acceptedMimeTypes)
{
    ViewDialogs *dialogs = m_owner->dialogs();
    if (!dialogs)
        return {};
    FileChoice choice;
    choice.mode = choiceModeOf(mode);
    choice.oldFiles = oldFiles;
    choice.acceptedTypes = acceptedMimeTypes;
    choice.title = ViewTexts::fileChoiceTitle(m_owner->language(), choice.mode);
    return dialogs->chooseFiles(choice);
}

ScriptPrompt EnginePage::scriptPrompt(const QUrl &origin, const QString &message,
                                      const QString &defaultValue) const
{
    ScriptPrompt prompt;
    prompt.site = siteName(origin);
    prompt.message = message;
    prompt.defaultValue = defaultValue;
    prompt.title = ViewTexts::scriptTitle(m_owner->language(), prompt.site);
    return prompt;
}
