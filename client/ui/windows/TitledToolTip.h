#pragma once

#include <QString>

class QWidget;

// Tooltips shown as a bold title, then the text, for any window: the window sets them once and Qt shows
// them when the pointer rests on the control. The title and text are kept on the widget too.
// User-interface thread only.
namespace TitledToolTip {
void Set(QWidget* widget, const QString& title, const QString& text);
QString TitleOf(const QWidget* widget);
QString TextOf(const QWidget* widget);
} // namespace TitledToolTip
