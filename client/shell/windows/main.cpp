// Parcelo, the desktop ordering client: Parcelo [--db <location>].
#include "CParceloApp.h"
#include "KoreanFont.h"
#include "ShellIcons.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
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
    parser.process(app);

    CParceloApp parcelo(ParceloOptions{parser.value(db)});
    if (!parcelo.InitInstance()) {
        return parcelo.ExitCode();
    }
    QApplication::exec();
    return parcelo.ExitInstance();
}
