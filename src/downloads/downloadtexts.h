#pragma once

#include <QString>

// The texts of downloads and the downloads window, in the interface language (0 English,
// 1 Chinese; any other value reads as Chinese, the default).
namespace DownloadTexts {

enum class Text {
    SaveTitle,
    DownloadsTitle,
    Open,
    ShowInFolder,
    Cancel,
    Downloading,
    Completed,
    Cancelled,
    ProgramNotOpened,
};

QString text(Text id, int language);
QString failedText(int language, const QString &reason);

// "0 B", "1023 B", "1.5 KB", "10.0 MB" ... (binary units); empty for a negative count.
QString size(qint64 bytes);
// "1.5 MB / 10.0 MB", or the received size alone when the total is unknown (not positive).
QString progress(qint64 received, qint64 total);
// "120.0 KB/s".
QString speed(qint64 bytesPerSecond);

} // namespace DownloadTexts
