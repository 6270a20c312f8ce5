/*
 * Checks that UpdaterSettings::Load gives its built-in values when the folder holds no
 * ParceloUpdater.ini, and that a file in that folder replaces only the values it sets.
 */
#include "UpdaterSettings.h"
#include "FtpTestServer.h"

#include <gtest/gtest.h>

TEST(UpdaterSettingsTest, BuiltInDefaultsWithoutAFile) {
    TempFolder folder;
    // The folder is passed with a trailing '/', the same form the updater tests use for the
    // installation folder.
    const UpdaterSettings settings = UpdaterSettings::Load(folder.Path().string() + "/");
    EXPECT_EQ(settings.host, "localhost");
    EXPECT_EQ(settings.user, "Updater_Parcelo");
    EXPECT_EQ(settings.password, "Courier_WillowMarketGuest");
    EXPECT_EQ(settings.telephone, "1588-0000");
}

TEST(UpdaterSettingsTest, FileBesideTheUpdaterOverridesWhatItSets) {
    TempFolder folder;
    // The file mixes a comment line, CRLF endings, a padded key and value, an empty User, a value
    // holding '=' and ';', and a Telephone under [Other]; the expectations show trimming, a split
    // at the first '=' only, and that [Other] does not supply the telephone.
    WriteFile(folder.Path() / "ParceloUpdater.ini", "; deployment\r\n"
                                                    "[Server]\r\n"
                                                    "  Host = updates.example:2121 \r\n"
                                                    "User=\r\n"
                                                    "Password=p=w;d\r\n"
                                                    "[Other]\r\n"
                                                    "Telephone=0000\r\n"
                                                    "[CallCentre]\r\n"
                                                    "Telephone=1600-1234\r\n");
    const UpdaterSettings settings = UpdaterSettings::Load(folder.Path().string() + "/");
    EXPECT_EQ(settings.host, "updates.example:2121");
    EXPECT_EQ(settings.user, "Updater_Parcelo"); // an empty value keeps the default
    EXPECT_EQ(settings.password, "p=w;d");
    EXPECT_EQ(settings.telephone, "1600-1234");
}
