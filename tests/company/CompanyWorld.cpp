/*
 * Builds the company test world in a fixed order. It creates a TestDatabase, creates the service
 * database schema in it, seeds the rows that CompanyWorld describes with one script, and only then
 * opens the shared sessions. Count, Int and Text read the common catalog through TestDatabase's
 * private-session helpers.
 */
#include "CompanyWorld.h"

#include "ServiceDatabase.h"

#include <stdexcept>

CompanyWorld::CompanyWorld(TestEngine engine) : db(std::make_unique<TestDatabase>(engine)) {
    std::string error;
    // The schema must exist before the seed script runs; a failure throws with the reported error.
    if (!ServiceDatabase::Create(db->Location(), false, error)) {
        throw std::runtime_error("service database: " + error);
    }
    // An ASSERT failure inside Exec returns only from Exec, so the constructor goes on to open the
    // sessions even after a failed seed.
    db->Exec(Catalog::KCommon,
             "INSERT INTO CompanyGroup (CmpGrpID, CmpGrpName) VALUES (51, '한빛그룹'), (52, '다른그룹');"
             "INSERT INTO Company (SID, CompName, CmpGrpID, PermitNo) VALUES "
             "(5001, '한빛상사', 51, '123-45-67890'), (5002, '가온물산', 51, '220-81-12345'), "
             "(5003, '다른회사', 52, '');"
             "INSERT INTO Customer (CustID, CustName, CompanySID) VALUES "
             "(6001, '김민준', 0), (6002, '박지훈', 0), (6101, '이서연', 5001);"
             "INSERT INTO CMP_User (UserID, CompanyID, CustomerID, LoginID, PWSalt, PWHash, AuthID, IsValid) "
             "VALUES (7001, 5001, 6101, 'hanbit', 'x', 'x', 9, 1);"
             "INSERT INTO PublicPhone (SID, CustSID, CmpSID, PhoneNo, LastReferenceTime) VALUES "
             "(9101, 6002, 0, '0311234567', '2025-06-01 09:00:00'), "
             "(9102, 0, 5001, '0212345678', '2026-01-01 09:00:00'), "
             "(9103, 0, 5001, '0215880000', '2026-03-01 09:00:00');"
             "INSERT INTO CMP_Department (DepartmentID, CompanyID, DepartmentName, IsRemoved) VALUES "
             "(8001, 5001, '총무팀', 0), (8002, 5001, '영업팀', 0), (8003, 5001, '기획팀', 1);"
             "INSERT INTO CMP_Section (SectionID, DepartmentID, SectionName, IsRemoved) VALUES "
             "(8501, 8001, '본관', 0), (8502, 8001, '별관', 1);");
    // The sessions are opened after seeding, so they start on the complete data.
    sessions = std::make_unique<SharedSessions>(db->Factory());
    if (!sessions->Open(&error)) {
        throw std::runtime_error("sessions: " + error);
    }
}

int CompanyWorld::Count(const std::string& fromWhere) {
    // COUNT(*) returns a 64-bit type on PostgreSQL, so it is cast to INT for the 32-bit QueryInt
    // on both engines.
    return Int("SELECT CAST(COUNT(*) AS INT) AS N " + fromWhere, "N");
}

int32_t CompanyWorld::Int(const std::string& sql, const char* column) {
    return db->QueryInt(Catalog::KCommon, sql, column);
}

std::string CompanyWorld::Text(const std::string& sql, const char* column) {
    // Yields "" when the statement returns no row.
    return db->QueryText(Catalog::KCommon, sql, column);
}
