#pragma once

#include "PointsWindowServices.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace NS_Control {
class KCostEdit;
}

// "포인트 지급 요청하기": a payout of points to a bank account or as Cyworld 도토리. "지급 신청하기" checks
// the form, sends the request and closes with OK once it has been recorded.
// User-interface thread only.
class VCMiniCCM_RequestPoint : public QDialog {
    Q_OBJECT
public:
    explicit VCMiniCCM_RequestPoint(PointsWindowServices services, QWidget* parent = nullptr);

    QLineEdit* CustomerIdEdit() const { return m_customerId; }
    QLineEdit* PointsHeldEdit() const { return m_held; }
    QRadioButton* BankRadio() const { return m_bankRadio; }
    QRadioButton* CyworldRadio() const { return m_cyworldRadio; }
    NS_Control::KCostEdit* PointsEdit() const { return m_points; }
    QComboBox* BankCombo() const { return m_bank; }
    QLineEdit* AccountNoEdit() const { return m_accountNo; }
    QLineEdit* AccountHolderEdit() const { return m_holder; }
    QLineEdit* NateIdEdit() const { return m_nateId; }
    QPushButton* SubmitButton() const { return m_submit; }

    // "지급 신청하기".
    void Submit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PointsWindowServices m_services;
    QLineEdit* m_customerId;
    QLineEdit* m_held;
    QRadioButton* m_bankRadio;
    QRadioButton* m_cyworldRadio;
    NS_Control::KCostEdit* m_points;
    QComboBox* m_bank;
    QLineEdit* m_accountNo;
    QLineEdit* m_holder;
    QLineEdit* m_nateId;
    QPushButton* m_submit;
};
