#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

// The tick count shared by every loading popup of one run. It starts at 0 and is never reset, so only
// the first popup runs its full course; later ones close at once.
// User-interface thread only.
struct LoadingTicks {
    int count = 0;
};

// The loading popup: a progress bar and a moving picture, advanced by a one-second timer. It closes
// itself after its fifth tick; it does not wait for anything.
// User-interface thread only.
class VCPopLoading : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLastTick = 4;

    explicit VCPopLoading(LoadingTicks& ticks, int tickMs = 1000, QWidget* parent = nullptr);

    QProgressBar* ProgressBar() const { return m_bar; }
    QTimer* TickTimer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // False once the count is past the last tick: the popup is closing.
    bool Advance();

    LoadingTicks& m_ticks;
    QProgressBar* m_bar;
    QTimer* m_timer;
};
