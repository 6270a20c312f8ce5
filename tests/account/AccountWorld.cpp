/*
 * Test fixture constructor that builds a small service database without demo data on the chosen
 * engine. It inserts two company groups, three companies, customers, a mobile number and a company
 * user, sets two sign-in passwords through stored procedures in one committed unit, then runs the
 * test's prepare callback and opens the shared sessions. Any failure throws runtime_error, so a
 * test never gets a half-built world. Count and Text are thin queries on KCommon.
 */
#include "AccountWorld.h"

#include "DBRecordSet.h"
#include "ServiceDatabase.h"

#include <stdexcept>

AccountWorld::AccountWorld(TestEngine engine, const std::function<void(TestDatabase&)>& prepare)
    : db(std::make_unique<TestDatabase>(engine)) {
    std::string error;
    if (!ServiceDatabase::Create(db->Location(), false, error)) {
        throw std::runtime_error("service database: " + error);
    }
    // Keys far above what the database hands out itself, so new customers never meet them.
    db->Exec(Catalog::KCommon,
             "INSERT INTO CompanyGroup (CmpGrpID, CmpGrpName) VALUES (51, '한빛그룹'), (52, '다른그룹');"
             "INSERT INTO Company (SID, CompName, CmpGrpID, IsLaterPay) VALUES "
             "(501, '한빛상사', 51, 1), (502, '가온물산', 51, 0), (503, '다른회사', 52, 0);"
             "INSERT INTO CompanyVAT (SID, CompSID, IncludeVAT) VALUES (1, 501, 1);"
             "INSERT INTO Customer (CustID, CustName, CompanySID) VALUES "
             "(1001, '김민준', 0), (1002, '박지훈', 0), (1101, '이서연', 501);"
             "INSERT INTO MobilePhone (SID, CustSID, MobileNo) VALUES (9001, 1002, '01099990000');"
             "INSERT INTO CMP_User (UserID, CompanyID, CustomerID, LoginID, PWSalt, PWHash, AuthID, IsValid) "
             "VALUES (7001, 501, 1101, 'hanbit', 'x', 'x', 9, 1);");
    // A private session that is used only for the sign-ins and released before prepare runs.
    auto session = db->Factory().OpenPrivate(Catalog::KCommon, &error);
    if (!session) {
        throw std::runtime_error("session: " + error);
    }
    {
        // Both procedure calls commit together; a failed call throws before Commit is reached.
        DbUnitOfWork unit(*session, true);
        DBRecordSet a, b;
        // Sets "pw1" for the login "kim" of customer 1001 and "hb1" for company user 7001 through
        // the service's own procedures.
        if (!a.Open(session.get(), "EXEC MINI_UpdateMiniLoginIDNPassword 1001, 'kim', 'pw1'") ||
            !b.Open(session.get(), "EXEC CMP_UserChangePW 7001, 'hb1'")) {
            throw std::runtime_error("sign-ins: " + session->LastError());
        }
        if (!unit.Commit()) {
            throw std::runtime_error("sign-ins: " + session->LastError());
        }
    }
    session.reset();
    // Runs after the fixed rows and sign-ins but before the shared sessions open, so procedures it
    // adds are there when they open.
    if (prepare) {
        prepare(*db);
    }
    sessions = std::make_unique<SharedSessions>(db->Factory());
    if (!sessions->Open(&error)) {
        throw std::runtime_error("sessions: " + error);
    }
}

// fromWhere must begin with FROM, since it is appended right after the alias N.
int AccountWorld::Count(const std::string& fromWhere) {
    return db->QueryInt(Catalog::KCommon, "SELECT CAST(COUNT(*) AS INT) AS N " + fromWhere, "N");
}

std::string AccountWorld::Text(const std::string& sql, const char* column) {
    return db->QueryText(Catalog::KCommon, sql, column);
}
