/*
 * Loads the settlement list for one query: the shared session, opened lazily and reused under a
 * mutex, fills the list, and the pool job passes the outcome and the list to its callback.
 */
#include "ACSettlementQuery.h"

#include "ReadFailure.h"
#include "SessionFactory.h"

bool SettlementSession::Load(const SettlementFilter& filter, SettlementList& list) {
    list = SettlementList();
    // Runs before the lock is taken, so a hook that blocks holds no mutex.
    if (m_beforeLoad) {
        m_beforeLoad();
    }
    std::lock_guard lock(m_mutex);
    if (!m_session) {
        m_session = m_factory.OpenPrivate(Catalog::KCommon);
        if (!m_session) {
            list.failure = ReadFailure::kNoSession;
            return false;
        }
    }
    DbUnitOfWork unit(*m_session, false);
    if (!unit) {
        list.failure = ReadFailure::kNoSession;
        return false;
    }
    return SettlementStatements::Load(*m_session, filter, list);
}

void ACSettlementQuery::Run() {
    SettlementList list;
    const bool ok = m_session.Load(m_filter, list);
    if (m_done) {
        m_done(ok, std::move(list));
    }
}
