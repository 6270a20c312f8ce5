#pragma once

#include "ReportRecordItem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// A row of a report grid: its cells in the order the columns refer to them (a column with id n shows
// the cell at index n). Rows of the windows derive from it and add their cells in their constructor.
// Cells made by AddItem<Item>(args...) live inside the record's own memory, so a row with its cells
// is one allocation and sorting or searching long lists touches little memory; cells handed in as
// unique_ptr are kept as they are. Code that changes cells of a record already in a grid calls
// CellsChanged() before redrawing (in-place edits do so themselves). User-interface thread only.
class ReportRecord {
public:
    ReportRecord() = default;
    ReportRecord(const ReportRecord&) = delete;
    ReportRecord& operator=(const ReportRecord&) = delete;
    virtual ~ReportRecord();

    template <class Item> Item* AddItem(std::unique_ptr<Item> item) {
        Item* raw = item.release();
        Adopt(raw, false); // deletes the cell if it cannot be kept
        return raw;
    }
    template <class Item, class... Args> Item* AddItem(Args&&... args) {
        static_assert(alignof(Item) <= alignof(std::max_align_t), "cell alignment");
        void* place = Allocate(sizeof(Item));
        Item* item = new (place) Item(std::forward<Args>(args)...);
        Adopt(item, true);
        return item;
    }

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // nullptr when there is no cell at `index`.
    ReportRecordItem* GetItem(int index) const {
        return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].item : nullptr;
    }

    // The most lines a cell of the record shows.
    int GetLineCount() const { return m_lineCount; }
    // Refreshes what the grid keeps about the cells (line count, quick-find text).
    void CellsChanged();

private:
    friend class ReportModel;
    struct Cell {
        ReportRecordItem* item;
        bool inPlace;
    };
    static constexpr size_t kTypicalCells = 10;
    static constexpr size_t kInlineBytes = 768; // ten cells of the usual kinds

    void* Allocate(size_t size);
    void Adopt(ReportRecordItem* item, bool inPlace);

    std::vector<Cell> m_items;
    int m_lineCount = 1;
    // Where the grid keeps this record's quick-find text; generation 0 means not built.
    uint32_t m_searchStart = 0;
    uint32_t m_searchLength = 0;
    unsigned m_searchGeneration = 0;
    // Room for the cells: first inside the record, then in blocks of its own.
    size_t m_used = 0;
    size_t m_capacity = kInlineBytes;
    std::byte* m_free = m_inline;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    alignas(std::max_align_t) std::byte m_inline[kInlineBytes];
};
