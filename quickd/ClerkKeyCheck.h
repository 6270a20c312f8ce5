#pragma once

#include "QuickServer.h"

class DBSession;

// Sign-in keys checked against the service database: a key is the decimal clerk number of a row of
// `Clerk`. "0", the key of a customer's client that has no clerk number, is accepted unless the server
// admits clerks only. Anything else (not a number, a number no clerk has, a failed look-up) is refused.
// Thread use: the server's thread (it owns the session).
class ClerkKeyCheck final : public IFQuickKeyCheck {
public:
    ClerkKeyCheck(DBSession& common, bool clerksOnly) : m_common(common), m_clerksOnly(clerksOnly) {}
    bool Accepts(const std::string& key) override;

private:
    DBSession& m_common;
    bool m_clerksOnly;
};
