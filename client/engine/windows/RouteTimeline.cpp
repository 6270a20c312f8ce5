#include "RouteTimeline.h"

#include "TransPath.h"

#include <QPainter>

#include <algorithm>

RouteTimeline::RouteTimeline(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RouteTimeline"));
    setMinimumHeight(60);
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

void RouteTimeline::SetRoute(const TransPath* route) {
    m_bars.clear();
    m_first = m_last = 0.0;
    if (route != nullptr) {
        for (const PathLeg& leg : route->Legs()) {
            if (leg.rsptFromTime.GetStatus() != CvOldDateTime::valid ||
                leg.rsptToTime.GetStatus() != CvOldDateTime::valid || leg.rsptFromTime.GetValue() == 0.0) {
                continue;
            }
            Bar bar{leg.Kind(), leg.rsptFromTime.GetValue(),
                    std::max(leg.rsptFromTime.GetValue(), leg.rsptToTime.GetValue())};
            m_first = m_bars.empty() ? bar.start : std::min(m_first, bar.start);
            m_last = m_bars.empty() ? bar.end : std::max(m_last, bar.end);
            m_bars.push_back(bar);
        }
    }
    update();
}

std::pair<int, int> RouteTimeline::BarSpan(const Bar& bar, int width) const {
    const double span = m_last - m_first;
    if (span <= 0.0) {
        return {0, width};
    }
    const int left = static_cast<int>((bar.start - m_first) / span * width);
    const int right = static_cast<int>((bar.end - m_first) / span * width);
    return {left, std::max(right, left + 2)}; // a leg of no length still shows
}

void RouteTimeline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_bars.empty()) {
        return;
    }
    const int margin = 4;
    const int width = std::max(1, this->width() - 2 * margin);
    const int lineHeight = std::max(4, (height() - 2 * margin) / static_cast<int>(m_bars.size()));
    const int barHeight = std::max(3, lineHeight * 2 / 3);
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const auto [left, right] = BarSpan(m_bars[i], width);
        const int top = margin + static_cast<int>(i) * lineHeight + (lineHeight - barHeight) / 2;
        painter.fillRect(QRect(margin + left, top, right - left, barHeight), KindColour(m_bars[i].kind));
    }
}
