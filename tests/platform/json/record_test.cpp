/*
 * Checks the mapping between C++ structs and JSON text that MEADOWRAID_RECORD sets up. Each sample
 * struct lists its fields through the macro; toJsonText() then writes them in order, while
 * fromJsonText() keeps the defaults of members the text leaves out and returns nothing, with a
 * reason, if a member does not fit. played() supplies the filled record that the write, read-back
 * and nlohmann tests share. Equality of whole structs decides whether a read was right.
 */
#include "platform/json/Record.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace sample {

// The values have gaps, so writing an enumerator's position instead of its value would show:
// Armor1 is 3, though its index is 2.
enum class Skill { BonusBaby1 = 0, BonusGem = 1, Armor1 = 3, RangedWeapon2 = 9 };

struct Counter {
    std::string id;
    int count = 0;
    bool operator==(const Counter&) const = default;
};
MEADOWRAID_RECORD(Counter, id, count)

struct Counters {
    std::vector<Counter> EventCount;
    bool operator==(const Counters&) const = default;
};
MEADOWRAID_RECORD(Counters, EventCount)

struct Progress {
    // Nested like the profile's own reward-skill record, so the field list must be found through the owner.
    struct Skills {
        std::vector<std::string> rewardSkills;
        // Not empty by default, like weapons below, so that a test can tell an absent list, which
        // keeps this, from an empty one, which replaces it.
        std::vector<Skill> availableSkills{Skill::BonusBaby1, Skill::BonusGem, Skill::Armor1};
        int pickCount = 0;
        bool operator==(const Skills&) const = default;
    };

    int nCoins = 0;
    int level = 1;
    std::string firstTime;
    std::vector<std::string> skins;
    std::string currentSkin;
    std::vector<std::string> weapons{"Default"};
    Counters progressEventData;
    Skills rewardSkillProgess;
    std::vector<Skill> usingSkills;
    bool operator==(const Progress&) const = default;
};
MEADOWRAID_RECORD(Progress::Skills, rewardSkills, availableSkills, pickCount)
MEADOWRAID_RECORD(Progress, nCoins, level, firstTime, skins, currentSkin, weapons, progressEventData,
                  rewardSkillProgess, usingSkills)

struct Numbers {
    bool flag = false;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    bool operator==(const Numbers&) const = default;
};
MEADOWRAID_RECORD(Numbers, flag, big, small, ratio, precise)

// As wide as the biggest saved record and then some, so the field list macro is known to reach that far.
struct Wide {
    // Each default is the field's own number, so a missing or misplaced field breaks the count
    // from 1 to 40.
    int f01 = 1, f02 = 2, f03 = 3, f04 = 4, f05 = 5, f06 = 6, f07 = 7, f08 = 8, f09 = 9, f10 = 10;
    int f11 = 11, f12 = 12, f13 = 13, f14 = 14, f15 = 15, f16 = 16, f17 = 17, f18 = 18, f19 = 19, f20 = 20;
    int f21 = 21, f22 = 22, f23 = 23, f24 = 24, f25 = 25, f26 = 26, f27 = 27, f28 = 28, f29 = 29, f30 = 30;
    int f31 = 31, f32 = 32, f33 = 33, f34 = 34, f35 = 35, f36 = 36, f37 = 37, f38 = 38, f39 = 39, f40 = 40;
};
MEADOWRAID_RECORD(Wide, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16, f17,
                  f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35,
                  f36, f37, f38, f39, f40)

}  // namespace sample

using platform::fromJsonText;
using platform::toJsonText;
using sample::Progress;
using sample::Skill;

namespace {

Progress played() {
    Progress p;
    p.nCoins = 120;
    p.level = 7;
    p.firstTime = "2024-03-05 10:20:30";
    p.skins = {"baby5", "fr\xC3\xB6g"};
    p.currentSkin = "line\nbreak \"quoted\" \x01";
    p.progressEventData.EventCount = {{"a", 3}, {"b", 1}};
    p.rewardSkillProgess.availableSkills = {Skill::Armor1};
    p.rewardSkillProgess.pickCount = 2;
    p.usingSkills = {Skill::RangedWeapon2, Skill::BonusBaby1};
    return p;
}

}  // namespace

