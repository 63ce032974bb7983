// Renders the program's icon into the PNG sizes of the hicolor icon theme, at build time:
//   rendericons <icon.svg> <output folder> 16 22 24 32 48 64 128 256
// writes <output folder>/<N>x<N>/apps/velaro.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // No window is shown; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: rendericons <icon.svg> <output folder> <size>...\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "rendericons: %s is not a picture\n", qPrintable(args.at(1)));
        return 1;
    }
    for (const QString &word : args.mid(3)) {
        bool ok = false;
        const int size = word.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "rendericons: %s is not a size\n", qPrintable(word));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/velaro.png"))) {
            std::fprintf(stderr, "rendericons: cannot write into %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
