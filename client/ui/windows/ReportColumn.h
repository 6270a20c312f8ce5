#pragma once

#include "ReportRecordItem.h"

#include <QString>

#include <any>
#include <cstdint>
#include <vector>

class ReportModel;

// A column of a report grid. Its id is also the index of the cell it shows in every record. Setters
// take effect at once and return the column so that they chain. User-interface thread only.
class ReportColumn {
public:
    ReportColumn(const ReportColumn&) = delete;
    ReportColumn& operator=(const ReportColumn&) = delete;

    int GetId() const { return m_id; }
    int GetIndex() const { return m_index; } // position among the grid's columns
    const QString& GetCaption() const { return m_caption; }
    int GetWidth() const { return m_width; }
    bool IsAutoSize() const { return m_autoSize; }
    bool IsVisible() const { return m_visible; }
    bool IsSortable() const { return m_sortable; }
    bool IsEditable() const { return m_editable; }
    Qt::Alignment GetAlignment() const { return m_alignment; }
    const std::vector<ReportConstraint>& GetConstraints() const { return m_constraints; }

    ReportColumn& SetCaption(const QString& caption);
    // The width the column asks for; with automatic sizing it is the column's share of the grid.
    ReportColumn& SetWidth(int width);
    // Whether the column stretches when the grid sizes its columns to its width.
    ReportColumn& SetAutoSize(bool autoSize);
    ReportColumn& SetVisible(bool visible);
    ReportColumn& SetSortable(bool sortable);
    // In-place editing also needs the grid's AllowEdit(true) and an editable cell.
    ReportColumn& SetEditable(bool editable);
    ReportColumn& SetAlignment(Qt::Alignment alignment);
    // Entries of the drop-down list of the column's in-place edit.
    ReportColumn& AddConstraint(const QString& caption, int64_t value, std::any payload = {});
    ReportColumn& ClearConstraints();

private:
    friend class ReportModel;
    ReportColumn(ReportModel* owner, int index, int id, const QString& caption, int width, bool autoSize)
        : m_owner(owner), m_index(index), m_id(id), m_caption(caption), m_width(width), m_autoSize(autoSize) {
    }
    void Changed(bool layout);

    ReportModel* m_owner;
    int m_index;
    int m_id;
    QString m_caption;
    int m_width;
    bool m_autoSize;
    bool m_visible = true;
    bool m_sortable = true;
    bool m_editable = true;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<ReportConstraint> m_constraints;
};
