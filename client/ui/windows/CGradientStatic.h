#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A label on a colour gradient: from the start colour to the end colour (both the button-face colour
// by default) across or down the label, with its text drawn over it in the text colour (the window
// text colour by default). User-interface thread only.
class CGradientStatic : public QWidget {
    Q_OBJECT
public:
    enum Direction { Horizontal, Vertical };

    explicit CGradientStatic(QWidget* parent = nullptr);
    explicit CGradientStatic(const QString& text, QWidget* parent = nullptr);

    void SetColors(const QColor& start, const QColor& end);
    void SetStartColor(const QColor& color);
    void SetEndColor(const QColor& color);
    void SetTextColor(const QColor& color);
    void SetDirection(Direction direction);
    void SetText(const QString& text);
    void SetAlignment(Qt::Alignment alignment);

    QColor GetStartColor() const { return m_start; }
    QColor GetEndColor() const { return m_end; }
    QColor GetTextColor() const { return m_textColor; }
    Direction GetDirection() const { return m_direction; }
    QString GetText() const { return m_text; }

    // The colour of the gradient at `fraction` (0 at the start, 1 at the end).
    QColor ColorAt(double fraction) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_start;
    QColor m_end;
    QColor m_textColor;
    Direction m_direction = Horizontal;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
