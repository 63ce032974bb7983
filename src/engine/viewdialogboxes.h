#pragma once

#include "engine/viewdialogs.h"

#include <functional>

// The questions of the pages as modal dialogs over the active window. Every text a page or a
// site supplies is shown as plain text, never as markup.
class ViewDialogBoxes final : public ViewDialogs
{
public:
    explicit ViewDialogBoxes(std::function<int()> language)
        : m_language(std::move(language))
    {
    }

    std::optional<Credentials> askCredentials(const AuthPrompt &prompt) override;
    bool askCertificate(const CertificatePrompt &prompt) override;
    bool askPermission(const PermissionPrompt &prompt) override;
    bool askExternalProgram(const ExternalProgramPrompt &prompt) override;
    void scriptAlert(const ScriptPrompt &prompt) override;
    bool scriptConfirm(const ScriptPrompt &prompt) override;
    std::optional<QString> scriptPrompt(const ScriptPrompt &prompt) override;
    QStringList chooseFiles(const FileChoice &choice) override;
    QString chooseSavePath(const QString &title, const QString &proposedPath) override;

private:
    int language() const { return m_language ? m_language() : 1; }

    std::function<int()> m_language;
};
