// The publisher configuration: the properties text, how its entries fill the configuration slots, where
// the file is read from, and that no value reaches the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/storage/Files.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/ZRVLoadConfig.h"
#include "publisher/ZRVLoadPlistConfig.h"
#include "publisher/ZRVProperties.h"
#include "tests/platform/storage/TempDirectory.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using platform::LogSeverity;
using Zorva::AppChannel;
using Zorva::StaticStringsKey;
using Zorva::ZRVLoadConfig;
using Zorva::ZRVProperties;
using Table = Zorva::ZRVPropertiesTable;

TEST(PublisherProperties, ParsesLinesAsTheFileFormatHasThem) {
    struct Case {
        const char* what;
        const char* text;
        Table expected;
    };
    // The expected tables are ordered. For "a=1, b=2, a=3" the repeated key leaves its first place
    // and goes to the end, giving b then a. A line with two equals signs is dropped whole, and the
    // line after it is still read.
    const Case cases[] = {
        {"empty text", "", {}},
        {"blank lines, carriage returns included", "\n   \n\r\n\t\n", {}},
        {"white space around key and value", "  ad_reward_id  =  r-1 \r\n", {{"ad_reward_id", "r-1"}}},
        {"no equals sign: a key with an empty value", "app_name", {{"app_name", ""}}},
        {"nothing after the equals sign", "app_name=", {{"app_name", ""}}},
        {"two equals signs: ignored",
         "pyx_url_privacy=https://a.example/p?x=1\nchannel=c",
         {{"channel", "c"}}},
        {"a later line replaces the value and takes the later place",
         "a=1\nb=2\na=3",
         {{"b", "2"}, {"a", "3"}}},
        {"keys differing in case are different entries",
         "App_Name=x\napp_name=y",
         {{"App_Name", "x"}, {"app_name", "y"}}},
        {"no comment syntax", "# note\n", {{"# note", ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ZRVProperties::Parse(c.text), c.expected) << c.what;
}

// A configuration file in a content tree of its own; the asset directory is the folder above the content
// root.
class PublisherConfig : public EngineSideTest {
protected:
    PublisherConfig() {
        // The loader looks for Configs beside the content root, so the root must be a subfolder
        // for the files to stay inside the temporary tree.
        std::filesystem::create_directories(assets_ / "Resources");
        platform::Resources::setContentRoot(assets_ / "Resources");
    }
    // The content root is shared by the whole process, and the shipped-configuration test below
    // relies on it. The destructor body runs before the members are destroyed, so the root is back
    // before assets_ goes.
    ~PublisherConfig() override { platform::Resources::setContentRoot(shippedRoot_); }

    void WriteConfig(const std::string& channelFolder, const std::string& text) {
        std::filesystem::create_directories(assets_ / "Configs" / channelFolder);
        // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper:
        // the calling test carries on to its own checks.
        ASSERT_TRUE(platform::Files::writeAllText(
            assets_ / "Configs" / channelFolder / "zrv_config.properties", text));
    }

    // The initialiser runs before the constructor body moves the root, so this keeps the shipped
    // path for the destructor.
    const std::filesystem::path shippedRoot_ = platform::Resources::contentRoot();
    TempDirectory assets_;
};

TEST_F(PublisherConfig, FillsTheSlotsWhateverTheLetterCaseOfTheKey) {
    // The parser keeps the case of each key, so case is disregarded only when the slots are
    // filled. An entry with no slot, such as "unknown", is passed over.
    WriteConfig(
        "CN",
        "AD_REWARD_ID = reward-7\nApp_Name=Meadow\npyx_url_privacy=https://p.example/?a=b\nunknown=1\n");
    ZRVLoadConfig::LoadSDKConfig();
    EXPECT_EQ(StaticStringsKey::ZORVA_SDK_REWARDID, "reward-7");
    EXPECT_EQ(StaticStringsKey::AppName, "Meadow");
    EXPECT_EQ(StaticStringsKey::PrivacyURL, "") << "a value holding \"=\" is dropped";
    EXPECT_EQ(StaticStringsKey::BundleId, "") << "absent from the file";
}

TEST_F(PublisherConfig, OfTheTwoNativeKeysTheLaterLineWins) {
    // Both keys fill the same slot in table order. In the third text the repeated template key
    // moves behind the render line, so the slot takes "render" and then "b"; had the key kept its
    // first place, "render" would win.
    const std::pair<const char*, const char*> orders[] = {
        {"ad_render_native_id=render\nad_templete_natvie_id=template\n", "template"},
        {"ad_templete_natvie_id=template\nad_render_native_id=render\n", "render"},
        {"ad_templete_natvie_id=a\nad_render_native_id=render\nad_templete_natvie_id=b\n", "b"},
    };
    for (const auto& [text, expected] : orders) {
        // The file is overwritten in each round and the slot is not cleared between them, as every
        // text sets it anew.
        WriteConfig("CN", text);
        ZRVLoadConfig::LoadSDKConfig();
        EXPECT_EQ(StaticStringsKey::ZORVA_SDK_NATIVEID, expected) << text;
    }
}

TEST_F(PublisherConfig, ReadsTheChannelsFolderAndKeepsSlotsTheNextFileLeavesOut) {
    WriteConfig("CN", "app_name=cn\nchannel=GW002\n");
    WriteConfig("GB", "app_name=gb\n");
    ZRVLoadConfig::LoadSDKConfig();
    EXPECT_EQ(StaticStringsKey::AppName, "cn") << "the start reads the CN file";

    // Loading a second file does not clear the slots first: app_name is replaced, while the
    // channel value from the CN file stays.
    ZRVLoadConfig::ParseAndroidConfig(AppChannel::GooglePlay);
    EXPECT_EQ(StaticStringsKey::AppName, "gb");
    EXPECT_EQ(StaticStringsKey::STATS_CHANNELID, "GW002") << "a key the file lacks keeps its slot";

    // The answer comes from the file of the channel asked for and not from the slots: AppName
    // holds "gb" by now, yet this gives "cn".
    EXPECT_EQ(ZRVLoadConfig::GetConfigByKey("app_name", AppChannel::GW002), "cn");
    EXPECT_EQ(ZRVLoadConfig::GetConfigByKey("APP_NAME", AppChannel::GW002), "") << "exact key only";
}

TEST_F(PublisherConfig, NamesOnlyTheKeysInTheLogNeverTheValues) {
    // With debug logging on, the configuration lines do appear in the log, so the absence of the
    // values says something.
    StaticOtherConfig::IsDebugLog = true;
    WriteConfig("CN", "gamestats_secretkey=s3cr3t-value\nstats_app_key=app-key-value\n");
    ZRVLoadConfig::LoadSDKConfig();
    // The slot has received the value, so its absence from the log cannot come from a failed load.
    EXPECT_EQ(StaticStringsKey::GameStats_secretKey, "s3cr3t-value");
    EXPECT_TRUE(log.contains("gamestats_secretkey   -   "));
    EXPECT_TRUE(log.contains("----------- config content end -----------"));
    EXPECT_FALSE(log.contains("s3cr3t-value"));
    EXPECT_FALSE(log.contains("app-key-value"));
}

TEST_F(PublisherConfig, AMissingFileIsAnEmptyConfiguration) {
    StaticOtherConfig::IsDebugLog = true;
    // No file was written for this test, so the load finds nothing: the slot stays empty and the
    // log gets a single error from the file tools.
    ZRVLoadConfig::LoadSDKConfig();
    EXPECT_EQ(StaticStringsKey::AppName, "");
    EXPECT_TRUE(log.contains("Config is null, path : "));
    EXPECT_EQ(log.count(LogSeverity::Error, "[Error] [ZRVFileTools]"), 1)
        << "the hint names the package address";
    EXPECT_TRUE(log.contains("jar:file://"));
}

// The configuration the game ships: dummy values, one for every slot.
TEST(PublisherShippedConfig, BothChannelFilesFillEverySlot) {
    for (const AppChannel channel : {AppChannel::GW002, AppChannel::GooglePlay}) {
        // A slot keeps its old value when a file lacks its key, so without clearing, the second
        // channel could pass on what the first one left.
        ClearConfiguration();
        ZRVLoadConfig::ParseAndroidConfig(channel);
        for (const std::string* slot : ConfigurationSlots()) {
            EXPECT_FALSE(slot->empty()) << Zorva::EnumName(channel);
        }
    }
    // This plain TEST has no fixture to tidy up after it, so the shipped values are removed here
    // before other tests look at the slots.
    ClearConfiguration();
}

TEST(PublisherPlist, ReadsTheTopDictionaryAndSkipsContainers) {
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <!-- the application -->
  <key>app_name</key><string>Meadow &amp; Raid</string>
  <key>list</key><array><string>x</string><dict><key>k</key><string>v</string></dict></array>
  <key>pyx_age</key><integer>12</integer>
  <key>scale</key><real>0.5</real>
  <key>flag</key><true/>
  <key>empty</key><string/>
</dict>
</plist>)";
    // The pairs come in document order. Of the six top-level keys, "list" is skipped together with
    // everything inside its array, the nested "k" included, which leaves five.
    const std::vector<Zorva::PrefPair> pairs = Zorva::ZRVLoadPlistConfig::ParsePlist(text);
    std::vector<std::pair<std::string, std::string>> seen;
    // The values are typed, so they are turned into text to be compared in one list: the boolean
    // becomes "True", and the empty string element stays as an entry with no text.
    for (const auto& pair : pairs) seen.emplace_back(pair.Key, Zorva::PrefValueText(pair.Value));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"app_name", "Meadow & Raid"}, {"pyx_age", "12"}, {"scale", "0.5"}, {"flag", "True"}, {"empty", ""}};
    EXPECT_EQ(seen, expected);
    // Text that is no property list gives an empty result, so a caller sees the same as for a list
    // without entries.
    EXPECT_TRUE(Zorva::ZRVLoadPlistConfig::ParsePlist("not a property list").empty());
}
