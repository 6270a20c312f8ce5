#pragma once

#include "CvOldDateTime.h"
#include "CvOleVariant.h"
#include "IFDbProvider.h"

#include <cstdint>
#include <string>
#include <string_view>

class DBSession;

// One statement's row set with a static cursor. Lives for one data-access call.
// Thread use: the thread that holds the session.
class DBRecordSet {
public:
    DBRecordSet() = default;
    ~DBRecordSet() { Close(); }
    DBRecordSet(const DBRecordSet&) = delete;
    DBRecordSet& operator=(const DBRecordSet&) = delete;

    // Runs one statement. Refused without contacting the server when the session is absent, when it is not
    // taken for a unit of work by the calling thread (see DBSession), or when the statement is empty or holds
    // a NUL byte.
    bool Open(DBSession* session, const std::string& sql);
    bool OpenUpdatable(DBSession* session, const std::string& sql);

    int32_t GetRecordCount(); // -1 when there is no row set
    // Rows written by the last INSERT, UPDATE or DELETE; -1 for other statements and procedure calls.
    int64_t GetAffectedCount() const { return m_rows.affectedRows; }
    bool IsBOF(); // true when there is no row set, so read loops stop
    bool IsEOF();
    void MoveFirst();
    void MoveNext();
    void Close();

    // The column of the current row by name (without regard to case). The out-value changes only on
    // success, except that text becomes "" and a date the zero date on failure.
    bool GetFieldValue(std::string_view column, int32_t& out);
    bool GetFieldValue(std::string_view column, int64_t& out);
    bool GetFieldValue(std::string_view column, double& out);
    bool GetFieldValue(std::string_view column, std::string& out);
    bool GetFieldValue(std::string_view column, CvOldDateTime& out);
    bool GetFieldValue(std::string_view column, CvOleVariant& out);

    int32_t GetColumnCount() const { return static_cast<int32_t>(m_rows.columns.size()); }
    const std::string& GetColumnName(int32_t index) const {
        return m_rows.columns.at(static_cast<size_t>(index));
    }

private:
    bool Admit(DBSession* session, const std::string& sql);
    const CvOleVariant* Field(std::string_view column);

    DBSession* m_session = nullptr;
    DbResultSet m_rows;
    size_t m_row = 0;  // current row; rowCount means after the last
    bool m_bof = true; // before the first row
    int32_t m_opened = 0;
    size_t m_lastColumn = 0; // readers usually ask for columns in order
};
