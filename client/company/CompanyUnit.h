#pragma once

#include "DBSession.h"

#include <optional>

// One company call's unit of work on a shared session: it joins the unit the calling thread already
// holds (a caller that reads several lists in one go), or takes the session for a unit of its own,
// ended by Finish() and rolled back when left unfinished.
// Thread use: the thread that created it.
class CompanyUnit {
public:
    CompanyUnit(DBSession& session, bool useTransaction) {
        if (!session.IsOwnedByCurrentThread()) {
            m_unit.emplace(session, useTransaction);
        }
    }
    explicit operator bool() const { return !m_unit || m_unit->IsTaken(); }
    // Commits (or rolls back) a unit of its own; a joined unit is left to its owner. True when `commit`
    // was asked and the commit went through.
    [[nodiscard]] bool Finish(bool commit) { return m_unit ? m_unit->Finish(commit) : commit; }

private:
    std::optional<DbUnitOfWork> m_unit;
};
