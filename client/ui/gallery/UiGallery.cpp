#include "GalleryWindow.h"
#include "KoreanFont.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ui-gallery"));
    QApplication::setApplicationDisplayName(QStringLiteral("Parcelo UI gallery"));
    ApplyKoreanFont(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the shared user-interface components."));
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Write a picture of the gallery to <file.png> and exit."),
                                  QStringLiteral("file.png"));
    parser.addOption(screenshot);
    // process() itself handles --help and exits there, and it stops with an error on an unknown
    // option.
    parser.process(app);

    GalleryWindow window;
    window.show();
    if (!parser.isSet(screenshot)) {
        return app.exec();
    }
    // Let the window lay itself out and paint once before taking the picture.
    int result = 1;
    // The lambda captures window, parser and result by reference; app.exec() below runs it before
    // main returns, and result stays 1 if it never runs.
    QTimer::singleShot(100, &app, [&] {
        const QImage picture = window.Snapshot();
        const QString file = parser.value(screenshot);
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "ui-gallery: cannot write %s\n", qPrintable(file));
            result = 1;
        } else {
            result = 0;
        }
        app.quit();
    });
    app.exec();
    return result;
}