TEST(Record, WritesCompactJsonInDeclarationOrder) {
    EXPECT_EQ(
        toJsonText(played()),
        R"({"nCoins":120,"level":7,"firstTime":"2024-03-05 10:20:30","skins":["baby5","fr)"
        "\xC3\xB6"
        R"(g"],"currentSkin":"line\nbreak \"quoted\" \u0001","weapons":["Default"],)"
        R"("progressEventData":{"EventCount":[{"id":"a","count":3},{"id":"b","count":1}]},)"
        R"("rewardSkillProgess":{"rewardSkills":[],"availableSkills":[3],"pickCount":2},"usingSkills":[9,0]})");
    EXPECT_EQ(
        toJsonText(Progress{}),
        R"({"nCoins":0,"level":1,"firstTime":"","skins":[],"currentSkin":"","weapons":["Default"],)"
        R"("progressEventData":{"EventCount":[]},)"
        R"("rewardSkillProgess":{"rewardSkills":[],"availableSkills":[0,1,3],"pickCount":0},"usingSkills":[]})");
}

TEST(Record, ReadsBackWhatItWrote) {
    EXPECT_EQ(fromJsonText<Progress>(toJsonText(played())), played());
    // -(1 << 40) does not fit in 32 bits, and 255 is the top of its byte. 0.1f must come out as
    // 0.1, not as the longer double it widens to.
    const sample::Numbers numbers{true, -(std::int64_t{1} << 40), 255, 0.1f, 0.1};
    EXPECT_EQ(toJsonText(numbers),
              R"({"flag":true,"big":-1099511627776,"small":255,"ratio":0.1,"precise":0.1})");
    EXPECT_EQ(fromJsonText<sample::Numbers>(toJsonText(numbers)), numbers);
    // The largest and the smallest magnitudes a float has must survive the text and the range
    // check on the way back.
    for (const float edge : {FLT_MAX, -FLT_MAX, FLT_TRUE_MIN}) {
        const sample::Numbers extreme{false, 0, 0, edge, 0};
        EXPECT_EQ(fromJsonText<sample::Numbers>(toJsonText(extreme)), extreme) << edge;
    }
}

TEST(Record, ReadFillsADefaultRecord) {
    struct Case {
        const char* json;
        Progress expected;
    };
    Progress absentKeepDefaults;
    Progress nestedMemberKeepsDefaults;
    nestedMemberKeepsDefaults.rewardSkillProgess.pickCount = 4;
    Progress emptyListReplaces;
    emptyListReplaces.rewardSkillProgess.availableSkills.clear();
    emptyListReplaces.weapons.clear();
    // A null empties a text, a list or a nested record. Only weapons shows it here, as its default
    // is not empty.
    Progress nullsReadEmpty;
    nullsReadEmpty.weapons.clear();
    Progress unknownIgnored;
    // Member names are matched with their case, so 'Level' is as unknown as 'zzz' and level stays
    // 1.
    unknownIgnored.nCoins = 5;
    const Case cases[] = {
        {"{}", absentKeepDefaults},
        {R"({"rewardSkillProgess":{"pickCount":4}})", nestedMemberKeepsDefaults},
        {R"({"weapons":[],"rewardSkillProgess":{"availableSkills":[]}})", emptyListReplaces},
        {R"({"weapons":null,"firstTime":null,"progressEventData":null})", nullsReadEmpty},
        {R"({"zzz":[1,{"x":2}],"nCoins":5,"Level":99})", unknownIgnored},
        {"\xEF\xBB\xBF {\"nCoins\":0}\n", absentKeepDefaults},
    };
    for (const auto& c : cases) {
        std::string reason;
        // The last case also starts with a UTF-8 byte order mark, which is skipped. An empty
        // result equals no record, so a failed read fails here and prints its reason.
        EXPECT_EQ(fromJsonText<Progress>(c.json, &reason), c.expected) << c.json << " " << reason;
    }
    EXPECT_EQ(fromJsonText<Progress>(R"({"skins":["a",null]})")->skins, (std::vector<std::string>{"a", ""}));
}

