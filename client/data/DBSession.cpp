#include "DBSession.h"

#include "IFDbAlert.h"

DBSession::DBSession(IFDbAlert* alert) : m_alert(alert) {}

DBSession::~DBSession() {
    Close();
}

bool DBSession::OpenSession(const std::string& connectionString) {
    if (IsOpen()) {
        Close();
    }
    m_connectionText = connectionString;
    return Open(m_connectionText, {}, {}, -1);
}

bool DBSession::IsOwnedByCurrentThread() const {
    return m_inUse.load() != 0 && m_owner.load() == std::this_thread::get_id();
}

bool DBSession::Begin(bool useTransaction) {
    m_lock.lock();
    auto refuse = [&](const char* mainText, const char* content) {
        if (m_alert) {
            m_alert->ShowDbWarning(mainText, content,
                                   "개발자에게 오류가 나타난 과정을 상세히 보고해 주십시오");
        } else {
            TraceText(std::string(mainText) + ": " + content);
        }
        m_lock.unlock();
        return false;
    };
    if (m_inUse.load() == 1) {
        return refuse("DB 중복 접근오류", "다른 곳에서 이미 사용중입니다.");
    }
    if (m_inTransaction.load() == 1) {
        return refuse("DB 트랜젝션 중첩오류", "다른 곳에서 이미 트랜젝션이 시작되었습니다.");
    }
    if (useTransaction) {
        if (BeginTrans() < 0) {
            m_lock.unlock();
            return false;
        }
        m_transactional = 1;
        m_inTransaction = 1;
    } else {
        m_transactional = 0;
        m_inTransaction = 0;
    }
    m_owner = std::this_thread::get_id();
    m_inUse = 1;
    return true;
}

void DBSession::Prefetch(const std::vector<std::string>& statements) {
    if (IsOwnedByCurrentThread() && (!IsTransactional() || IsInTransaction())) {
        SendAhead(statements);
    }
}

bool DBSession::End(bool commit) {
    // Only the owner may end the unit; anything else would release a lock it does not hold.
    if (!IsOwnedByCurrentThread()) {
        TraceText("DBSession::End without a matching Begin on this thread");
        return false;
    }
    bool stands = commit;
    if (m_transactional.load() == 1 && m_inTransaction.load() == 1) {
        if (commit) {
            stands = CommitTrans();
        } else {
            RollbackTrans();
        }
    }
    DropKept(); // nothing read ahead outlives the unit
    m_inTransaction = 0;
    m_transactional = 1;
    m_owner = std::thread::id();
    m_inUse = 0;
    m_lock.unlock();
    return stands;
}

DbUnitOfWork::DbUnitOfWork(DBSession& session, bool useTransaction)
    : m_session(&session), m_taken(session.Begin(useTransaction)) {}

DbUnitOfWork::DbUnitOfWork(DBSession& session, JoinTag) : m_session(&session) {
    if (session.IsOpen() && session.IsInTransaction() && session.IsOwnedByCurrentThread()) {
        m_taken = true;
        m_joined = true;
    } else {
        m_taken = session.Begin(true);
    }
}

DbUnitOfWork DbUnitOfWork::Join(DBSession& session) {
    return DbUnitOfWork(session, JoinTag{});
}

DbUnitOfWork::DbUnitOfWork(DbUnitOfWork&& other) noexcept
    : m_session(other.m_session), m_taken(other.m_taken), m_joined(other.m_joined) {
    other.m_taken = false;
}

DbUnitOfWork::~DbUnitOfWork() {
    Rollback();
}

bool DbUnitOfWork::Finish(bool commit) {
    if (!m_taken) {
        return false;
    }
    m_taken = false;
    return m_joined ? commit : m_session->End(commit);
}
