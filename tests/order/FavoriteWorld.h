#pragma once

#include "ServiceDatabase.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <memory>
#include <stdexcept>
#include <string>

// A fresh service database (schema only) with three neighbourhoods, a lot of 명동 with its own coordinates,
// and the shared sessions on it: what the favourite-address tests and windows need.
// Thread use: the test's thread.
struct FavoriteWorld {
    explicit FavoriteWorld(TestEngine engine) : db(std::make_unique<TestDatabase>(engine)) {
        std::string error;
        if (!ServiceDatabase::Create(db->Location(), false, error)) {
            throw std::runtime_error("service database: " + error);
        }
        db->Exec(Catalog::QUICKWork, "INSERT INTO Dong (DongCode, Sido, Sigu, DongName, LON, LAT) VALUES "
                                     "('1114012000', '서울특별시', '중구', '명동', 45672000, 13522000), "
                                     "('2611010200', '부산광역시', '중구', '중앙동', 46453140, 12637368), "
                                     "('4111000001', '경기도', '수원시', 'O''Neil동', 1, 2)");
        db->Exec(Catalog::QUICKWork, "INSERT INTO JIBUN (B_CODE, SAN, JIBUN_M, JIBUN_S, LON, LAT) VALUES "
                                     "('1114012000', '1', 12, 3, 45672500, 13522500), "
                                     "('1114012000', '2', 7, 0, 45673000, 13523000)");
        sessions = std::make_unique<SharedSessions>(db->Factory());
        if (!sessions->Open(&error)) {
            throw std::runtime_error("sessions: " + error);
        }
    }

    DBSession& Common() { return sessions->CommonSession(); }
    DBSession& Work() { return sessions->WorkSession(); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SharedSessions> sessions;
};
