// TLS to the server with its certificate verified, against the throwaway server's own certificate
// authority (scripts/pg-throwaway.sh makes one and names it in PARCELO_TEST_PG_CA; its certificate is for
// "localhost" only).
#include "DemoDatabase.h"

#include <cstdlib>

namespace {

class TlsConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* ca = std::getenv("PARCELO_TEST_PG_CA");
        if (AvailableEngines().size() < 2 || !ca || !*ca) {
            GTEST_SKIP() << "needs the throwaway server with its certificate authority (PARCELO_TEST_PG_CA)";
        }
        m_ca = ca;
        m_db = std::make_unique<TestDatabase>(TestEngine::PostgreSQL);
    }
    // The test database's location with another host and these parameters.
    DbLocation At(const std::string& host, const std::string& params) const {
        std::string uri = m_db->Location().target;
        const size_t at = uri.find('@') + 1;
        const size_t colon = uri.find(':', at);
        std::string rest = uri.substr(colon);
        rest = rest.substr(0, rest.find('?'));
        return {DbLocation::Kind::PostgreSQL, uri.substr(0, at) + host + rest + "?" + params};
    }
    bool Opens(const DbLocation& location, std::string& error) {
        DBConnection conn;
        const bool ok = conn.Open(ConnectionString(location, Catalog::KCommon));
        error = conn.LastError();
        if (ok) {
            DbResultSet rows;
            m_tls = conn.Execute(
                        "SELECT CAST(ssl AS int) AS on_tls FROM pg_stat_ssl WHERE pid = pg_backend_pid()",
                        rows) &&
                    rows.rowCount == 1 && rows.At(0, 0).AsInt64() == 1;
        }
        return ok;
    }

    std::string m_ca;
    std::unique_ptr<TestDatabase> m_db;
    bool m_tls = false;
};

TEST_F(TlsConnectionTest, VerifiedCertificateConnectsAndAWrongNameOrAuthorityIsRefusedWithTheReason) {
    std::string error;
    EXPECT_TRUE(Opens(At("localhost", "sslmode=verify-full&sslrootcert=" + m_ca), error)) << error;
    EXPECT_TRUE(m_tls);

    // The certificate is for localhost: reached as 127.0.0.1 the name does not match.
    EXPECT_FALSE(Opens(At("127.0.0.1", "sslmode=verify-full&sslrootcert=" + m_ca), error));
    EXPECT_NE(error.find("does not match host name"), std::string::npos) << error;

    // An authority the client does not know of.
    EXPECT_FALSE(Opens(At("localhost", "sslmode=verify-full&sslrootcert=/nonexistent/ca.crt"), error));
    EXPECT_NE(error.find("root certificate file"), std::string::npos) << error;
}

} // namespace
