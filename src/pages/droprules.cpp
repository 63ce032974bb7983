/*
 * Turns a drop into a list of actions and carries them out on a PageSet. fromMimeData reduces the
 * dragged data to an optional text and local file paths. planDrop decides what each item does
 * without touching any page, and AcceptDrop and OleNav run that plan, opening through gotopage or
 * handing text to a collect callback. Shortcut files are read through readShortcutUrl.
 */
#include "pages/droprules.h"

#include "base/localtext.h"
#include "pages/pageset.h"

#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace {

// A shortcut is a few lines; anything bigger is not one worth reading.
constexpr qint64 MaxShortcutBytes = 1024 * 1024;

} // namespace

DropData DropData::fromMimeData(const QMimeData &mime)
{
    DropData data;
    if (mime.hasUrls()) {
        const QList<QUrl> urls = mime.urls();
        for (const QUrl &url : urls) {
            if (url.isLocalFile())
                data.files << url.toLocalFile();
            else if (!data.text && url.isValid() && !url.isEmpty())
                data.text = url.toString();
        }
    } else if (mime.hasText()) {
        data.text = mime.text();
    }
    return data;
}

namespace DropRules {

QList<DropAction> planDrop(const DropData &data, Target target)
{
    // When there is text the files are never looked at, even if the drop carries both.
    if (data.text) {
        const QString text = data.text->trimmed();
        const QString lower = text.toLower();
        if (lower.startsWith(QLatin1String("mailto:")))
            return {{DropAction::Kind::Open, PageSet::CurrentPage, text}};
        for (const char *scheme : {"http://", "https://", "ftp://", "file:///"}) {
            if (lower.startsWith(QLatin1String(scheme)))
                return {{DropAction::Kind::Open, PageSet::NewPage, text}};
        }
        // On the window, text that is no address yields no action at all.
        if (target == Target::Window)
            return {};
        return {{DropAction::Kind::Collect, 0, text}};
    }

    QList<DropAction> actions;
    for (const QString &path : data.files) {
        const QString name = QFileInfo(path).fileName();
        if (name.isEmpty())
            continue;
        // The extension test ignores case, so "Page.URL" is read as a shortcut.
        if (name.right(4).toLower() == QLatin1String(".url")) {
            const std::optional<QString> address = readShortcutUrl(path);
            // A shortcut that cannot be read, or has no url= line or an empty one, opens nothing,
            // and the other files still open.
            if (address && !address->isEmpty())
                actions.append({DropAction::Kind::Open, PageSet::NewPage, *address});
        } else {
            actions.append({DropAction::Kind::Open, PageSet::NewPage, path});
        }
    }
    return actions;
}

std::optional<QString> readShortcutUrl(const QString &path)
{
    QByteArray bytes;
    if (!LocalText::readFile(path, MaxShortcutBytes, &bytes))
        return std::nullopt;
    // The "\r\n" alternative comes first, so a CR LF pair splits once instead of leaving an extra
    // empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = LocalText::decode(bytes).split(lineEnd);
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.left(4).toLower() == QLatin1String("url="))
            return trimmed.mid(4).trimmed();
    }
    return std::nullopt;
}

void AcceptDrop(const DropData &data, PageSet &pages,
                const std::function<void(const QString &)> &collect)
{
    const QList<DropAction> actions = planDrop(data);
    for (const DropAction &action : actions) {
        if (action.kind == DropAction::Kind::Open) {
            int target = action.target;
            pages.gotopage(target, action.text, {});
        } else if (collect) {
            collect(action.text);
        }
    }
}

void OleNav(const DropData &data, PageSet &pages)
{
    const QList<DropAction> actions = planDrop(data, Target::Window);
    for (const DropAction &action : actions) {
        int target = action.target;
        pages.gotopage(target, action.text, {});
    }
}

} // namespace DropRules
