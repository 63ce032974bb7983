#pragma once

#include "engine/pagemenuplan.h"
#include "engine/sitepermissions.h"
#include "engine/viewdialogs.h"

#include <QString>

// The texts a page's view shows its user, in the interface language (0 English, 1 Chinese; any
// other value reads as Chinese, the default).
namespace ViewTexts {

enum class Text {
    SignInTitle,
    UserName,
    Password,
    SignIn,
    Cancel,
    Ok,
    CertificateTitle,
    GoBack,
    ContinueThisRun,
    PermissionTitle,
    Allow,
    Deny,
    FullScreenNotice,
    ExternalProgramTitle,
    OpenProgram,
    DoNotOpen,
};

QString text(Text id, int language);

QString signInText(int language, const QString &site, const QString &realm, bool proxy);
QString certificateReason(int language, CertificateProblem problem);
QString certificateText(int language, const QString &host, const QString &reason,
                        const QString &address, bool overridable);
QString permissionText(int language, const QString &site, SitePermissions::Feature feature);
QString scriptTitle(int language, const QString &site);
// The question before a link of a page starts a desktop program for its scheme.
QString externalProgramText(int language, const QString &site, const QString &scheme);
QString fileChoiceTitle(int language, FileChoiceMode mode);
QString menuCaption(int language, PageMenuItem item);

} // namespace ViewTexts
