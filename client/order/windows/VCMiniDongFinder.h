#pragma once

#include "DongLookup.h"

#include <QDialog>

#include <vector>

class DBSession;
class QLineEdit;
class QPushButton;
class ReportGrid;

// "주소 찾기": finds a neighbourhood by a part of its province, district or name. The address pages and
// the favourite-address windows share one instance, created on first use and kept by its owner. The list
// is virtual (one row per record, its display text), so thousands of matches show at once.
// User-interface thread only.
class VCMiniDongFinder : public QDialog {
    Q_OBJECT
public:
    // `work` is the shared work-catalog session; each search is one unit of work on it.
    explicit VCMiniDongFinder(DBSession& work, QWidget* parent = nullptr);

    // Opens modally with the trimmed text (searched at once when not empty). True when a neighbourhood was
    // chosen; it is then Chosen().
    bool Show(const QString& text);
    const DongRecord& Chosen() const { return m_chosen; }

    // The "검색" button: searches for the trimmed field text (every neighbourhood when it is empty).
    void Search();
    const std::vector<DongRecord>& Records() const { return m_records; }

    QLineEdit* SearchEdit() const { return m_edit; }
    QPushButton* SearchButton() const { return m_search; }
    ReportGrid* List() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ChooseRow(int row);

    DBSession& m_work;
    QLineEdit* m_edit;
    QPushButton* m_search;
    ReportGrid* m_list;
    QString m_text;     // what Show was given
    QString m_searched; // the text of the list shown
    std::vector<DongRecord> m_records;
    DongRecord m_chosen;
};
