#pragma once

#include "DBSession.h"
#include "DbLocation.h"

#include <memory>
#include <string>

// Knows where the service database is and opens sessions on its catalogs: the shared ones at start-up and
// private ones for self-contained operations (loaders, background writers, tests).
// Thread use: any thread (it holds no connection itself).
class SessionFactory {
public:
    explicit SessionFactory(DbLocation location, IFDbAlert* alert = nullptr);

    const DbLocation& Location() const { return m_location; }
    IFDbAlert* Alert() const { return m_alert; }
    std::string ConnectionText(Catalog catalog) const { return ConnectionString(m_location, catalog); }

    // A new session opened on the catalog, or nullptr when it cannot be reached (the trace says why,
    // and `error` too when given).
    std::unique_ptr<DBSession> OpenPrivate(Catalog catalog, std::string* error = nullptr) const;

private:
    DbLocation m_location;
    IFDbAlert* m_alert;
};

// The two shared sessions the windows use for short units of work: WorkSession (QUICKWork) and
// CommonSession (KCommon). Created by the application and handed to whoever needs them.
// Thread use: any thread, through each session's Begin/End.
class SharedSessions {
public:
    explicit SharedSessions(const SessionFactory& factory);

    // Opens both; false when either catalog cannot be reached.
    bool Open(std::string* error = nullptr);
    void Close();

    DBSession& WorkSession() { return m_work; }
    DBSession& CommonSession() { return m_common; }
    DBSession& Session(Catalog catalog) { return catalog == Catalog::QUICKWork ? m_work : m_common; }
    const SessionFactory& Factory() const { return m_factory; }

private:
    const SessionFactory& m_factory;
    DBSession m_work;
    DBSession m_common;
};
