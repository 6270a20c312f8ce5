// Writes the application icon as PNG files for the desktop menu: IconWriter <folder>.
#include "ShellIcons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: IconWriter <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString name = folder.filePath(QStringLiteral("parcelo-%1.png").arg(size));
        if (!ShellIcons::AppImage(size).save(name, "PNG")) {
            std::fprintf(stderr, "IconWriter: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
