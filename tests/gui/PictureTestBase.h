#pragma once

#include "GuiTestBase.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

// Base fixture of the programs that take pictures of windows for a person to look at: each test is
// skipped unless PARCELO_SCREENSHOT_DIR names a folder, and Save() writes <name>.png there.
class PictureTestBase : public GuiTestBase {
protected:
    void SetUp() override {
        folder = qEnvironmentVariable("PARCELO_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            GTEST_SKIP() << "PARCELO_SCREENSHOT_DIR is not set";
        }
        QDir().mkpath(folder);
    }

    // Shows the window when it is not yet shown, lets it settle and writes its picture.
    void Save(QWidget* widget, const QString& name) {
        if (!widget->isVisible()) {
            ShowActive(widget);
        }
        QTest::qWait(150);
        Flush();
        EXPECT_TRUE(Picture(widget).save(QDir(folder).filePath(name + QStringLiteral(".png"))))
            << name.toStdString();
    }

    // Offscreen windows have no frame: a dialog gets a plain title bar with its title, as on a desktop.
    static QImage Picture(QWidget* widget) {
        const QPixmap content = widget->grab();
        if (!qobject_cast<QDialog*>(widget)) {
            return content.toImage();
        }
        constexpr int kBar = 26;
        QImage image(content.width() + 2, content.height() + kBar + 1, QImage::Format_RGB32);
        image.fill(QColor(0x4a, 0x4a, 0x4a));
        QPainter painter(&image);
        painter.fillRect(1, 1, content.width(), kBar - 1, QColor(0x33, 0x33, 0x33));
        QFont font = widget->font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(10, 1, content.width() - 20, kBar - 1), Qt::AlignLeft | Qt::AlignVCenter,
                         widget->windowTitle());
        painter.drawPixmap(1, kBar, content);
        return image;
    }

    QString folder;
};
