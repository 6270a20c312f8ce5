#pragma once

#include <QIcon>
#include <QImage>

// The program's pictures, drawn in code so that they stay sharp at any size and need no image plug-in:
// the application icon (window, tray, desktop menu) and the 32×32 icons of the menu items.
// User-interface thread only (QIcon/QPixmap); the QImage functions work on any thread.
namespace ShellIcons {

QImage AppImage(int size);
QIcon AppIcon();
QIcon TrayIcon();
// The icon of a menu command (9 to 15; 0 to 2 stand for 9 to 11).
QImage MenuImage(int command, int size = 32);
QIcon MenuIcon(int command);

} // namespace ShellIcons
