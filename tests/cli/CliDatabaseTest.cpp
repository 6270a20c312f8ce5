/*
 * Resolves the CLI's database location through CliDatabaseLocation inside a temporary home, adding
 * one source at a time and checking that each new source takes over.
 */
#include "CliDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// The command line beats PARCELO_DB, which beats the configuration file, which beats the embedded default;
// the embedded default is made with the demo world the first time it is used.
TEST(CliDatabaseLocation, FollowsTheOrderOfPrecedence) {
    std::string tmpl = (fs::temp_directory_path() / "parcelo-cli-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in tmpl's own buffer, so tmpl then names the directory it
    // created.
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const fs::path home(tmpl);
    // Points both data and configuration into the temporary home, so no real user files are read
    // or created.
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    // An inherited value would otherwise beat the configuration file.
    unsetenv("PARCELO_DB");

    std::string error;
    auto embedded = CliDatabaseLocation(std::nullopt, error);
    ASSERT_TRUE(embedded) << error;
    EXPECT_EQ(embedded->target, (home / "data" / "Parcelo" / "service-db").string());
    EXPECT_TRUE(fs::exists(home / "data" / "Parcelo" / "service-db" / "KCommon.db"));

    fs::create_directories(home / "config" / "Parcelo");
    // The "sqlite:" prefix selects the engine and is stripped from target.
    std::ofstream(home / "config" / "Parcelo" / "parcelo.ini")
        << "[Database]\nLocation=sqlite:/srv/configured\n";
    auto configured = CliDatabaseLocation(std::nullopt, error);
    ASSERT_TRUE(configured);
    EXPECT_EQ(configured->target, "/srv/configured");

    setenv("PARCELO_DB", "sqlite:/srv/environment", 1);
    EXPECT_EQ(CliDatabaseLocation(std::nullopt, error)->target, "/srv/environment");
    EXPECT_EQ(CliDatabaseLocation(std::string("sqlite:/srv/option"), error)->target, "/srv/option");
    // An unknown scheme yields an empty optional and an error message.
    EXPECT_FALSE(CliDatabaseLocation(std::string("oracle:x"), error));
    EXPECT_NE(error.find("unknown database location"), std::string::npos);

    unsetenv("PARCELO_DB");
    fs::remove_all(home);
}
