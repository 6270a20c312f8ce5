/*
 * A frameless modal dialog that shows a spinning picture and a progress bar, both driven by
 * timers. Progress is counted in the LoadingTicks object shared by all popups. showEvent makes the
 * first advance at once and starts the tick timer only when that advance did not close the popup.
 * Each timeout advances again until the shared count has passed kLastTick; the dialog then accepts
 * itself on the next event-loop turn. A popup shown after an earlier one used up the count
 * therefore closes without ticking.
 */
#include "VCPopLoading.h"

#include "ShellIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Dots running round a circle while the data loads.
class LoadingPicture : public QWidget {
public:
    explicit LoadingPicture(QWidget* parent) : QWidget(parent) {
        setFixedSize(64, 64);
        // The timer is a child of the widget, so it ends with it. At 90 ms per step, a lap of 12
        // dots takes about 1.08 s.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % kDots;
            update();
        });
        timer->start(90);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 64-pixel application image is rendered again on every paint and drawn scaled into
        // the centred 32×32 square.
        p.drawImage(QRectF(16, 16, 32, 32), ShellIcons::AppImage(64));
        p.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < kDots; ++i) {
            // The dot at m_step has age 0 and full opacity. Each step older loses 0.12, down to
            // the 0.15 floor from age 8 (1 − 8×0.12 = 0.04).
            const int age = (m_step - i + kDots) % kDots;
            QColor colour(0x1f, 0x3b, 0x73);
            colour.setAlphaF(std::max(0.15, 1.0 - age * 0.12));
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.save();
            p.rotate(360.0 * i / kDots);
            // Each dot is 27 pixels above the centre, rotated by 30° per index.
            p.drawEllipse(QPointF(0, -27), 3.2, 3.2);
            p.restore();
        }
    }

private:
    static constexpr int kDots = 12;
    int m_step = 0;
};

} // namespace

VCPopLoading::VCPopLoading(LoadingTicks& ticks, int tickMs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ticks(ticks), m_bar(new QProgressBar(this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("VCPopLoading"));
    setModal(true);
    // This attribute lets the style sheet's background and border be painted on the dialog.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#VCPopLoading { background: white; border: 1px solid #1f3b73; }"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 18, 14);
    layout->setSpacing(14);
    layout->addWidget(new LoadingPicture(this));
    auto* right = new QVBoxLayout;
    right->addStretch(1);
    m_bar->setRange(0, 100);
    // The bar starts at 10 until showEvent's first advance sets it to 25.
    m_bar->setValue(10);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(16);
    right->addWidget(m_bar);
    right->addStretch(1);
    layout->addLayout(right, 1);
    setFixedSize(340, 92);

    m_timer->setInterval(tickMs);
    connect(m_timer, &QTimer::timeout, this, &VCPopLoading::Advance);
}

void VCPopLoading::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Advance()) {
        m_timer->start();
    }
}

bool VCPopLoading::Advance() {
    if (m_ticks.count > kLastTick) {
        m_timer->stop();
        // Closing from inside showEvent would come before exec() has started its loop.
        QTimer::singleShot(0, this, [this] { accept(); });
        return false;
    }
    ++m_ticks.count;
    // A quarter of the bar per tick, full at the fourth.
    m_bar->setValue(std::min(100, m_ticks.count * 100 / kLastTick));
    return true;
}
