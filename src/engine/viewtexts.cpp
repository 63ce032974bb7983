/*
 * Holds the fixed captions of a page's view in English and Chinese and builds the longer sentences
 * of its prompts. Short captions sit in one table looked up by id. Sentences are switches or
 * templates whose placeholders QString::arg fills with the site, scheme, realm, host, reason or
 * address. Every string is chosen by Language::pick from the language number the caller passes, so
 * one call serves either language. The results become the titles and texts of the prompt structs,
 * which the dialogs show as plain text.
 */
#include "engine/viewtexts.h"

#include "base/language.h"

namespace ViewTexts {
namespace {

// One caption in both languages. The pointers name string literals, which last for the whole run.
struct Row
{
    Text id;
    const char *english;
    const char *chinese;
};

// Row order has no meaning because lookup matches on id, and a Text value with no row reads as
// empty. An "&" before a letter marks the keyboard mnemonic in Qt captions; "&User name:"
// underlines U and focuses the edit it labels.
const Row Rows[] = {
    {Text::SignInTitle, "Sign In", "登录"},
    {Text::UserName, "&User name:", "用户名(&U)："},
    {Text::Password, "&Password:", "密码(&P)："},
    {Text::SignIn, "Sign In", "登录"},
    {Text::Cancel, "Cancel", "取消"},
    {Text::Ok, "OK", "确定"},
    {Text::CertificateTitle, "Certificate Problem", "证书错误"},
    {Text::GoBack, "Go Back", "返回"},
    {Text::ContinueThisRun, "Continue (until the program closes)", "继续访问（本次运行有效）"},
    {Text::PermissionTitle, "Permission Request", "权限请求"},
    {Text::Allow, "Allow", "允许"},
    {Text::Deny, "Deny", "拒绝"},
    {Text::FullScreenNotice, "Press Esc to leave full screen", "按 Esc 键退出全屏"},
    {Text::ExternalProgramTitle, "Open a Program", "打开外部程序"},
    {Text::OpenProgram, "Open", "打开"},
    {Text::DoNotOpen, "Do Not Open", "不打开"},
};

} // namespace

QString text(Text id, int language)
{
    // A linear scan of the sixteen rows; the first row whose id matches wins.
    for (const Row &row : Rows) {
        if (row.id == id)
            return Language::pick(language, row.english, row.chinese);
    }
    // Reached only for an id with no row.
    return {};
}

QString externalProgramText(int language, const QString &site, const QString &scheme)
{
    // One multi-argument arg call fills %1 and %2 in a single pass, so a percent marker inside the
    // site or scheme is not substituted again. For site "a.com" and scheme "tel", the English
    // reads: The site a.com wants to open a program on this computer for a "tel:" link.
    return Language::pick(language,
                          "The site %1 wants to open a program on this computer for a \"%2:\" "
                          "link.\nOpen it?",
                          "网站 %1 要求用本机的程序打开“%2:”链接。\n是否打开？")
        .arg(site, scheme);
}

QString signInText(int language, const QString &site, const QString &realm, bool proxy)
{
    QString text
        = proxy ? Language::pick(language, "The proxy server %1 asks for a user name and password.",
                                 "代理服务器 %1 要求输入用户名和密码。")
                : Language::pick(language, "The site %1 asks for a user name and password.",
                                 "网站 %1 要求输入用户名和密码。");
    // The site is filled in before the realm is appended, so a "%1" inside the server's realm is
    // left as it stands.
    text = text.arg(site);
    // The realm goes on its own line only when the server sent one.
    if (!realm.isEmpty())
        text += QLatin1Char('\n')
                + Language::pick(language, "It says: %1", "该网站提示：%1").arg(realm);
    return text;
}

QString certificateReason(int language, CertificateProblem problem)
{
    switch (problem) {
    case CertificateProblem::NameMismatch:
        return Language::pick(language, "the certificate was issued to a different site",
                              "证书上的名称与该网站不符");
    case CertificateProblem::Expired:
        return Language::pick(language, "the certificate has expired or is not valid yet",
                              "证书已过期或尚未生效");
    case CertificateProblem::Untrusted:
        return Language::pick(language, "the certificate was not issued by a trusted authority",
                              "证书不是由受信任的机构颁发的");
    case CertificateProblem::Revoked:
        return Language::pick(language, "the certificate has been revoked", "证书已被吊销");
    case CertificateProblem::Invalid:
        return Language::pick(language, "the certificate is invalid", "证书无效");
    case CertificateProblem::Weak:
        return Language::pick(language, "the certificate uses weak security",
                              "证书使用的安全算法太弱");
    case CertificateProblem::Other:
        // Other leaves the switch for the generic sentence below, which also covers any value
        // outside the enum.
        break;
    }
    return Language::pick(language, "the connection is not secure", "连接不安全");
}

QString certificateText(int language, const QString &host, const QString &reason,
                        const QString &address, bool overridable)
{
    QString text
        = Language::pick(language, "The security certificate of %1 has a problem: %2.\nAddress: %3",
                         "网站 %1 的安全证书有问题：%2。\n地址：%3")
              .arg(host, reason, address);
    // A blank line separates the facts from the sentence about what continuing means.
    text += QStringLiteral("\n\n");
    // The overridable flag picks between the risk warning and the statement that only going back
    // is possible.
    text += overridable
                ? Language::pick(language,
                                 "If you continue, others may be able to read or change what you "
                                 "send to this site.",
                                 "如果继续访问，他人可能看到或篡改您发送给该网站的信息。")
                : Language::pick(language, "This problem cannot be overridden.",
                                 "此错误无法忽略。");
    return text;
}

QString permissionText(int language, const QString &site, SitePermissions::Feature feature)
{
    using Feature = SitePermissions::Feature;
    QString what;
    // Every Feature value has a case, so what is never left empty for an enumerator.
    switch (feature) {
    case Feature::Camera:
        what = Language::pick(language, "to use your camera", "使用您的摄像头");
        break;
    case Feature::Microphone:
        what = Language::pick(language, "to use your microphone", "使用您的麦克风");
        break;
    case Feature::CameraAndMicrophone:
        what = Language::pick(language, "to use your camera and microphone",
                              "使用您的摄像头和麦克风");
        break;
    case Feature::Location:
        what = Language::pick(language, "to know your location", "获取您的位置");
        break;
    case Feature::Notifications:
        what = Language::pick(language, "to show notifications", "显示通知");
        break;
    case Feature::ScreenSharing:
        what = Language::pick(language, "to share your screen", "共享您的屏幕");
        break;
    case Feature::ScreenSharingWithSound:
        what = Language::pick(language, "to share your screen and its sound", "共享您的屏幕和声音");
        break;
    case Feature::Unlisted:
        what = Language::pick(language, "a special permission", "一项特殊权限");
        break;
    }
    return Language::pick(
               language,
               "The site %1 asks %2. Allow it?\n\nYou will not be asked again for this site "
               "until the program closes.",
               "网站 %1 请求%2。是否允许？\n\n在本次运行期间不会再就此询问该网站。")
        .arg(site, what);
}

QString scriptTitle(int language, const QString &site)
{
    return Language::pick(language, "Message from %1", "来自 %1 的消息").arg(site);
}

QString fileChoiceTitle(int language, FileChoiceMode mode)
{
    switch (mode) {
    case FileChoiceMode::Open:
        // Open and OpenMultiple differ only in the English wording; their Chinese strings are the
        // same.
        return Language::pick(language, "Choose File", "选择文件");
    case FileChoiceMode::OpenMultiple:
        return Language::pick(language, "Choose Files", "选择文件");
    case FileChoiceMode::Folder:
        return Language::pick(language, "Choose Folder", "选择文件夹");
    case FileChoiceMode::Save:
        return Language::pick(language, "Save File", "保存文件");
    }
    // A mode outside the enum gives an empty title.
    return {};
}

QString menuCaption(int language, PageMenuItem item)
{
    switch (item) {
    case PageMenuItem::OpenLinkInNewPage:
        return Language::pick(language, "Open Link in &New Page", "在新页面中打开链接(&N)");
    case PageMenuItem::SendMail:
        return Language::pick(language, "Send &Mail", "发送邮件(&M)");
    case PageMenuItem::CopyLink:
        return Language::pick(language, "Copy &Link Address", "复制链接地址(&L)");
    case PageMenuItem::SaveImage:
        return Language::pick(language, "&Save Image As...", "图片另存为(&S)...");
    case PageMenuItem::Cut:
        return Language::pick(language, "Cu&t", "剪切(&T)");
    case PageMenuItem::Copy:
        return Language::pick(language, "&Copy", "复制(&C)");
    case PageMenuItem::Paste:
        return Language::pick(language, "&Paste", "粘贴(&P)");
    case PageMenuItem::Back:
        return Language::pick(language, "&Back", "后退(&B)");
    case PageMenuItem::Forward:
        return Language::pick(language, "&Forward", "前进(&F)");
    case PageMenuItem::Reload:
        return Language::pick(language, "&Reload", "刷新(&R)");
    // A separator has no caption, so it falls through to the empty string.
    case PageMenuItem::Separator:
        break;
    }
    return {};
}

} // namespace ViewTexts
