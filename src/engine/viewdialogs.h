#pragma once

#include "downloads/savepathchooser.h"
#include "engine/sitepermissions.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a page may make the program ask its user: sign-in, certificate warnings, site permissions,
// the page's script dialogs, file choosers and where to save a download. Each question carries
// its texts, already in the interface language, and the facts they name. The program answers
// with real dialogs; tests answer from a script.

struct Credentials
{
    QString user;
    QString password;
};

struct AuthPrompt
{
    QString site;  // host and port of the site or proxy asking
    QString realm; // the site's own words, shown as plain text
    bool proxy = false;
    QString title;
    QString text;
};

enum class CertificateProblem { NameMismatch, Expired, Untrusted, Revoked, Invalid, Weak, Other };

struct CertificatePrompt
{
    QString host;
    QString reason;
    QString address;
    bool overridable = false; // false: the user can only go back
    QString title;
    QString text;
};

struct PermissionPrompt
{
    QString site;
    SitePermissions::Feature feature = SitePermissions::Feature::Unlisted;
    QString title;
    QString text;
};

// A link of a page whose scheme only a desktop program handles.
struct ExternalProgramPrompt
{
    QString site;   // host and port of the page
    QString scheme; // without the colon
    QString title;
    QString text;
};

struct ScriptPrompt
{
    QString site;
    QString message; // the page's words, shown as plain text
    QString defaultValue;
    QString title;
};

enum class FileChoiceMode { Open, OpenMultiple, Folder, Save };

struct FileChoice
{
    FileChoiceMode mode = FileChoiceMode::Open;
    QStringList oldFiles;
    QStringList acceptedTypes; // MIME types and extensions from the page's input element
    QString title;
};

// Where to save a download is asked through SavePathChooser::chooseSavePath.
class ViewDialogs : public SavePathChooser
{
public:
    virtual ~ViewDialogs() = default;

    // Empty when the user cancels.
    virtual std::optional<Credentials> askCredentials(const AuthPrompt &prompt) = 0;
    // True when the user goes on to the site despite the problem; false goes back.
    virtual bool askCertificate(const CertificatePrompt &prompt) = 0;
    virtual bool askPermission(const PermissionPrompt &prompt) = 0;
    // True when the desktop's program may open the link; No is the default answer.
    virtual bool askExternalProgram(const ExternalProgramPrompt &prompt) = 0;
    virtual void scriptAlert(const ScriptPrompt &prompt) = 0;
    virtual bool scriptConfirm(const ScriptPrompt &prompt) = 0;
    // Empty when the user cancels.
    virtual std::optional<QString> scriptPrompt(const ScriptPrompt &prompt) = 0;
    // The chosen files or folder; empty when the user cancels.
    virtual QStringList chooseFiles(const FileChoice &choice) = 0;
};
