#include "collecttext.h"

#include "localtext.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far beyond what anyone collects by hand; a bigger file is left as it is.
constexpr qint64 MaxCollectBytes = 32 * 1024 * 1024;

const QString Separator = QStringLiteral("\r\n\r\n");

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

void CollectText::load()
{
    m_text = hint();
    m_changed = false;
    m_writable = true;
    if (!QFileInfo::exists(m_path))
        return;
    QByteArray bytes;
    if (!LocalText::readFile(m_path, MaxCollectBytes, &bytes)) {
        m_writable = false;
        return;
    }
    const QString text = LocalText::decode(bytes);
    if (!text.isEmpty())
        m_text = text;
}

bool CollectText::save()
{
    if (!m_changed)
        return true;
    if (!m_writable)
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(m_text.toUtf8());
    if (!file.commit())
        return false;
    m_changed = false;
    return true;
}

void CollectText::setStringT(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_changed = true;
}

void CollectText::collect(const QString &piece)
{
    setStringT(m_text + Separator + piece);
}
