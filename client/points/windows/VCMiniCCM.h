#pragma once

#include "PointsWindowServices.h"

#include <QWidget>

#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportGrid;
class ReferralTree;
struct ReferralLink;

// The points page: a period, the points it earned per level ("[ 전체 포인트 ]") and per referred member
// of the first two levels, the points held now, and the way to the payout windows.
// User-interface thread only.
class VCMiniCCM : public QWidget {
    Q_OBJECT
public:
    explicit VCMiniCCM(PointsWindowServices services, QWidget* parent = nullptr);
    ~VCMiniCCM() override;

    QDateEdit* StartPicker() const { return m_start; }
    QDateEdit* EndPicker() const { return m_end; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* PayoutButton() const { return m_payout; }
    ReportGrid* SummaryGrid() const { return m_summary; }
    ReportGrid* Level1Grid() const { return m_level1; }
    ReportGrid* Level2Grid() const { return m_level2; }
    QLabel* Level1Count() const { return m_level1Count; }
    QLabel* Level2Count() const { return m_level2Count; }
    QLineEdit* PointsHeldEdit() const { return m_held; }
    // "조회 실패: <reason>" when the rates or the computation failed; empty otherwise.
    QLabel* StatusLabel() const { return m_status; }
    const std::vector<ReferralLink>& Links() const { return m_links; }

    // "조회 하기": the computation window, then the grids.
    void Query();
    // Shows a computation's result: the summary, level 1, and level 2 of the focused level-1 member.
    void ShowLinks(std::vector<ReferralLink> links);
    // Reads the points held again.
    void RefreshPointsHeld();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillSummary();
    void FillLevel(ReportGrid* grid, QLabel* count, int32_t parentCustId, int32_t level);
    void OnLevel1Selected();
    void OpenRequestState();
    int32_t CustomerNumber() const;
    bool LoadRates();

    struct Rates; // core types stay out of this header: moc cannot read the standard headers they need

    PointsWindowServices m_services;
    std::unique_ptr<Rates> m_rates;
    std::vector<ReferralLink> m_links;
    std::unique_ptr<ReferralTree> m_tree;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QPushButton* m_query;
    ReportGrid* m_summary;
    ReportGrid* m_level1;
    ReportGrid* m_level2;
    QLabel* m_level1Count;
    QLabel* m_level2Count;
    QLineEdit* m_held;
    QPushButton* m_payout;
    QLabel* m_status;
    bool m_ratesLoaded = false;
};
