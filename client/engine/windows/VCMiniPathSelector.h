#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class CarTypeTable;
class QListWidget;
class QPushButton;
class ReportGrid;
class RouteTimeline;
class TransPath;

// "배송경로 선택": the priced candidate routes of an order, one summary row each, for the customer to pick
// one. The button "현재 선택한 경로를 사용", or Enter or Space in the grid, chooses the focused row's route
// (−1 with no focused row); a double click chooses the clicked row's. Under the grid the focused route's
// legs are listed one per line and drawn on a timeline; they only show, the choice is the grid's. The
// cheapest and the fastest routes carry a mark. Each showing sizes the columns to their captions and
// contents and the window to fit them on the screen, the total always in sight. Created on first use and
// kept by the order entry window; the rows are filled each time it is shown.
// User-interface thread only.
class VCMiniPathSelector : public QDialog {
    Q_OBJECT
public:
    explicit VCMiniPathSelector(const CarTypeTable& carTypes, QWidget* parent = nullptr);
    ~VCMiniPathSelector() override;

    // Opens modally with the routes; the chosen route's index, or −1 when none was chosen.
    int Choose(const std::vector<TransPath>& routes);
    // The routes the next showing lists.
    void SetRoutes(const std::vector<TransPath>& routes);
    // Empties the grid and makes one row per route in list order.
    void ShowRoutes();
    int ChosenIndex() const { return m_chosen; }
    // Sizes the columns to their captions and contents (never below their first widths) and the window to
    // them within `available` (or, without `sizeWindow`, within the window's own size), narrowing the long
    // text columns first so that the total stays in sight.
    void FitToScreen(const QRect& available, bool sizeWindow = true);

    // "kind vehicle  from → to  departure → arrival  base, extras, discount" for each leg of a route.
    static std::vector<QString> LegLines(const TransPath& route, const CarTypeTable& carTypes);

    ReportGrid* Grid() const { return m_grid; }
    QPushButton* UseButton() const { return m_use; }
    QListWidget* LegList() const { return m_legs; }
    RouteTimeline* Timeline() const { return m_timeline; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseFocused();
    void ChooseRow(int row);
    void ShowLegsOf(int row);
    void MarkBest();

    const CarTypeTable& m_carTypes;
    std::vector<TransPath> m_routes;
    ReportGrid* m_grid;
    QPushButton* m_use;
    QListWidget* m_legs;
    RouteTimeline* m_timeline;
    int m_chosen = -1;
    int64_t m_cheapest = 0;
    double m_earliestArrival = 0.0;
    bool m_marks = false;
};
