/*
 * Draws a label over a two-colour linear gradient. Each setter stores its value and calls
 * update(), so the next paintEvent redraws with it. SetText also calls updateGeometry(), because
 * sizeHint depends on the text width. ColorAt blends the two colours in code, channel by channel.
 */
#include "CGradientStatic.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

// Delegates so both constructors share the defaults taken from the palette.
CGradientStatic::CGradientStatic(QWidget* parent) : CGradientStatic(QString(), parent) {}

// The defaults are read from the palette once, here; a later palette change does not alter the
// stored colours.
CGradientStatic::CGradientStatic(const QString& text, QWidget* parent)
    : QWidget(parent), m_start(palette().color(QPalette::Button)), m_end(palette().color(QPalette::Button)),
      m_textColor(palette().color(QPalette::WindowText)), m_text(text) {}

void CGradientStatic::SetColors(const QColor& start, const QColor& end) {
    m_start = start;
    m_end = end;
    update();
}

void CGradientStatic::SetStartColor(const QColor& color) {
    SetColors(color, m_end);
}

void CGradientStatic::SetEndColor(const QColor& color) {
    SetColors(m_start, color);
}

void CGradientStatic::SetTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

void CGradientStatic::SetDirection(Direction direction) {
    m_direction = direction;
    update();
}

void CGradientStatic::SetText(const QString& text) {
    m_text = text;
    updateGeometry();
    update();
}

void CGradientStatic::SetAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

QColor CGradientStatic::ColorAt(double fraction) const {
    // Clamping makes fractions outside 0..1 give the start or end colour.
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Each channel is rounded by adding 0.5 before truncation: start red 0, end red 255 and
    // fraction 0.5 give 0 + 127.5 + 0.5 = 128. Alpha is not blended, so the result is opaque.
    auto mix = [f](int a, int b) { return static_cast<int>(a + (b - a) * f + 0.5); };
    return QColor(mix(m_start.red(), m_end.red()), mix(m_start.green(), m_end.green()),
                  mix(m_start.blue(), m_end.blue()));
}

QSize CGradientStatic::sizeHint() const {
    // Text width plus 12 covers the 4-pixel insets of paintEvent on each side with some to spare;
    // height plus 8 pads the line.
    return {fontMetrics().horizontalAdvance(m_text) + 12, fontMetrics().height() + 8};
}

void CGradientStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    // Horizontal runs from top-left to top-right and Vertical from top-left to bottom-left; the
    // end points come from the current rect, so the gradient stretches with the widget.
    QLinearGradient gradient(area.topLeft(), m_direction == Horizontal ? area.topRight() : area.bottomLeft());
    gradient.setColorAt(0.0, m_start);
    gradient.setColorAt(1.0, m_end);
    painter.fillRect(area, gradient);
    painter.setPen(m_textColor);
    // Text is inset 4 pixels left and right and placed by m_alignment inside that rectangle.
    painter.drawText(rect().adjusted(4, 0, -4, 0), int(m_alignment), m_text);
}
