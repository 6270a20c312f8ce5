#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class TransPath;

// A small timeline of one route drawn to scale: one bar per leg from its departure to its arrival, one
// line per leg, coloured by the leg's kind. Legs without valid times get no bar.
// User-interface thread only.
class RouteTimeline : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        int kind = 0;
        double start = 0.0; // days, as CvOldDateTime values
        double end = 0.0;
    };

    explicit RouteTimeline(QWidget* parent = nullptr);

    void SetRoute(const TransPath* route);
    const std::vector<Bar>& Bars() const { return m_bars; }
    // The colour of a leg kind (quick, transfers, train, bus).
    static QColor KindColour(int kind);
    // The horizontal span of a bar inside `width` pixels, from the earliest start to the latest end.
    std::pair<int, int> BarSpan(const Bar& bar, int width) const;

    QSize sizeHint() const override { return {260, 90}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Bar> m_bars;
    double m_first = 0.0;
    double m_last = 0.0;
};
