/*
 * Keeps a record's cells: in-place cells are carved in turn from the record's inline buffer, then
 * from blocks it owns. Adopt() lists every cell and tracks the tallest line count, and
 * CellsChanged() recounts it and marks the quick-find text unbuilt.
 */
#include "ReportRecord.h"

namespace {
constexpr size_t kAlign = alignof(std::max_align_t);
constexpr size_t kBlockBytes = 1024;

size_t RoundUp(size_t size) {
    // With an alignment of 16, a 40-byte cell takes 48.
    return (size + kAlign - 1) / kAlign * kAlign;
}
} // namespace

ReportRecord::~ReportRecord() {
    // Cells go in reverse order of making, like members.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        // In-place cells end here, before the record's buffers are freed.
        if (it->inPlace) {
            it->item->~ReportRecordItem();
        } else {
            delete it->item;
        }
    }
}

void* ReportRecord::Allocate(size_t size) {
    size = RoundUp(size);
    // A cell that does not fit leaves the rest of the current area unused.
    if (m_used + size > m_capacity) {
        const size_t blockSize = std::max(kBlockBytes, size);
        // operator new[] of std::byte gives memory aligned for any fundamental type.
        m_blocks.push_back(std::make_unique<std::byte[]>(blockSize));
        m_free = m_blocks.back().get();
        m_used = 0;
        m_capacity = blockSize;
    }
    void* place = m_free + m_used;
    m_used += size;
    return place;
}

void ReportRecord::Adopt(ReportRecordItem* item, bool inPlace) {
    if (m_items.empty()) {
        m_items.reserve(kTypicalCells);
    }
    try {
        m_items.push_back(Cell{item, inPlace});
    } catch (...) {
        if (inPlace) {
            item->~ReportRecordItem();
        } else {
            delete item;
        }
        throw;
    }
    m_lineCount = std::max(m_lineCount, item->GetLineCount());
}

void ReportRecord::CellsChanged() {
    m_lineCount = 1;
    for (const Cell& cell : m_items) {
        m_lineCount = std::max(m_lineCount, cell.item->GetLineCount());
    }
    m_searchGeneration = 0;
}
