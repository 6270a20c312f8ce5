#pragma once

#include <QDialog>

#include <memory>
#include <vector>

// Core types are declared only: moc cannot read the standard headers they need.
class ACPointCalculator;
class IFMessenger;
class QLabel;
class QProgressBar;
class QPushButton;
class SessionFactory;
struct ReferralLink;
struct PointCalcInput;

// "회원 포인트 계산": runs the point computation on its worker thread and shows its progress. The worker's
// news arrive as queued signals; the window closes when it has finished or failed (after the failure
// message), or when "중지(취소)" is pressed (the worker ends after the member it is on; the window waits
// for it a little over a second at most).
// User-interface thread only.
class VCMiniCCM_Calculate : public QDialog {
    Q_OBJECT
public:
    VCMiniCCM_Calculate(const SessionFactory& factory, IFMessenger& messenger, const PointCalcInput& input,
                        QWidget* parent = nullptr);
    ~VCMiniCCM_Calculate() override;

    // What the computation produced (partial after a stop or a failure).
    std::vector<ReferralLink> Links() const;
    // The computation failed (its message was shown); its links are then partial.
    bool Failed() const { return m_failed; }

    QProgressBar* ProgressBar() const { return m_bar; }
    QLabel* CountLabel() const { return m_count; }
    QPushButton* StopButton() const { return m_stop; }
    bool IsWorkerRunning() const;

    static const char* const kFailureText;

signals:
    // Sent from the worker thread; connected queued.
    void calcProgress(int done, int total);
    void calcFinished();
    void calcFailed();

public slots:
    void OnProgress(int done, int total);
    void OnFinished();
    void OnFailed();
    void OnStop();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    class Relay;

    IFMessenger& m_messenger;
    std::unique_ptr<PointCalcInput> m_input;
    std::shared_ptr<Relay> m_relay;
    std::unique_ptr<ACPointCalculator> m_calc;
    QProgressBar* m_bar;
    QLabel* m_count;
    QPushButton* m_stop;
    bool m_started = false;
    bool m_closing = false;
    bool m_failed = false;
};
