/*
 * Starts the browser. It answers the help and version options before any QApplication exists,
 * registers the explorer bars' URL schemes, creates and configures the application, and passes the
 * remaining words to Application::run, joined as a single address.
 */
#include "bars/barscheme.h"
#include "bars/historyscheme.h"
#include "shell/application.h"
#include "base/versioninfo.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

void printHelp()
{
    std::printf("Usage: velaro [ADDRESS]\n"
                "A tabbed web browser. Opens ADDRESS (a web address or a file path) in a page;\n"
                "when Velaro is already running, the address opens in the running window.\n\n"
                "  -h, --help     show this help and exit\n"
                "  -v, --version  show the version and exit\n");
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window system is needed.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        // Options count only before a "--". For example, with "velaro -- -h" the text "-h" reaches
        // run as an address.
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            printHelp();
            return 0;
        }
        if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v")) {
            // Prints the product name, version text and comments on one line, separated by spaces.
            const QByteArray text = (VersionInfo::productName() + QLatin1Char(' ')
                                     + VersionInfo::VersionText() + QLatin1Char(' ')
                                     + VersionInfo::comments()).toUtf8();
            std::printf("%s\n", text.constData());
            return 0;
        }
    }

    // The engine learns the explorer bars' schemes before it starts.
    registerHistoryScheme();
    registerBarScheme();
    // Qt requires this attribute to be set before the QApplication is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velaro"));
    QApplication::setApplicationVersion(VersionInfo::VersionText());
    // The window hides to the tray when closed; only the exit sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // The first argument is the program's own path and is dropped.
    QStringList words = QApplication::arguments().mid(1);
    if (!words.isEmpty() && words.first() == QLatin1String("--"))
        words.removeFirst();

    Application velaro;
    // Words are joined with spaces, so an address the shell split into several words reaches run
    // as one.
    return velaro.run(words.join(QLatin1Char(' ')));
}
