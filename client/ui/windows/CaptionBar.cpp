/*
 * Paints a fixed-height bar with a vertical grey gradient and the caption in bold white, inset 8
 * pixels. The width follows the layout.
 */
#include "CaptionBar.h"

#include <QLinearGradient>
#include <QPainter>

CaptionBar::CaptionBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont captionFont = font();
    captionFont.setBold(true);
    // Set on the widget font so that fontMetrics() in sizeHint measures the same bold text
    // paintEvent draws.
    setFont(captionFont);
}

void CaptionBar::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

QSize CaptionBar::sizeHint() const {
    // Caption width plus 16 covers the two 8-pixel insets.
    return {fontMetrics().horizontalAdvance(m_caption) + 16, kHeight};
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient background(rect().topLeft(), rect().bottomLeft());
    background.setColorAt(0.0, QColor(96, 96, 96));
    background.setColorAt(1.0, QColor(42, 42, 42));
    painter.fillRect(rect(), background);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}
