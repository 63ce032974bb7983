#include "collecttext.h"

#include "base/localtext.h"
#include "base/storefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far beyond what anyone collects by hand; a bigger file is set aside.
constexpr qint64 MaxCollectBytes = 32 * 1024 * 1024;

const QString Separator = QStringLiteral("\r\n\r\n");

// "coll.unreadable.txt", or "coll.unreadable-2.txt" and on when that exists.
QString asideName(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                         + QStringLiteral(".unreadable");
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = stem + suffix;
    for (int n = 2; QFileInfo::exists(candidate) && n < 1000; ++n)
        candidate = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return candidate;
}

} // namespace

CollectText::CollectText(const QString &filePath)
    : m_path(filePath)
    , m_text(hint())
{
}

QString CollectText::hint()
{
    return QStringLiteral("拖拽文本到这里、按Ctrl+J或拖拽文本到浮动窗进行收集\r\n");
}

QString CollectText::withCrLf(const QString &text)
{
    const qsizetype feeds = text.count(QLatin1Char('\n'));
    const qsizetype returns = text.count(QLatin1Char('\r'));
    // Most texts are in the file's form already: no copy then.
    if (feeds == returns && (feeds == 0 || text.count(Separator.left(2)) == feeds))
        return text;
    QString result = text;
    result.replace(Separator.left(2), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    result.replace(QStringLiteral("\n"), Separator.left(2));
    return result;
}

void CollectText::load()
{
    m_text = hint();
    m_changed = false;
    m_writable = true;
    m_setAside.clear();
    // A pipe or device in the file's place holds nothing to keep: it reads as no file, and the
    // next save puts the file there.
    if (!QFileInfo::exists(m_path) || StoreFile::isNonRegular(m_path))
        return;
    QByteArray bytes;
    if (!LocalText::readFile(m_path, MaxCollectBytes, &bytes)) {
        const QString aside = asideName(m_path);
        m_writable = QFile::copy(m_path, aside);
        if (m_writable)
            m_setAside = aside;
        return;
    }
    const QString text = withCrLf(LocalText::decode(bytes));
    if (!text.isEmpty())
        m_text = text;
}

bool CollectText::save()
{
    if (!m_changed)
        return true;
    if (!m_writable)
        return false;
    // A link in the file's place is replaced, never written through.
    if (!StoreFile::detachLink(m_path))
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(LocalText::encode(m_text));
    if (!file.commit())
        return false;
    m_changed = false;
    return true;
}

void CollectText::setStringT(const QString &text)
{
    const QString normal = withCrLf(text);
    if (normal == m_text)
        return;
    m_text = normal;
    m_changed = true;
}

void CollectText::collect(const QString &piece)
{
    m_text += Separator + withCrLf(piece);
    m_changed = true;
}
