/*
 * Runs one point computation on an ACPointCalculator worker and shows its progress in a modal
 * dialog. The calculator reports through Relay on the worker thread; Relay emits the window's
 * signals, and queued connections carry them to the slots on the window's thread. The computation
 * starts at the first show. Whichever of finished, failed or stop comes first sets m_closing and
 * closes the window, and any later news is ignored. The destructor detaches Relay before it
 * destroys the calculator, so a worker that keeps running emits nothing.
 */
#include "VCMiniCCM_Calculate.h"

#include "ACPointCalculator.h"
#include "IFMessenger.h"
#include "ReferralLink.h"
#include "SessionFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>

// Shown by OnFailed through the messenger before the window is rejected.
const char* const VCMiniCCM_Calculate::kFailureText =
    "계산 실패\n회원 포인트를 계산하는 도중 오류가 발생하였습니다.\n네트워크나 오류나 시스템 점검으로 인해 "
    "오류가 "
    "발생하였을 수 있습니다. 다시 시도하여 주십시오.";

// Passes the worker's news on as the window's signals while the window exists; the window detaches it
// as it goes, so a worker that outlives it talks to nobody.
class VCMiniCCM_Calculate::Relay : public IFPointCalcListener {
public:
    explicit Relay(VCMiniCCM_Calculate* window) : m_window(window) {}
    // Takes the same mutex as the three callbacks, so once it returns no emit is running and none
    // can start; a callback already emitting finishes first.
    void Detach() {
        std::lock_guard lock(m_mutex);
        m_window = nullptr;
    }
    void OnProgress(int32_t done, int32_t total) override {
        std::lock_guard lock(m_mutex);
        if (m_window) {
            emit m_window->calcProgress(done, total);
        }
    }
    void OnFinished() override {
        std::lock_guard lock(m_mutex);
        if (m_window) {
            emit m_window->calcFinished();
        }
    }
    void OnFailed() override {
        std::lock_guard lock(m_mutex);
        if (m_window) {
            emit m_window->calcFailed();
        }
    }

private:
    std::mutex m_mutex;
    VCMiniCCM_Calculate* m_window;
};

// The input is copied, so the caller's copy may go away before the first show. m_relay is declared
// before m_calc, so it exists when the calculator receives it.
VCMiniCCM_Calculate::VCMiniCCM_Calculate(const SessionFactory& factory, IFMessenger& messenger,
                                         const PointCalcInput& input, QWidget* parent)
    : QDialog(parent), m_messenger(messenger), m_input(std::make_unique<PointCalcInput>(input)),
      m_relay(std::make_shared<Relay>(this)), m_calc(std::make_unique<ACPointCalculator>(factory, m_relay)) {
    setWindowTitle(QStringLiteral("회원 포인트 계산"));
    setModal(true);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_count = new QLabel(QStringLiteral(" 0 / 0 "), this);
    m_stop = new QPushButton(QStringLiteral("중지(취소)"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("진행률"), this));
    row->addStretch(1);
    row->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_bar);
    layout->addWidget(m_stop, 0, Qt::AlignRight);
    resize(360, 120);

    // Queued because these signals are emitted on the worker thread; the slots then run on the
    // window's thread, where the widgets may be touched.
    connect(this, &VCMiniCCM_Calculate::calcProgress, this, &VCMiniCCM_Calculate::OnProgress,
            Qt::QueuedConnection);
    connect(this, &VCMiniCCM_Calculate::calcFinished, this, &VCMiniCCM_Calculate::OnFinished,
            Qt::QueuedConnection);
    connect(this, &VCMiniCCM_Calculate::calcFailed, this, &VCMiniCCM_Calculate::OnFailed,
            Qt::QueuedConnection);
    connect(m_stop, &QPushButton::clicked, this, &VCMiniCCM_Calculate::OnStop);
}

// Detach comes first so that no callback reaches the window while it and its calculator are being
// torn down.
VCMiniCCM_Calculate::~VCMiniCCM_Calculate() {
    m_relay->Detach();
    m_calc.reset(); // stops the worker; one that is still busy finishes on its own
}

std::vector<ReferralLink> VCMiniCCM_Calculate::Links() const {
    return m_calc->Links();
}

bool VCMiniCCM_Calculate::IsWorkerRunning() const {
    return m_calc->IsRunning();
}

void VCMiniCCM_Calculate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show starts the computation; showing the dialog again does not restart it.
    if (!m_started) {
        m_started = true;
        m_calc->Start(*m_input);
    }
}

void VCMiniCCM_Calculate::OnProgress(int done, int total) {
    if (m_closing) {
        return;
    }
    // A total of 0 is shown as 1 so the division stays defined. The product is taken in 64 bits so
    // done * 100 cannot overflow. Example: done 3 and total 8 give "3 / 8" and 300 / 8 = 37
    // percent.
    const int shownTotal = total == 0 ? 1 : total;
    m_count->setText(QString::number(done) + QStringLiteral(" / ") + QString::number(shownTotal));
    m_bar->setValue(static_cast<int>(static_cast<int64_t>(done) * 100 / shownTotal));
}

void VCMiniCCM_Calculate::OnFinished() {
    if (m_closing) {
        return;
    }
    m_closing = true;
    // A short wait for the worker to wind down; its result is not needed here.
    m_calc->Wait(std::chrono::milliseconds(100));
    done(QDialog::Accepted);
}

void VCMiniCCM_Calculate::OnFailed() {
    if (m_closing) {
        return;
    }
    m_closing = true;
    m_failed = true;
    m_calc->Wait(std::chrono::milliseconds(100));
    m_messenger.Ok(QString::fromUtf8(kFailureText));
    done(QDialog::Rejected);
}

void VCMiniCCM_Calculate::OnStop() {
    if (m_closing) {
        return;
    }
    m_closing = true;
    m_calc->Stop();
    // A second for the member it is on, then a last short wait; a worker still busy after that is let go.
    if (!m_calc->Wait(std::chrono::milliseconds(1000))) {
        m_calc->Wait(std::chrono::milliseconds(100));
    }
    done(QDialog::Rejected);
}

// Once closing has begun, the normal reject runs. Before that, Esc and the close box go through
// OnStop, which closes the window itself.
void VCMiniCCM_Calculate::reject() {
    if (m_closing) {
        QDialog::reject();
        return;
    }
    OnStop(); // Esc and the close box stop the computation like the button
}
