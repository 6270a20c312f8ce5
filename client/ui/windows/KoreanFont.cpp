/*
 * Builds the application font from the desktop font, preferring the Nanum families, at a fixed
 * 9-point size, and installs it as the application default.
 */
#include "KoreanFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

QFont KoreanFont() {
    QFont font = QApplication::font();
    const QStringList installed = QFontDatabase::families();
    // When Nanum is installed it alone replaces the desktop families; otherwise it follows them as
    // a fallback.
    if (installed.contains(QStringLiteral("NanumGothic"))) {
        font.setFamilies({QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic")});
    } else {
        QStringList families = font.families();
        families << QStringLiteral("NanumGothic") << QStringLiteral("NanumBarunGothic");
        font.setFamilies(families);
    }
    font.setPointSize(9);
    return font;
}

void ApplyKoreanFont(QApplication& app) {
    app.setFont(KoreanFont());
}