TEST(Record, AnyBadMemberFailsTheWholeRead) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // An integer must be written as one: 1.0 is refused, and so is null, although texts and lists
    // take it. 99999999999999999999 does not fit in 64 bits, so the parser yields a floating-point
    // number and the reason names the type, not the range. 4294967296 is 2^32; cut to 32 bits it
    // would turn into 0, a valid Skill, and the bad value would go unnoticed.
    const Case cases[] = {
        {"", "parse error"},
        {"not json", "parse error"},
        {R"({"nCoins":1} x)", "parse error"},
        {R"({"nCoins":1)", "parse error"},
        {"null", "expected an object"},
        {"[]", "expected an object"},
        {R"({"nCoins":"5"})", "nCoins: expected an integer"},
        {R"({"nCoins":1.0})", "nCoins: expected an integer"},
        {R"({"nCoins":true})", "nCoins: expected an integer"},
        {R"({"nCoins":null})", "nCoins: expected an integer"},
        {R"({"nCoins":2147483648})", "nCoins: the integer 2147483648 is out of range"},
        {R"({"nCoins":-2147483649})", "nCoins: the integer -2147483649 is out of range"},
        {R"({"nCoins":99999999999999999999})", "nCoins: expected an integer"},
        {R"({"firstTime":7})", "firstTime: expected a text"},
        {R"({"skins":"baby5"})", "skins: expected a list"},
        {R"({"skins":["baby5",3]})", "skins[1]: expected a text"},
        {R"({"usingSkills":[1,4294967296]})", "usingSkills[1]: the integer 4294967296 is out of range"},
        {R"({"progressEventData":[]})", "progressEventData: expected an object"},
        {R"({"progressEventData":{"EventCount":[{"id":"a","count":"x"}]}})",
         "progressEventData.EventCount[0].count: expected an integer"},
        {R"({"level":3,"rewardSkillProgess":{"availableSkills":[null]}})",
         "rewardSkillProgess.availableSkills[0]: expected an integer"},
        {"{\"currentSkin\":\"\xFF\"}", "parse error"},
    };
    for (const auto& c : cases) {
        std::string reason;
        // Good members read before the bad one, such as level 3, are not handed back.
        EXPECT_EQ(fromJsonText<Progress>(c.json, &reason), std::nullopt) << c.json;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.json << " gave: " << reason;
    }
}

TEST(Record, NumberFieldsCheckTheirOwnRange) {
    // Just past the limits: 256 and -1 for an unsigned byte, 2^63 for a signed 64-bit integer, and
    // 1e39 where a float ends near 3.4e38. A flag takes no number, not even 1.
    const char* refused[] = {
        R"({"small":256})",  R"({"small":-1})",    R"({"flag":1})",
        R"({"ratio":1e39})", R"({"ratio":"0.5"})", R"({"big":9223372036854775808})",
    };
    for (const char* json : refused) EXPECT_EQ(fromJsonText<sample::Numbers>(json), std::nullopt) << json;
    EXPECT_EQ(fromJsonText<sample::Numbers>(R"({"ratio":2,"big":-9223372036854775808})"),
              (sample::Numbers{false, INT64_MIN, 0, 2.0f, 0}));
}

TEST(Record, NonFiniteFloatIsWrittenAsZero) {
    // JSON has no infinity or NaN, so 0.0 is written and the member stays a number.
    const sample::Numbers numbers{false, 0, 0, std::numeric_limits<float>::infinity(), std::nan("")};
    EXPECT_EQ(toJsonText(numbers), R"({"flag":false,"big":0,"small":0,"ratio":0.0,"precise":0.0})");
}

TEST(Record, ListsEveryFieldOfAWideRecordInOrder) {
    const platform::Json json = platform::toJson(sample::Wide{});
    ASSERT_EQ(json.size(), 40u);
    int expected = 1;
    for (const auto& [key, value] : json.items()) EXPECT_EQ(value, expected++) << key;
}

TEST(Record, WorksWithNlohmannConversions) {
    const platform::Json json = played();
    EXPECT_EQ(json.at("level"), 7);
    EXPECT_EQ(json.get<Progress>(), played());
    // nlohmann's get() has no empty result to give, so a bad member throws where fromJsonText()
    // would return nothing.
    EXPECT_THROW((void)platform::Json::parse(R"({"level":"x"})").get<Progress>(), platform::RecordReadError);
    EXPECT_EQ(platform::fromJson<Progress>(json), played());
}
