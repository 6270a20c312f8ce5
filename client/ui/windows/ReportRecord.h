#pragma once

#include "ReportRecordItem.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// A row of a report grid: its cells in the order the columns refer to them (a column with id n shows
// the cell at index n). Rows of the windows derive from it and add their cells in their constructor.
// User-interface thread only.
class ReportRecord {
public:
    ReportRecord() = default;
    ReportRecord(const ReportRecord&) = delete;
    ReportRecord& operator=(const ReportRecord&) = delete;
    virtual ~ReportRecord();

    template <class Item> Item* AddItem(std::unique_ptr<Item> item) {
        Item* raw = item.get();
        m_items.push_back(std::move(item));
        return raw;
    }
    template <class Item, class... Args> Item* AddItem(Args&&... args) {
        return AddItem(std::make_unique<Item>(std::forward<Args>(args)...));
    }

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // nullptr when there is no cell at `index`.
    ReportRecordItem* GetItem(int index) const {
        return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }

    // The grid's text for quick-find matching; kept until a cell changes.
    void InvalidateSearchText() { m_searchGeneration = 0; }

private:
    friend class ReportModel;

    std::vector<std::unique_ptr<ReportRecordItem>> m_items;
    QString m_searchText;
    unsigned m_searchGeneration = 0; // 0: not built
};
