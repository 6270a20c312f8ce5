#pragma once

#include "CpThread.h"
#include "SettlementStatements.h"

#include <functional>
#include <memory>
#include <mutex>

class DBSession;
class SessionFactory;

// A private session on the common catalog for the settlement page's queries, opened on first use (on the
// worker, so the window never waits for a connection) and kept for the next ones. A session that cannot
// be opened is tried again at the next query.
// Thread use: any thread; one query at a time holds it.
class SettlementSession {
public:
    // `beforeLoad`, when set, is called at the start of every load (a test's hold on the query).
    explicit SettlementSession(const SessionFactory& factory, std::function<void()> beforeLoad = {})
        : m_factory(factory), m_beforeLoad(std::move(beforeLoad)) {}

    // Runs the list on the session in a unit of work without a transaction; false when the session cannot
    // be had or the statement fails (the list is then empty).
    bool Load(const SettlementFilter& filter, SettlementList& list);

private:
    const SessionFactory& m_factory;
    std::function<void()> m_beforeLoad;
    std::mutex m_mutex;
    std::unique_ptr<DBSession> m_session;
};

// The settlement page's query as a pool job: loads the list on the page's private session and hands it to
// `done` on the worker thread (the page passes it on to its own thread).
// Thread use: made on any thread, run once on a worker thread; deleted by its pool.
class ACSettlementQuery : public CpThread {
public:
    using Done = std::function<void(bool ok, SettlementList list)>;

    ACSettlementQuery(SettlementSession& session, SettlementFilter filter, Done done)
        : m_session(session), m_filter(filter), m_done(std::move(done)) {}

    void Run() override;
    bool IsAutoDelete() const override { return true; }

private:
    SettlementSession& m_session;
    SettlementFilter m_filter;
    Done m_done;
};
