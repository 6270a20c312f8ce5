// Parcelo, the desktop ordering client: Parcelo [--db <location>] [--quick-server <address[:port]>].
#include "CParceloApp.h"
#include "KoreanFont.h"
#include "PopupPlacement.h"
#include "ShellIcons.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char** argv) {
    // The application object has to exist before the icon, the font and the command-line parser
    // below can be used.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parcelo"));
    QApplication::setOrganizationName(QString::fromLatin1(ProfileSettings::kOrganisation));
    QApplication::setApplicationVersion(QStringLiteral(PARCELO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("parcelo"));
    QApplication::setWindowIcon(ShellIcons::AppIcon());
    // The frame hides into the tray and dialogs come and go: only closing the frame ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyKoreanFont(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Parcelo, the ordering client of the courier service."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption db(
        QStringLiteral("db"),
        QStringLiteral("The service database: sqlite:<folder> or postgresql://user:password@"
                       "host:port/dbname. Else PARCELO_DB, else the configuration file, "
                       "else the embedded demo database."),
        QStringLiteral("location"));
    parser.addOption(db);
    const QCommandLineOption quickServer(
        QStringLiteral("quick-server"),
        QStringLiteral(
            "The dispatch server, address[:port] (port 5001 when left out). Else the [QuickServer] "
            "address of the configuration file, else none: ordering works without the link."),
        QStringLiteral("address"));
    parser.addOption(quickServer);
    // process() prints the help or the version, or reports an unknown option, and then ends the
    // program itself.
    parser.process(app);

    // The database location is an empty string when --db is absent, and the dispatch target stays
    // empty unless --quick-server was given.
    ParceloOptions options{parser.value(db), std::nullopt};
    if (parser.isSet(quickServer)) {
        AppConfig::QuickServerTarget target;
        std::string error;
        if (!AppConfig::ParseQuickServer(parser.value(quickServer).toStdString(), target, error)) {
            std::fprintf(stderr, "Parcelo: --quick-server %s: %s\n", qPrintable(parser.value(quickServer)),
                         error.c_str());
            // A malformed dispatch address ends the program with code 2 before any window opens.
            return 2;
        }
        options.quickServer = target;
    }

    // Pop-up windows open on the screen of the window they belong to.
    PopupPlacement placement;
    // The filter is declared before parcelo, so it is destroyed after it and already sees every
    // window the client creates.
    app.installEventFilter(&placement);

    CParceloApp parcelo(std::move(options));
    if (!parcelo.InitInstance()) {
        // When start-up fails, the event loop never runs and the client's own exit code is
        // returned.
        return parcelo.ExitCode();
    }
    QApplication::exec();
    // The event loop's return value is ignored; ExitInstance supplies the process's exit code.
    return parcelo.ExitInstance();
}
