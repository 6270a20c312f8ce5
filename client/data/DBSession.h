#pragma once

#include "DBConnection.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class IFDbAlert;

// A connection taken for whole units of work: Begin(useTransaction) ... End(commit). The recursive lock is
// held by the owning thread from Begin to End, so another thread's Begin waits; a second Begin on the owning
// thread is refused with a warning. At rest: in use 0, transactional 1, in transaction 0 — so a statement
// outside any Begin/End bracket is refused before it reaches the server.
// Thread use: any thread, through Begin/End.
class DBSession : public DBConnection {
public:
    explicit DBSession(IFDbAlert* alert = nullptr);
    ~DBSession() override;

    // Closes if open, remembers the connection text, opens it.
    bool OpenSession(const std::string& connectionString);

    bool Begin(bool useTransaction);
    // Gives the session back, committing or rolling back an open transaction. True when the unit's work
    // stands: `commit` was asked and the commit went through (or there was no transaction to commit).
    bool End(bool commit);

    // The statements this thread's unit will run next, sent now so that their waits for the server
    // overlap (one round trip on PostgreSQL); each is still run, checked and failed one by one through
    // DBRecordSet. Results not taken are dropped by a statement that may write and by End. Ignored
    // outside the calling thread's unit, and inside a transaction only statements that will run in this
    // order may be named (a failing one aborts the transaction).
    void Prefetch(const std::vector<std::string>& statements);

    bool IsInTransaction() const { return m_inTransaction.load() != 0; }
    bool IsTransactional() const { return m_transactional.load() != 0; }
    bool IsInUse() const { return m_inUse.load() != 0; }
    // True when the calling thread holds the session between Begin and End.
    bool IsOwnedByCurrentThread() const;
    const std::string& GetConnectionText() const { return m_connectionText; }

private:
    std::string m_connectionText;
    std::atomic<int32_t> m_inTransaction{0};
    std::atomic<int32_t> m_transactional{1};
    std::atomic<int32_t> m_inUse{0};
    std::recursive_mutex m_lock;
    std::atomic<std::thread::id> m_owner{};
    IFDbAlert* m_alert;
};

// RAII unit of work: takes the session in the constructor and gives it back in the destructor, rolling an
// open transaction back unless Commit() was called. Join() reuses a transaction the calling thread already
// has open on the session instead of taking it again. Commit() tells whether the work became permanent: a
// caller that reports success must check it.
// Thread use: the thread that created it.
class DbUnitOfWork {
public:
    DbUnitOfWork(DBSession& session, bool useTransaction);
    static DbUnitOfWork Join(DBSession& session);
    ~DbUnitOfWork();
    DbUnitOfWork(DbUnitOfWork&& other) noexcept;
    DbUnitOfWork(const DbUnitOfWork&) = delete;
    DbUnitOfWork& operator=(const DbUnitOfWork&) = delete;
    DbUnitOfWork& operator=(DbUnitOfWork&&) = delete;

    bool IsTaken() const { return m_taken; }
    explicit operator bool() const { return m_taken; }
    // Ends the unit now, committing (or rolling back when `commit` is false). True when `commit` was asked
    // and went through; a joined unit leaves the commit to the transaction's owner and gives `commit`.
    [[nodiscard]] bool Finish(bool commit);
    [[nodiscard]] bool Commit() { return Finish(true); }
    void Rollback() { (void)Finish(false); }

private:
    struct JoinTag {};
    DbUnitOfWork(DBSession& session, JoinTag);

    DBSession* m_session;
    bool m_taken = false;
    bool m_joined = false;
};
