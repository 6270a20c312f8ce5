#include "DBRecordSet.h"

#include "DBSession.h"

#include <cmath>

namespace {
// Column names are ASCII; compared without regard to case.
bool SameName(std::string_view a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x != y && ((x | 0x20) != (y | 0x20) || !((x | 0x20) >= 'a' && (x | 0x20) <= 'z'))) {
            return false;
        }
    }
    return true;
}
} // namespace

bool DBRecordSet::Admit(DBSession* session, const std::string& sql) {
    Close();
    if (!session) {
        return false;
    }
    if (session->IsTransactional() && !(session->IsOpen() && session->IsInTransaction())) {
        return false;
    }
    // A unit of work belongs to the thread that began it: another thread's statement would run inside it.
    if (!session->IsOwnedByCurrentThread()) {
        session->TraceText("a statement from a thread that does not hold the session was refused");
        return false;
    }
    if (sql.empty()) {
        return false;
    }
    if (sql.find('\0') != std::string::npos) {
        session->TraceText("a statement holding a NUL byte was refused");
        return false;
    }
    return true;
}

bool DBRecordSet::Open(DBSession* session, const std::string& sql) {
    if (!Admit(session, sql)) {
        return false;
    }
    m_session = session;
    if (!session->Execute(sql, m_rows)) {
        m_opened = 0;
        return false;
    }
    m_opened = m_rows.hasColumns ? 1 : 0;
    m_row = 0;
    m_bof = m_rows.rowCount == 0;
    m_lastColumn = 0;
    return true;
}

bool DBRecordSet::OpenUpdatable(DBSession* session, const std::string& sql) {
    // A static, fully read cursor: the batch-optimistic lock of the original needs nothing more here.
    return Open(session, sql);
}

int32_t DBRecordSet::GetRecordCount() {
    if (!m_opened) {
        return -1;
    }
    return static_cast<int32_t>(m_rows.rowCount);
}

bool DBRecordSet::IsBOF() {
    return !m_opened || m_bof;
}

bool DBRecordSet::IsEOF() {
    return !m_opened || m_row >= m_rows.rowCount;
}

void DBRecordSet::MoveFirst() {
    if (m_opened) {
        m_row = 0;
        m_bof = m_rows.rowCount == 0;
    }
}

void DBRecordSet::MoveNext() {
    if (m_opened && m_row < m_rows.rowCount) {
        ++m_row;
        m_bof = false;
    }
}

void DBRecordSet::Close() {
    m_opened = 0;
    m_rows.Clear();
    m_row = 0;
    m_bof = true;
    m_session = nullptr;
}

const CvOleVariant* DBRecordSet::Field(std::string_view column) {
    if (!m_opened || m_row >= m_rows.rowCount) {
        return nullptr;
    }
    const size_t n = m_rows.columns.size();
    for (size_t k = 0; k < n; ++k) {
        size_t c = (m_lastColumn + k) % n;
        if (SameName(column, m_rows.columns[c])) {
            m_lastColumn = c + 1 == n ? 0 : c + 1;
            return &m_rows.At(m_row, c);
        }
    }
    return nullptr;
}

bool DBRecordSet::GetFieldValue(std::string_view column, int32_t& out) {
    const CvOleVariant* v = Field(column);
    if (!v) {
        return false;
    }
    switch (v->Type()) {
    case VT_I4:
        out = v->AsInt32();
        return true;
    case VT_I2:
        out = v->AsInt16();
        return true;
    case VT_DECIMAL:
        return v->AsDecimal().ToInt32(out);
    default:
        return false;
    }
}

bool DBRecordSet::GetFieldValue(std::string_view column, int64_t& out) {
    const CvOleVariant* v = Field(column);
    if (!v) {
        return false;
    }
    switch (v->Type()) {
    case VT_I8:
        out = v->AsInt64();
        return true;
    case VT_DECIMAL:
        return v->AsDecimal().ToInt64(out);
    default:
        return false;
    }
}

bool DBRecordSet::GetFieldValue(std::string_view column, double& out) {
    const CvOleVariant* v = Field(column);
    if (!v) {
        return false;
    }
    switch (v->Type()) {
    case VT_R8:
        out = v->AsDouble();
        return true;
    case VT_DECIMAL:
        out = v->AsDecimal().ToDouble();
        return true;
    default:
        return false;
    }
}

bool DBRecordSet::GetFieldValue(std::string_view column, std::string& out) {
    const CvOleVariant* v = Field(column);
    if (!v || v->Type() != VT_BSTR) {
        out.clear();
        return false;
    }
    out = v->AsString();
    return true;
}

bool DBRecordSet::GetFieldValue(std::string_view column, CvOldDateTime& out) {
    const CvOleVariant* v = Field(column);
    if (!v || v->Type() != VT_DATE) {
        out = CvOldDateTime(1899, 12, 30, 0, 0, 0);
        return false;
    }
    // Whole seconds, as the value's year..second parts give it (to the nearest second).
    CvOldDateTime read(v->AsDate());
    if (read.GetStatus() != CvOldDateTime::valid) {
        out = CvOldDateTime(1899, 12, 30, 0, 0, 0);
        return false;
    }
    const double seconds = std::round(CvOldDateTime::ToLinear(read.GetValue()) * 86400.0);
    const double days = std::floor(seconds / 86400.0);
    // The same sum the year..second constructor makes, so equal times compare equal.
    out = CvOldDateTime(CvOldDateTime::FromLinear(days + (seconds - days * 86400.0) / 86400.0));
    return true;
}

bool DBRecordSet::GetFieldValue(std::string_view column, CvOleVariant& out) {
    const CvOleVariant* v = Field(column);
    if (!v) {
        return false;
    }
    out = *v;
    return true;
}
