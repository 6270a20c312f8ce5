/*
 * Tests how AppConfig reads INI text, what it falls back to for missing or invalid values, how
 * Load treats a file on disk, and where DefaultPath puts the file. Parse gets leading bytes before
 * the first line, comment lines starting with ';' or '#', padded keys and values, CRLF endings, a
 * quoted value and a line without '='. Load replaces the whole configuration, whether or not the
 * file exists. DefaultPath is built from XDG_CONFIG_HOME.
 */
#include "AppConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(AppConfig, ReadsSectionsKeysAndComments) {
    // Each oddity here must be skipped or stripped for the exact values below to match: the
    // padding and "\r" around the location, the quotes around the telephone and the trailing "not
    // a pair" line.
    const AppConfig config =
        AppConfig::Parse("\xEF\xBB\xBF; written by hand\n"
                         "[database]\n"
                         "  location = postgresql://parcelo:pw@db.local:5432/parcelo  \r\n"
                         "# the dispatch server\n"
                         "[QuickServer]\n"
                         "ADDRESS=10.1.2.3\n"
                         "Port=6001\n"
                         "[CallCentre]\n"
                         "Telephone=\"1588-7777\"\n"
                         "not a pair\n");
    EXPECT_EQ(config.DatabaseLocation(), "postgresql://parcelo:pw@db.local:5432/parcelo");
    EXPECT_EQ(config.QuickServerAddress(), "10.1.2.3");
    EXPECT_EQ(config.QuickServerPort(), 6001);
    EXPECT_EQ(config.CallCentreTelephone(), "1588-7777");
    // Lookup ignores case in both section and key, so "QUICKSERVER" and "address" find what was
    // written as [QuickServer] ADDRESS.
    EXPECT_EQ(config.Value("QUICKSERVER", "address"), "10.1.2.3");
}

TEST(AppConfig, DefaultsForWhatIsMissingOrWrong) {
    const AppConfig empty = AppConfig::Parse("");
    EXPECT_EQ(empty.DatabaseLocation(), "");
    EXPECT_EQ(empty.QuickServerAddress(), "127.0.0.1");
    EXPECT_EQ(empty.QuickServerPort(), 5001);
    EXPECT_EQ(empty.CallCentreTelephone(), "1588-0000");
    // Zero, 70000, trailing letters, a negative number and an empty value each give the default
    // 5001 rather than a partial or wrapped number.
    for (const char* port : {"0", "70000", "50a", "-1", ""}) {
        EXPECT_EQ(AppConfig::Parse(std::string("[QuickServer]\nPort=") + port).QuickServerPort(), 5001)
            << port;
    }
    // A key outside any section is not the database location.
    EXPECT_EQ(AppConfig::Parse("Location=sqlite:/x\n").DatabaseLocation(), "");
}

TEST(AppConfig, LoadsTheFileAndToleratesItsAbsence) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "parcelo-appconfig-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppConfig config;
    // The stale value set first shows that loading a missing file resets the configuration rather
    // than keeping what was there.
    config.SetValue("Database", "Location", "stale");
    std::string error;
    // A missing file is not an error: Load returns true and the defaults apply.
    ASSERT_TRUE(AppConfig::Load(dir / "missing.ini", config, &error));
    EXPECT_EQ(config.DatabaseLocation(), "");

    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before Load reads it.
    std::ofstream(dir / "parcelo.ini") << "[Database]\nLocation=sqlite:/srv/parcelo\n";
    ASSERT_TRUE(AppConfig::Load(dir / "parcelo.ini", config, &error));
    EXPECT_EQ(config.DatabaseLocation(), "sqlite:/srv/parcelo");
    std::filesystem::remove_all(dir);
}

TEST(AppConfig, LivesInTheUsersConfigurationFolder) {
    // The old value is copied before setenv can change it and is put back afterwards, so later
    // tests in the same process see the original environment; a variable that was unset is unset
    // again rather than left empty.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-home", 1);
    EXPECT_EQ(AppConfig::DefaultPath(), std::filesystem::path("/tmp/cfg-home/Parcelo/parcelo.ini"));
    if (old) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

} // namespace
