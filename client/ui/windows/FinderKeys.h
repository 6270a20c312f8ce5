#pragma once

#include <QObject>

#include <functional>

class QLineEdit;
class ReportGrid;

// The keyboard of a finder window's search field: Down or Page Down moves into the list (after
// `beforeList`, which may search for a text not searched yet), onto the focused row or else the first.
// Enter in the list and Escape anywhere are the window's own. Owned by the field; user-interface thread.
class FinderKeys : public QObject {
    Q_OBJECT
public:
    static FinderKeys* Bind(QLineEdit* field, ReportGrid* list, std::function<void()> beforeList = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FinderKeys(QLineEdit* field, ReportGrid* list, std::function<void()> beforeList);

    ReportGrid* m_list;
    std::function<void()> m_beforeList;
};
