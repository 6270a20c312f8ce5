#pragma once

#include "ListEntry.h"
#include "ReportRecord.h"

// A row of the department, section and company list grids: the id and the name, after a tick box cell
// when the grid has one.
// User-interface thread only.
class RCIdName : public ReportRecord {
public:
    RCIdName(const ListEntry& entry, bool withCheck);

    const ListEntry& Entry() const { return m_entry; }
    bool HasCheck() const { return m_withCheck; }
    bool IsChecked() const;

private:
    ListEntry m_entry;
    bool m_withCheck;
};
