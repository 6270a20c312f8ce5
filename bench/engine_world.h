// Worlds for the engine benchmarks: the demo world on SQLite (and on PostgreSQL when PARCELO_TEST_PG names
// a server), made once per process, and the national-size world on SQLite, made once and kept in a folder
// (PARCELO_BENCH_NATIONAL, default /tmp/parcelo-bench-engine-national) for later runs.
#pragma once

#include "NationalWorld.h"
#include "ServiceDatabase.h"
#include "TestDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace bench_engine {

// db is set only for demo worlds and owns their temporary database; the national world has only a
// location and factory.
struct World {
    std::unique_ptr<TestDatabase> db; // demo worlds
    DbLocation location;
    std::unique_ptr<SessionFactory> factory;
};

// Made once per engine and cached; on failure nullptr is returned without caching, so a later call
// tries again.
inline World* DemoWorld(TestEngine engine) {
    static std::unique_ptr<World> worlds[2];
    auto& w = worlds[engine == TestEngine::SQLite ? 0 : 1];
    if (!w) {
        auto made = std::make_unique<World>();
        made->db = std::make_unique<TestDatabase>(engine);
        std::string error;
        if (!ServiceDatabase::Create(made->db->Location(), true, error)) {
            std::fprintf(stderr, "demo world: %s\n", error.c_str());
            return nullptr;
        }
        // The location is copied out so demo and national worlds are reached the same way through
        // location and factory.
        made->location = made->db->Location();
        made->factory = std::make_unique<SessionFactory>(made->location);
        w = std::move(made);
    }
    return w.get();
}

// Reuses an existing world in the folder and builds one only when none exists there, so removing
// the folder forces a rebuild on the next run.
inline World* NationalSqliteWorld() {
    static std::unique_ptr<World> world;
    if (!world) {
        const char* env = std::getenv("PARCELO_BENCH_NATIONAL");
        DbLocation location{DbLocation::Kind::SQLite,
                            env && *env ? env : "/tmp/parcelo-bench-engine-national"};
        if (!ServiceDatabase::Exists(location)) {
            std::string error;
            std::fprintf(stderr, "making the national-size world in %s (once)...\n", location.target.c_str());
            // On failure nothing is cached, so the next call tries to build again.
            if (!NationalWorld::ForToday(NationalWorld::Size{}).Create(location, error)) {
                std::fprintf(stderr, "national world: %s\n", error.c_str());
                return nullptr;
            }
        }
        world = std::make_unique<World>();
        world->location = location;
        world->factory = std::make_unique<SessionFactory>(location);
    }
    return world.get();
}

// The PostgreSQL check comes first, so a missing server gets its own message rather than the
// generic one.
inline bool Ready(benchmark::State& state, World* world, TestEngine engine) {
    if (engine == TestEngine::PostgreSQL && AvailableEngines().size() < 2) {
        state.SkipWithError("PARCELO_TEST_PG is not set");
        return false;
    }
    if (!world) {
        state.SkipWithError("the world cannot be made");
        return false;
    }
    return true;
}

} // namespace bench_engine
