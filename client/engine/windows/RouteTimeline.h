#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class CarTypeTable;
class PathLeg;
class TransPath;

// A small timeline of one route drawn to scale: one bar per leg from its departure to its arrival, one
// line per leg, coloured by the leg's kind, with the leg's mode before it and its times at its ends. An
// hour axis runs above the bars; midnight is drawn as a stronger line with the new date. Resting the
// pointer on a bar tells the leg, its centres, times and fares. Legs without valid times get no bar.
// User-interface thread only.
class RouteTimeline : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        int kind = 0;
        double start = 0.0; // days, as CvOldDateTime values
        double end = 0.0;
        QString mode;      // "퀵(바이크)", "KTX", "BUS", "환승"
        QString startText; // "09:00"
        QString endText;
        QString toolTip;
    };
    struct Tick {
        double at = 0.0; // days, on an hour
        QString label;   // "09시", or the date "12-08" at midnight
        bool dayChange = false;
    };

    explicit RouteTimeline(QWidget* parent = nullptr);

    void SetRoute(const TransPath* route, const CarTypeTable& carTypes);
    void Clear();
    const std::vector<Bar>& Bars() const { return m_bars; }
    // The hour marks between the earliest departure and the latest arrival, spaced so that their
    // labels do not crowd; every midnight in between is one of them.
    const std::vector<Tick>& Ticks() const { return m_ticks; }
    // The colour of a leg kind (quick, transfers, train, bus).
    static QColor KindColour(int kind);
    // The horizontal span of a bar inside `width` pixels, from the earliest start to the latest end.
    std::pair<int, int> BarSpan(const Bar& bar, int width) const;
    // Where bar `index` is drawn, and the tool tip of the bar under `pos` (empty off the bars).
    QRect BarRect(size_t index) const;
    QString ToolTipAt(const QPoint& pos) const;

    // "퀵(바이크)", "KTX", "BUS" or "환승" for a leg.
    static QString LegMode(const PathLeg& leg, const CarTypeTable& carTypes);
    // The name of a leg's end: a centre's name, or the neighbourhood of a customer's address.
    static QString PointName(const PathLeg& leg, bool to);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Plot {
        int labelWidth; // the mode column on the left
        int left;       // the time axis
        int width;
        int axisHeight;
        int lineHeight;
    };
    Plot Layout() const;
    void MakeTicks();

    std::vector<Bar> m_bars;
    std::vector<Tick> m_ticks;
    double m_first = 0.0;
    double m_last = 0.0;
};
