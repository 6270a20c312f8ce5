/*
 * Opens `sql` on the record set, then moves to the first row unless the count is -1 or it reports
 * BOF.
 */
#include "OpenRows.h"

#include "DBRecordSet.h"

bool OpenRows(DBRecordSet& rs, DBSession& session, const std::string& sql) {
    if (!rs.Open(&session, sql)) {
        return false;
    }
    if (rs.GetRecordCount() != -1 && !rs.IsBOF() && rs.GetRecordCount() != -1) {
        rs.MoveFirst();
    }
    return true;
}
