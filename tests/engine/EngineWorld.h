#pragma once

#include "SessionFactory.h"
#include "TestDatabase.h"

#include <memory>
#include <string>

// A small service database for the engine tests: every table and procedure the engine reads, empty, on
// both catalogs. Tests add the rows they need with Work() and Common().
class EngineWorld {
public:
    explicit EngineWorld(TestEngine engine);

    TestDatabase& Db() { return *m_db; }
    TestEngine Engine() const { return m_db->Engine(); }
    SessionFactory& Factory() { return m_db->Factory(); }
    void Work(const std::string& script) { m_db->Exec(Catalog::QUICKWork, script); }
    void Common(const std::string& script) { m_db->Exec(Catalog::KCommon, script); }

    // The default configuration values of the service.
    void AddDefaultConfig();
    // Centres 1 Seoul, 2 Daejeon, 7 Dongdaegu, 10 Busan, 3 Gwangju-Songjeong (train), 27 Seoul, 30 Gwangju,
    // 36 Busan (quick), 50 Seoul and 51 Busan express-bus terminals, open 06:00-23:00 every day type;
    // neighbourhoods in Seoul (1114010300, 1168010100) and Busan (2611010100) with their serving centres.
    void AddCentresAndDongs();

    // Coordinates in 1/360000 degree.
    static double Units(double degrees) { return degrees * 360000.0; }

private:
    std::unique_ptr<TestDatabase> m_db;
};
