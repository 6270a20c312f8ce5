/*
 * Draws a route as one bar per timed leg on a shared time scale. SetRoute builds the bars and the
 * overall range m_first to m_last, and MakeTicks then derives the hour marks from that range.
 * Painting, BarRect and tool-tip lookup each recompute the same Layout from the current font and
 * width, so bars, labels and hit-testing stay aligned after a resize. Clear empties everything and
 * asks for a new size and a repaint.
 */
#include "RouteTimeline.h"

#include "CodeTables.h"
#include "FormatMoney.h"
#include "TimeFormats.h"
#include "TransPath.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 4;
constexpr int kGap = 4; // between a bar's end and its time

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Whole hours, as CvOldDateTime values, rounded up.
double NextHour(double day) {
    // The epsilon keeps a time already on the hour from moving up by float error: 0.375 (9:00)
    // gives ceil(9 − 1e-9) = 9, so 9:00, while 0.38 gives ceil(9.12) = 10, so 10:00.
    return std::ceil(day * 24.0 - 1e-9) / 24.0;
}
} // namespace

RouteTimeline::RouteTimeline(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RouteTimeline"));
    setMouseTracking(true);
}

QColor RouteTimeline::KindColour(int kind) {
    switch (kind) {
    case LegQuick:
        return QColor(0x2e, 0x86, 0xde);
    case LegTrain:
        return QColor(0xd3, 0x54, 0x00);
    case LegBus:
        return QColor(0x27, 0xae, 0x60);
    default:
        return QColor(0x95, 0xa5, 0xa6); // transfers between centres
    }
}

QString RouteTimeline::LegMode(const PathLeg& leg, const CarTypeTable& carTypes) {
    switch (leg.Kind()) {
    case LegQuick:
        return QStringLiteral("퀵(%1)").arg(Text(carTypes.NameOf(leg.vehicleType)));
    case LegTrain:
        return QStringLiteral("KTX");
    case LegBus:
        return QStringLiteral("BUS");
    default:
        return QStringLiteral("환승");
    }
}

QString RouteTimeline::PointName(const PathLeg& leg, bool to) {
    const PathPoint& p = to ? leg.to : leg.from;
    // Centres are named as they are; a customer's end prefers its neighbourhood name and falls
    // back to the point's name when that is empty.
    if (!p.IsCustomer()) {
        return Text(p.name);
    }
    return Text(p.dongName.empty() ? p.name : p.dongName);
}

void RouteTimeline::Clear() {
    m_bars.clear();
    m_ticks.clear();
    m_first = m_last = 0.0;
    // The size hint depends on the bar count, so the layout is told of the change as well as the
    // repaint.
    updateGeometry();
    update();
}

void RouteTimeline::SetRoute(const TransPath* route, const CarTypeTable& carTypes) {
    Clear();
    if (route == nullptr) {
        return;
    }
    for (const PathLeg& leg : route->Legs()) {
        // A leg is skipped when either time is invalid or its departure is the zero date, so it
        // gets no bar and no part in the range.
        if (leg.rsptFromTime.GetStatus() != CvOldDateTime::valid ||
            leg.rsptToTime.GetStatus() != CvOldDateTime::valid || leg.rsptFromTime.GetValue() == 0.0) {
            continue;
        }
        Bar bar;
        bar.kind = leg.Kind();
        bar.start = leg.rsptFromTime.GetValue();
        // An arrival before the departure is clamped to it, giving a zero-length bar instead of a
        // negative one.
        bar.end = std::max(bar.start, leg.rsptToTime.GetValue());
        bar.mode = LegMode(leg, carTypes);
        bar.startText = Text(TimeFormats::HourMinute(leg.rsptFromTime));
        bar.endText = Text(TimeFormats::HourMinute(leg.rsptToTime));
        bar.toolTip =
            QStringLiteral("%1  %2 → %3\n%4 → %5\n기본 %6원, 할증 %7원, 할인 %8원")
                .arg(bar.mode, PointName(leg, false), PointName(leg, true),
                     Text(TimeFormats::DateAndTime(leg.rsptFromTime)),
                     Text(TimeFormats::DateAndTime(leg.rsptToTime)), Text(FormatMoney(int64_t{leg.baseCost})),
                     Text(FormatMoney(int64_t{leg.goodExtraCost} + leg.nightExtraCost)),
                     Text(FormatMoney(int64_t{leg.discountTotal})));
        // The first kept bar sets the range outright; later bars only widen it.
        m_first = m_bars.empty() ? bar.start : std::min(m_first, bar.start);
        m_last = m_bars.empty() ? bar.end : std::max(m_last, bar.end);
        m_bars.push_back(std::move(bar));
    }
    // Ticks depend on the final range, so they are made after all bars.
    MakeTicks();
    updateGeometry();
    update();
}

void RouteTimeline::MakeTicks() {
    m_ticks.clear();
    if (m_bars.empty()) {
        return;
    }
    const double hours = (m_last - m_first) * 24.0;
    int step = 1;
    // Takes the smallest step giving at most twelve labels: 19.2 hours gives 19.2/1 > 12 and
    // 19.2/2 = 9.6, so every second hour; past 144 hours the step stays 12.
    for (const int s : {1, 2, 3, 6, 12}) {
        step = s;
        if (hours / s <= 12.0) {
            break;
        }
    }
    // Walks every whole hour from the first one at or after m_first up to m_last; midnight is kept
    // whatever the step.
    for (double at = NextHour(m_first); at <= m_last + 1e-9; at += 1.0 / 24.0) {
        const CvOldDateTime time(at);
        // An accumulated sum can land just before the hour, e.g. 08:59:59, which counts as 9 here;
        // a result of 24 counts as midnight.
        const int hour = time.GetHour() + (time.GetMinute() >= 30 ? 1 : 0); // against rounding drift
        if (hour % 24 == 0) {
            // Rounding to the nearest whole day gives the new day's date even when `at` falls
            // slightly short of midnight.
            const CvOldDateTime midnight(std::round(at));
            m_ticks.push_back({at,
                               QStringLiteral("%1-%2")
                                   .arg(midnight.GetMonth(), 2, 10, QLatin1Char('0'))
                                   .arg(midnight.GetDay(), 2, 10, QLatin1Char('0')),
                               true});
        } else if (hour % step == 0) {
            m_ticks.push_back({at, QStringLiteral("%1시").arg(hour, 2, 10, QLatin1Char('0')), false});
        }
    }
}

