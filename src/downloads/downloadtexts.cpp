/*
 * Looks up the fixed downloads captions by id in a table of English and Chinese pairs, and formats
 * byte counts for display. size is the base of the other formatters: progress joins two sizes, and
 * speed appends a per-second suffix after clamping a negative rate to zero.
 */
#include "downloads/downloadtexts.h"

#include "base/language.h"

#include <iterator>

namespace DownloadTexts {
namespace {

// One caption in both languages; text() scans Rows for the entry whose id matches.
struct Row
{
    Text id;
    const char *english;
    const char *chinese;
};

const Row Rows[] = {
    {Text::SaveTitle, "Save As", "另存为"},
    {Text::DownloadsTitle, "Downloads", "下载"},
    {Text::Open, "Open", "打开"},
    {Text::ShowInFolder, "Show in Folder", "打开所在文件夹"},
    {Text::Cancel, "Cancel", "取消"},
    {Text::Downloading, "Downloading", "正在下载"},
    {Text::Completed, "Completed", "已完成"},
    {Text::Cancelled, "Cancelled", "已取消"},
    {Text::ProgramNotOpened,
     "Programs are not started from the downloads window; use Show in Folder.",
     "下载窗口不直接运行程序文件，请用“打开所在文件夹”。"},
};

} // namespace

QString text(Text id, int language)
{
    // Linear scan of the nine rows; an id missing from the table gives an empty string.
    for (const Row &row : Rows) {
        if (row.id == id)
            return Language::pick(language, row.english, row.chinese);
    }
    return {};
}

QString failedText(int language, const QString &reason)
{
    // With no reason the caption stands alone, so no dangling colon is shown.
    if (reason.isEmpty())
        return Language::pick(language, "Failed", "失败");
    return Language::pick(language, "Failed: %1", "失败：%1").arg(reason);
}

QString size(qint64 bytes)
{
    if (bytes < 0)
        return {};
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    static const char *const Units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024;
    // unit indexes Units; the loop stops at TB, so larger counts show as thousands of TB. E.g.
    // 1536 bytes gives 1.5, below the threshold, so "1.5 KB"; 1048570 bytes gives 1023.99 KB,
    // which moves up to "1.0 MB".
    int unit = 0;
    // 1023.96 KB would show as "1024.0 KB": it moves up a unit instead.
    while (value >= 1023.95 && unit + 1 < int(std::size(Units))) {
        value /= 1024;
        ++unit;
    }
    return QString::number(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(Units[unit]);
}

QString progress(qint64 received, qint64 total)
{
    // An unknown total, zero or negative, shows the received size alone.
    if (total <= 0)
        return size(received);
    return size(received) + QStringLiteral(" / ") + size(total);
}

QString speed(qint64 bytesPerSecond)
{
    // Clamping to 0 means this never returns the empty string that size gives for a negative
    // count.
    return size(qMax<qint64>(bytesPerSecond, 0)) + QStringLiteral("/s");
}

} // namespace DownloadTexts
