#pragma once

#include "PointsWindowServices.h"

#include <QDialog>

#include <vector>

class QDateEdit;
class QPushButton;
class QRadioButton;
class ReportGrid;
enum class RequestStateFilter;

// "지급요청 현황": the customer's payout requests between two request dates, by state group, with the
// way to a new request and to the cancel of a waiting one.
// User-interface thread only.
class VCMiniCCM_RequestState : public QDialog {
    Q_OBJECT
public:
    explicit VCMiniCCM_RequestState(PointsWindowServices services, QWidget* parent = nullptr);

    QDateEdit* StartPicker() const { return m_start; }
    QDateEdit* EndPicker() const { return m_end; }
    QRadioButton* StateRadio(RequestStateFilter filter) const;
    ReportGrid* Grid() const { return m_grid; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* RequestButton() const { return m_request; }
    QPushButton* CancelButton() const { return m_cancel; }

    // "지급 요청 현황 조회".
    void Query();
    // "지급 취소 요청 하기" for the focused request.
    void CancelFocused();
    // "포인트 지급 요청 하기".
    void OpenRequestPoint();

private:
    RequestStateFilter ChosenFilter() const;

    PointsWindowServices m_services;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QRadioButton* m_radios[4];
    ReportGrid* m_grid;
    QPushButton* m_query;
    QPushButton* m_request;
    QPushButton* m_cancel;
};