std::pair<int, int> RouteTimeline::BarSpan(const Bar& bar, int width) const {
    const double span = m_last - m_first;
    // With no span, e.g. a single zero-length bar, every bar fills the full width.
    if (span <= 0.0) {
        return {0, width};
    }
    // Offsets are proportional to the range: with a span of 0.5 days and a width of 400, a start
    // 0.125 days in lands at 100.
    const int left = static_cast<int>((bar.start - m_first) / span * width);
    const int right = static_cast<int>((bar.end - m_first) / span * width);
    return {left, std::max(right, left + 2)}; // a leg of no length still shows
}

RouteTimeline::Plot RouteTimeline::Layout() const {
    const QFontMetrics fm = fontMetrics();
    Plot plot{};
    for (const Bar& bar : m_bars) {
        plot.labelWidth = std::max(plot.labelWidth, fm.horizontalAdvance(bar.mode));
    }
    plot.labelWidth += 2 * kMargin;
    // Room for an "00:00" time on each side of the plot, plus the gap to the bar.
    const int timeWidth = fm.horizontalAdvance(QStringLiteral("00:00")) + kGap + kMargin;
    plot.left = plot.labelWidth + timeWidth;
    // At least one pixel, so the proportions stay defined in a very narrow widget.
    plot.width = std::max(1, width() - plot.left - timeWidth);
    plot.axisHeight = fm.height() + 6;
    plot.lineHeight = fm.height() + 6;
    return plot;
}

QRect RouteTimeline::BarRect(size_t index) const {
    if (index >= m_bars.size()) {
        return {};
    }
    const Plot plot = Layout();
    const auto [left, right] = BarSpan(m_bars[index], plot.width);
    // Line `index` lies below the axis, and the bar is inset three pixels at the top and bottom of
    // its line.
    const int top = plot.axisHeight + static_cast<int>(index) * plot.lineHeight + 3;
    return QRect(plot.left + left, top, right - left, plot.lineHeight - 6);
}

QString RouteTimeline::ToolTipAt(const QPoint& pos) const {
    const Plot plot = Layout();
    for (size_t i = 0; i < m_bars.size(); ++i) {
        // The whole line across the widget counts, not just the bar, so the pointer over the mode
        // or the times also shows the tip.
        const QRect line(0, BarRect(i).top() - 3, width(), plot.lineHeight);
        if (line.contains(pos)) {
            return m_bars[i].toolTip;
        }
    }
    return {};
}

QSize RouteTimeline::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // Room for at least three lines plus one for the axis.
    const int lines = std::max<int>(3, static_cast<int>(m_bars.size()));
    return {480, (fm.height() + 6) * (lines + 1) + kMargin};
}

QSize RouteTimeline::minimumSizeHint() const {
    return {240, sizeHint().height()};
}

bool RouteTimeline::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            // Off the lines, any tip still shown is hidden and the event ignored; either way the
            // event is reported as handled.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void RouteTimeline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_bars.empty()) {
        return;
    }
    const Plot plot = Layout();
    const QFontMetrics fm = fontMetrics();
    const int bottom = plot.axisHeight + static_cast<int>(m_bars.size()) * plot.lineHeight;
    const QColor grid = palette().color(QPalette::Mid);

    // The hour axis: a mark and its label per tick, midnight stronger and with the new date.
    const double span = m_last - m_first;
    for (const Tick& tick : m_ticks) {
        // Ticks use the same proportion as BarSpan, so the marks line up with the bar ends.
        const int x =
            plot.left + (span > 0.0 ? static_cast<int>((tick.at - m_first) / span * plot.width) : 0);
        painter.setPen(QPen(tick.dayChange ? QColor(0xc0, 0x39, 0x2b) : grid, tick.dayChange ? 2 : 1,
                            tick.dayChange ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(x, plot.axisHeight - 2, x, bottom);
        QFont font = painter.font();
        font.setBold(tick.dayChange);
        painter.setFont(font);
        painter.setPen(tick.dayChange ? QColor(0xc0, 0x39, 0x2b) : palette().color(QPalette::Text));
        const int w = fm.horizontalAdvance(tick.label) + 4;
        painter.drawText(QRect(x - w / 2, 0, w, plot.axisHeight - 2), Qt::AlignCenter, tick.label);
    }
    // The last midnight tick may leave bold on, so it is turned off before the bars.
    QFont plain = painter.font();
    plain.setBold(false);
    painter.setFont(plain);

    for (size_t i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars[i];
        const QRect r = BarRect(i);
        const QRect line(0, r.top() - 3, width(), plot.lineHeight);
        painter.fillRect(r, KindColour(bar.kind));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(kMargin, line.top(), plot.labelWidth - kMargin, line.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.mode);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // The start time is right-aligned to end kGap pixels before the bar; the end time starts
        // kGap after it.
        painter.drawText(QRect(0, line.top(), r.left() - kGap, line.height()),
                         Qt::AlignRight | Qt::AlignVCenter, bar.startText);
        painter.drawText(QRect(r.right() + kGap, line.top(), width(), line.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.endText);
    }
}
