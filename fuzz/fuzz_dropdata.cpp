// What a drop on the drop zone or the main window carries: the input is the dropped plain text;
// when it holds a NUL byte, what comes before the first one is the drop's text/uri-list and what
// follows its plain text. The drop's data is read as the drop zone reads it, then planned for
// both places it can land.
#include "pages/droprules.h"
#include "fuzzinput.h"

#include <QMimeData>

namespace {

const char *const OpenedSchemes[] = {"http://", "https://", "ftp://", "file:///"};

QString describe(const QList<DropAction> &actions)
{
    QStringList out;
    for (const DropAction &action : actions)
        out << QStringLiteral("%1 %2 %3")
                   .arg(action.kind == DropAction::Kind::Open ? "open" : "collect")
                   .arg(action.target)
                   .arg(action.text);
    return out.join('|');
}

void checkPlan(const DropData &data, DropRules::Target target)
{
    const QList<DropAction> actions = DropRules::planDrop(data, target);
    for (const DropAction &action : actions) {
        if (action.kind == DropAction::Kind::Open && action.text.isEmpty())
            fuzzFailure("an empty address opened", describe(actions));
        if (action.kind == DropAction::Kind::Collect && target == DropRules::Target::Window)
            fuzzFailure("the main window collects text", describe(actions));
    }
    if (!data.text)
        return;
    // A file's path is opened as it is; a text trimmed.
    for (const DropAction &action : actions) {
        if (action.text != action.text.trimmed())
            fuzzFailure("an untrimmed text", describe(actions));
    }
    // Text wins over files, and gives one thing to do at most.
    if (actions.size() > 1)
        fuzzFailure("a dropped text does more than one thing", describe(actions));
    if (actions.isEmpty() && target == DropRules::Target::DropZone && !data.text->trimmed().isEmpty())
        fuzzFailure("the drop zone neither opens nor collects a text", *data.text);
    for (const DropAction &action : actions) {
        if (action.kind != DropAction::Kind::Open)
            continue;
        const QString lower = action.text.toLower();
        bool opened = lower.startsWith(QLatin1String("mailto:"));
        for (const char *scheme : OpenedSchemes)
            opened = opened || lower.startsWith(QLatin1String(scheme));
        if (!opened)
            fuzzFailure("a text that is no address opens", action.text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzInput::bytes(data, size);
    QMimeData mime;
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) {
        mime.setData(QStringLiteral("text/uri-list"), bytes.left(nul));
        mime.setData(QStringLiteral("text/plain"), bytes.mid(nul + 1));
    } else {
        mime.setData(QStringLiteral("text/plain"), bytes);
    }

    const DropData drop = DropData::fromMimeData(mime);
    // An address taken from the URLs is one: an empty text would hide the dropped files.
    if (mime.hasUrls() && drop.text && drop.text->isEmpty())
        fuzzFailure("an empty address from the dropped URLs", QString::fromUtf8(bytes.left(nul)));
    checkPlan(drop, DropRules::Target::DropZone);
    checkPlan(drop, DropRules::Target::Window);
    return 0;
}
