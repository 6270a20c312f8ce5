#pragma once

#include "DbLocation.h"
#include "SessionFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TestEngine { SQLite, PostgreSQL };

// SQLite always; PostgreSQL too when PARCELO_TEST_PG holds a server URI.
std::vector<TestEngine> AvailableEngines();
std::string EngineName(TestEngine engine);

// A fresh, empty service database for one test: two SQLite files in a temporary folder, or a new PostgreSQL
// database (created from the server in PARCELO_TEST_PG) with one schema per catalog. Removed again by the
// destructor.
// Thread use: the test's thread; the sessions it opens follow their own rules.
class TestDatabase {
public:
    explicit TestDatabase(TestEngine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    TestEngine Engine() const { return m_engine; }
    const DbLocation& Location() const { return m_location; }
    SessionFactory& Factory() { return *m_factory; }

    // Runs a script in the engine's own dialect on a catalog; fails the test when it does not run.
    void Exec(Catalog catalog, std::string_view script);
    // One column of the first row of a statement (adapted like the client's) on a private session:
    // an integer, or a text ("" without a row). Throws when the statement does not run.
    int32_t QueryInt(Catalog catalog, const std::string& sql, const char* column);
    std::string QueryText(Catalog catalog, const std::string& sql, const char* column);

    // PostgreSQL: a login role name of this database's own (dropped with it), and the location as that
    // role with a password.
    std::string ClientRoleName();
    DbLocation LocationAs(const std::string& role, const std::string& password) const;

private:
    TestEngine m_engine;
    DbLocation m_location;
    std::string m_pgServer;
    std::string m_pgDatabase;
    bool m_hasRole = false;
    std::unique_ptr<SessionFactory> m_factory;
};

// Pretty names for engine-parameterised tests: "SQLite", "PostgreSQL".
struct EngineParamName {
    template <class ParamInfo> std::string operator()(const ParamInfo& info) const {
        return EngineName(info.param);
    }
};
