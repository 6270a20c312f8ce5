/*
 * Reads the database server's time once and keeps it as a day offset over the local clock, so
 * later readings need no round trip. SystemClock gives the local reading in Korea time on the OLE
 * day scale. Synchronise works out the offset from that reading, and ServerClock::Now adds the
 * offset back.
 */
#include "ServerClock.h"

#include "DBRecordSet.h"
#include "SessionFactory.h"

#include <chrono>

CvOldDateTime SystemClock::Now() const {
    using namespace std::chrono;
    const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
    // Days since 1970-01-01 UTC, moved to Korea time (no daylight saving there), on the OLE date scale.
    constexpr double kOle1970 = 25569.0;
    // Example: at the Unix epoch, seconds is 0, which gives 25569 + 32400 / 86400 = 25569.375,
    // that is 09:00 on 1970-01-01.
    return CvOldDateTime(kOle1970 + (seconds + 9 * 3600.0) / 86400.0);
}

CvOldDateTime ServerClock::QueryServerTime(const SessionFactory& factory) {
    CvOldDateTime zero(0.0);
    auto session = factory.OpenPrivate(Catalog::QUICKWork);
    if (!session) {
        return zero;
    }
    DbUnitOfWork unit(*session, true);
    if (!unit) {
        return zero;
    }
    DBRecordSet rs;
    if (!rs.Open(session.get(), "select Current_Timestamp AS CURTIME")) {
        return zero;
    }
    CvOldDateTime value = zero;
    // An empty result leaves value at the zero date, and Synchronise treats that date as nothing
    // read.
    if (!rs.IsEOF() && !rs.GetFieldValue("CURTIME", value)) {
        return zero;
    }
    // A failed commit throws away the value that was read, so the caller gets the zero date.
    return unit.Commit() ? value : zero;
}

bool ServerClock::Synchronise(const SessionFactory& factory) {
    const CvOldDateTime before(0.0);
    CvOldDateTime server = QueryServerTime(factory);
    if (server == before) { // nothing was read
        return false;
    }
    // OLE dates count days, so an offset of one hour is stored as 1/24, about 0.0417.
    m_offsetDays = server.GetValue() - m_local.Now().GetValue();
    m_synchronised = true;
    return true;
}

CvOldDateTime ServerClock::Now() const {
    return CvOldDateTime(m_local.Now().GetValue() + m_offsetDays.load());
}
