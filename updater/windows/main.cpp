/*
 * Sets up the Qt application, puts a named font family first in the application font's fallback
 * list, and returns the exit code of the updater's run.
 */
#include "CParceloUpdaterApp.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ParceloUpdater"));
    QFont font = QApplication::font();
    QStringList families = font.families();
    families.prepend(QStringLiteral("NanumGothic"));
    font.setFamilies(families);
    QApplication::setFont(font);
    CParceloUpdaterApp updater;
    return updater.Run();
}
