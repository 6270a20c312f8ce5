/*
 * Converts record-set fields to the engine's int, double, text, code and time values, accepting
 * several variant types for numbers. Every reader returns false when the field cannot be read or
 * has an unusable type.
 */
#include "EngineQuery.h"

#include "EngineTypes.h"

#include <cmath>
#include <limits>

namespace {
// Truncates toward zero: 3.9 gives 3 and -3.9 gives -3. NaN, infinities and values outside int32
// are refused, and out is left unchanged.
bool ToInt32(double value, int32_t& out) {
    if (!std::isfinite(value)) {
        return false;
    }
    const double t = std::trunc(value);
    if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(t);
    return true;
}
} // namespace

bool EngineQuery::Int(DBRecordSet& rs, std::string_view column, int32_t& out) {
    CvOleVariant v;
    if (!rs.GetFieldValue(column, v)) {
        return false;
    }
    // On any false return, out keeps the value the caller put in. Callers rely on this to keep
    // their defaults.
    switch (v.Type()) {
    case VT_I2:
        out = v.AsInt16();
        return true;
    case VT_I4:
        out = v.AsInt32();
        return true;
    // A 64-bit value outside the int32 range is refused instead of wrapped.
    case VT_I8: {
        const int64_t x = v.AsInt64();
        if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        out = static_cast<int32_t>(x);
        return true;
    }
    case VT_R4:
    case VT_R8:
        return ToInt32(v.AsDouble(), out);
    case VT_DECIMAL:
        return ToInt32(v.AsDecimal().ToDouble(), out);
    case VT_BOOL:
        out = v.AsBool() ? 1 : 0;
        return true;
    default:
        return false;
    }
}

bool EngineQuery::Number(DBRecordSet& rs, std::string_view column, double& out) {
    CvOleVariant v;
    if (!rs.GetFieldValue(column, v)) {
        return false;
    }
    switch (v.Type()) {
    case VT_I2:
    case VT_I4:
    case VT_I8:
        // All three integer widths are read through AsInt64.
        out = static_cast<double>(v.AsInt64());
        return true;
    case VT_R4:
    case VT_R8:
        out = v.AsDouble();
        return true;
    case VT_DECIMAL:
        out = v.AsDecimal().ToDouble();
        return true;
    default:
        return false;
    }
}

bool EngineQuery::Text(DBRecordSet& rs, std::string_view column, std::string& out) {
    return rs.GetFieldValue(column, out);
}

// On failure the output is set to "0" instead of being left unchanged, so a failed read still
// yields the engine's empty code.
bool EngineQuery::Code(DBRecordSet& rs, std::string_view column, std::string& out) {
    int32_t code = 0;
    if (!Int(rs, column, code)) {
        out.assign(1, '0'); // not out = "0": GCC 12 warns falsely (-Wrestrict) on that form
        return false;
    }
    out = std::to_string(code);
    return true;
}

bool EngineQuery::Time(DBRecordSet& rs, std::string_view column, CvOldDateTime& out) {
    if (!rs.GetFieldValue(column, out)) {
        out = NoTime();
        return false;
    }
    return true;
}

// If the calling thread already owns the session, the look-up joins that work. Otherwise it takes
// its own unit of work without a transaction; operator bool reports whether that unit was actually
// taken.
LookupSession::LookupSession(DBSession& session) : m_session(session) {
    if (session.IsOwnedByCurrentThread()) {
        m_joined = true;
    } else {
        m_unit.emplace(session, false);
    }
}
