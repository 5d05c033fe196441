/*
 * Pins the save file from the cipher up to the recovery from damage. A record becomes JSON, is
 * sealed by Security under the pass phrase and lands on disk as Base64, and a start takes the same
 * road back; a sample sealed outside the program holds both directions to the format. The file
 * tests mostly put a save in place, start a profile, run a frame, then look at the file, the copy
 * set aside and the log. The order matters, because a profile reads at its start and writes a
 * marked record on a frame.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "core/Profile.h"
#include "core/Security.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/TextCipher.h"
#include "platform/json/Record.h"
#include "tests/core/ProfileTest.h"

namespace {

using Kivo::Profile;
using Kivo::Security;
using Kivo::SkillItemType;
using platform::toJsonText;
using platform::crypto::Bytes;

// A new record, member by member in the saved order.
constexpr const char* kDefaultRecord =
    R"({"nCoins":0,"level":1,"playCount":0,"keyCount":0,"firstTime":"","testLevelName":"","skins":[],)"
    R"("currentSkin":"","weaponUnlockIndex":0,"weapons":["Default"],"currentWeapon":"Default",)"
    R"("rewardSkinIndex":0,"rewardWeaponIndex":0,"skinRequirementIndex":0,"weaponRequirementIndex":0,)"
    R"("progressSkinValue":0,"progressWeaponValue":0,"progressEventData":{"EventCount":[]},)"
    R"("rewardSkillProgess":{"rewardSkills":[],"availableSkills":[0,2,3,4,1],)"
    R"("notAvailableSkills":[6,7,8,5,9,10],"newUnlockSkills":[],"adsSkills":[1,8,10,9,5],)"
    R"("rangedWeaponAdsSkills":[8,10,9],"rangedWeapon1PickCount":0},"failSceneAppearCount":0,)"
    R"("failSceneReviveCount":0,"failSceneReviveByGemCount":0,"failSceneReviveByAdsCount":0,)"
    R"("skillPopupShow":0,"skillPopupGetGems":0,"numberFirstPopupShow":0,"numberSecondPopupShow":0,)"
    R"("numberRevive":0,"reviveChapterCount":0,"usingSkills":[],"idSkinUnlock":0,"idWeaponUnlock":0,)"
    R"("numberClickAdsEarnGem":0})";

// A save sealed independently (Python's PBKDF2 and libmcrypt's "rijndael-256" in CBC, PKCS7 by hand) under
// the pass phrase "Qxtw5173" with the salt 10..2f and the vector 80..9f.
constexpr const char* kOtherPhrase = "Qxtw5173";
constexpr const char* kOtherRecord =
    R"({"nCoins":1250,"level":7,"playCount":9,"keyCount":2,"firstTime":"2026-01-02 03:04:05",)"
    R"("testLevelName":"","skins":["baby5","frog"],"currentSkin":"frog","weaponUnlockIndex":1,)"
    R"("weapons":["Default","Bat"],"currentWeapon":"Bat","rewardSkinIndex":0,"rewardWeaponIndex":-1,)"
    R"("skinRequirementIndex":3,"weaponRequirementIndex":1,"progressSkinValue":14,"progressWeaponValue":5,)"
    R"("progressEventData":{"EventCount":[{"id":"level_start","count":3},{"id":"skill_popup","count":1}]},)"
    R"("rewardSkillProgess":{"rewardSkills":[],"availableSkills":[0,2,3,4,1,7],)"
    R"("notAvailableSkills":[6,8,5,9,10],"newUnlockSkills":[7],"adsSkills":[1,8,10,9,5],)"
    R"("rangedWeaponAdsSkills":[8,10,9],"rangedWeapon1PickCount":2},"failSceneAppearCount":1,)"
    R"("failSceneReviveCount":0,"failSceneReviveByGemCount":0,"failSceneReviveByAdsCount":0,)"
    R"("skillPopupShow":4,"skillPopupGetGems":300,"numberFirstPopupShow":2,"numberSecondPopupShow":0,)"
    R"("numberRevive":1,"reviveChapterCount":0,"usingSkills":[7,2],"idSkinUnlock":1,"idWeaponUnlock":0,)"
    R"("numberClickAdsEarnGem":0})";
constexpr const char* kOtherSave =
    "EBESExQVFhcYGRobHB0eHyAhIiMkJSYnKCkqKywtLi+AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2enz8+DUPRPY+wCnDkhEMM"
    "Nu+aRxL2gizIDs1H8B+kfemSXN5jhwZk0rlvbBei15GZxVcoH5ucrwvEehVSlE8dffk1OYcsYFkGwVTz6jcelabiODK52++UJSu8LCRv"
    "SMrcVuYR+cDwEW2m/EuTFu/huJZllsyrqbjBq5jVlVWjEf2JXcIBdOS5orUnxMO3GrL/8+HzrDWSWi/oYnwUEjWlv98YZv5OfhVGap7l"
    "SoQ3mHgtEVwswJFRiv2tMW1ZSSwfGe88ojQbH7b2TyJbm1we1im77EgR52CBNuSkmqVDmbOl5AxKSLBqG0cE8KzMpsGjctJQzWLGvbH/"
    "/2TI2Un68o+acASZTXQd0qVJFgOdi4axMi3UBCPJ93STmW3IPSfhnWUOysH3jXCfeQHkTsKJ9+mafHsKz1cf27Zg115ob+dX8UBs+oHx"
    "NeHRtajOk8zOOjJXlvTdyLR1lsAB9xRmEhX6EHyl3kZZJgqVLCpIFVQVuSbTL6gsRGUsePBOaLi7w9V3qkO3B1xlH/6T4M/EtFI5y1sW"
    "4LhX1cU95HtsJtbp8Z9mx/a6TlA2zpBuoUDyQegSlAlG1g8hcHarnudSCDSEkdHzJyx+3kNips844eRFu/LCyxgleN1WRam+qfnBBTS4"
    "2oxbGSEa88YEYRajVmsN3ObxW2cPNfwyxe1g6QZmyq7H1wdM8Ntb0wLgK2fN65xuAoQxwbY49LzOFqm84A+1zLGF1gSnMKvE6hCbim35"
    "5xN1nB3bdAi/+2JjLUQ4GDX83kDrvnLNjyfinCROUoREAnZ59aRIwmk92yBhh3CKmrWv3vn/s+zeYEYjDRS21J4zveFMjGOqilzrRoAx"
    "wMx6CQrlXu6WTTn2FBmVsvc1qB6TgxhzdpgMJjs/FNgCfDjpkkSUr0Tx2UEw2UXFojCa5YirPsi2jOQLo639iMbutWGNbXtpIgsv4U+V"
    "fNf2a3q54ygS8Ng71EmGM2yVmvuOfCt0dXceD0Hs5Sk+hG9th3wB0aVCLcsclbj355hgU0OEn4LfDAx4tXHth/n+TpggyDOQKJxQKUhd"
    "fiThWPUY317FKRO1FvCN7lIYZhB/IPt3vVF19RfplQFqkqDPpug0q0DaYVQLhsrVShkKag0Zdok49ZRDH/Ov2VQgZqymLtUQDSveu+pw"
    "/jwVL/C72+SwLgLHOCpNV8G5PV5e/CAKg5pGBQQAedanH/sXKqvM3GXEnJe8kVjVT36TKPWhAJNw4+yGkqPB20YVu80YREbOgvRipgro"
    "VBhvCvQ/cLpkOPkmk83VA0kgGTa6eW9aDSGXPJsc+XoljAuDrSmkCTR3+lgvK5pWXqRs/5TRi03qfo1SbGzub60pnEGYWHacczU=";

// Counts up from the given byte, so counting(32, 0x10) is 10..2f in hex; after ff it would go on
// at 00.
Bytes counting(std::size_t n, std::uint8_t from) {
    Bytes out(n);
    for (auto& b : out) b = from++;
    return out;
}

// The default phrase is fetched at each call, so a ScopedEnv in force at that moment decides it.
// Security::Encrypt gives different text each time; a test that needs the same bytes twice uses
// encryptTextWith.
std::string sealed(std::string_view json, std::string_view phrase = Profile::PASSPHASE()) {
    return Security::Encrypt(json, phrase).value();
}

class SaveFileTest : public core_test::ProfileTest {
protected:
    // Warning and error lines: what the player's log says went wrong.
    int problemLines() const {
        return log.count(platform::LogSeverity::Warning) + log.count(platform::LogSeverity::Error);
    }
};

TEST(Security, UsesThe256BitCipherWith1000Derivations) {
    EXPECT_EQ(Security::Keysize, 256);
    EXPECT_EQ(Security::DerivationIterations, 1000);
    const Bytes first = Security::Generate256BitsOfRandomEntropy();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, Security::Generate256BitsOfRandomEntropy());
}

TEST(Security, DecryptUndoesEncryptAndEverySealIsNew) {
    for (const char* text : {"", "{}", kDefaultRecord, "\xe5\xb0\x8f"}) {
        SCOPED_TRACE(text);
        const std::string once = sealed(text, "Abcd1234");
        EXPECT_EQ(Security::Decrypt(once, "Abcd1234"), text);
        EXPECT_NE(once, sealed(text, "Abcd1234"));
    }
    // 32 bytes of salt, 32 of vector and 32 for one padded block. PKCS7 adds at least one byte to
    // any text, so there is no sealed text without a block and none shorter than 96 bytes.
    EXPECT_EQ(platform::crypto::base64Decode(sealed("", "Abcd1234"))->size(), 96u);
}

TEST(Security, DecryptGivesTheReasonInsteadOfThrowing) {
    platform::crypto::CipherError why{};
    EXPECT_FALSE(Security::Decrypt("*", "Abcd1234", &why));
    EXPECT_EQ(why, platform::crypto::CipherError::BadEncoding);
    // A wrong phrase unseals noise, whose last block still ends in valid padding about once in 256 seals
    // (the save loader then finds no JSON); a refusal names the padding.
    int refused = 0;
    for (int seal = 0; seal < 8; ++seal) {
        // Cleared on each round, or the reason left by an earlier refusal could satisfy the check.
        why = {};
        if (Security::Decrypt(sealed("x", "Abcd1234"), "Abcd1235", &why)) continue;
        ++refused;
        EXPECT_EQ(why, platform::crypto::CipherError::BadPadding);
    }
    // Without this the loop could skip all eight seals and pass having checked nothing.
    EXPECT_GT(refused, 0);
}

TEST_F(SaveFileTest, ThePassPhraseIsTheBuildSettingUnlessTheEnvironmentSetsOne) {
    const std::string built = Profile::PASSPHASE();
    ASSERT_EQ(built.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(i < 4 ? std::isalpha(static_cast<unsigned char>(built[i]))
                          : std::isdigit(static_cast<unsigned char>(built[i])))
            << built;
    }
    {
        core_test::ScopedEnv empty("MEADOWRAID_SAVE_PASSPHRASE", "");
        EXPECT_EQ(Profile::PASSPHASE(), built);
    }
    // The variable is read when PASSPHASE is called, not once for the whole run, so the phrase can
    // change between two starts in one test.
    core_test::ScopedEnv other("MEADOWRAID_SAVE_PASSPHRASE", kOtherPhrase);
    EXPECT_EQ(Profile::PASSPHASE(), kOtherPhrase);
}

TEST(SaveRecord, ANewRecordIsWrittenMemberByMemberInTheSavedOrder) {
    // The skin list has no entries here although a new player owns baby5: the first start adds
    // that skin and the time, not the record type. The text is compared whole, so a member added,
    // renamed or moved shows up here.
    EXPECT_EQ(toJsonText(Profile::UserData{}), kDefaultRecord);
}

TEST_F(SaveFileTest, ASaveSealedElsewhereLoadsAndOursIsTheSameFile) {
    core_test::ScopedEnv phrase("MEADOWRAID_SAVE_PASSPHRASE", kOtherPhrase);
    writeSave(kOtherSave);
    const Profile& profile = startProfile();
    ASSERT_TRUE(profile.data);
    EXPECT_EQ(profile.Level(), 7);
    EXPECT_EQ(profile.CoinAmount(), 1250);
    EXPECT_EQ(profile.CurrentSkin(), "frog");
    EXPECT_EQ(profile.RewardWeaponIndex(), -1);
    EXPECT_EQ(profile.data->usingSkills,
              (std::vector{SkillItemType::RangedWeapon1, SkillItemType::BonusGem}));
    EXPECT_EQ(profile.ContainsEventKey("skill_popup"), 1);
    EXPECT_FALSE(profile.modifed) << "a save that reads needs no write";
    EXPECT_FALSE(asideText());

    EXPECT_EQ(toJsonText(*profile.data), kOtherRecord);
    // Security::Encrypt gives new text on each call, so a comparison byte by byte needs the call
    // that takes the salt and vector. Equality also depends on the members being written in the
    // same order as in the sample.
    EXPECT_EQ(platform::crypto::encryptTextWith(toJsonText(*profile.data), kOtherPhrase, counting(32, 0x10),
                                                counting(32, 0x80)),
              kOtherSave);
}

TEST_F(SaveFileTest, AFirstStartWritesANewRecordOnTheFirstFrame) {
    Profile& profile = *Profile::Instance();
    ASSERT_TRUE(profile.data);
    EXPECT_EQ(profile.Level(), 1);
    EXPECT_EQ(profile.CoinAmount(), 0);
    EXPECT_EQ(profile.data->skins, std::vector<std::string>{"baby5"});
    EXPECT_EQ(profile.CurrentSkin(), "baby5");
    EXPECT_EQ(profile.data->weapons, std::vector<std::string>{"Default"});
    EXPECT_EQ(profile.CurrentWeapon(), "Default");
    EXPECT_EQ(profile.data->firstTime, "2026-03-14 09:26:53");
    EXPECT_EQ(profile.FirstOpenTime(), kCreated);
    EXPECT_EQ(toJsonText(profile.data->rewardSkillProgess), toJsonText(Profile::RewardSkillProgess{}));
    EXPECT_FALSE(saveText());

    world.step();
    ASSERT_TRUE(savedRecord());
    EXPECT_EQ(toJsonText(*savedRecord()), toJsonText(*profile.data));
    EXPECT_FALSE(platform::Files::exists(savePath() + ".tmp"));
    EXPECT_FALSE(asideText());
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 0) << "a missing save is the normal first start";
}

TEST_F(SaveFileTest, ABurstOfChangesIsOneWriteOnTheNextFrame) {
    Profile& profile = *Profile::Instance();
    world.step();
    const std::string first = saveText().value();

    profile.SetLevel(4);
    profile.SetPlayCount(3);
    profile.UnlockSkin("frog");
    EXPECT_EQ(saveText(), first) << "nothing is written before the frame";
    world.step();
    const std::string second = saveText().value();
    EXPECT_NE(second, first);
    EXPECT_EQ(savedRecord()->level, 4);
    EXPECT_EQ(savedRecord()->skins, (std::vector<std::string>{"baby5", "frog"}));
    EXPECT_FALSE(profile.modifed);

    world.step();
    // A new seal differs even for the same record, so a second write would have changed the text.
    // Equal text therefore proves that no write took place.
    EXPECT_EQ(saveText(), second) << "no change, no write";
}

TEST_F(SaveFileTest, TheNextStartReadsWhatThisOneWrote) {
    Profile& profile = *Profile::Instance();
    profile.SetCoinAmount(777);
    profile.UnlockWeapon("Bat");
    profile.IncreaseEventCount("level_start");
    profile.UnlockSkillItem(SkillItemType::RangedWeapon3);
    // UsingSkills hands out the list itself, so this edit passes no setter; RequestSave asks for
    // the write instead.
    profile.UsingSkills().push_back(SkillItemType::Armor2);
    profile.RequestSave();
    world.step();

    const Profile& next = startProfile();
    ASSERT_TRUE(next.data);
    EXPECT_EQ(toJsonText(*next.data), toJsonText(*profile.data));
    EXPECT_FALSE(next.modifed);
}

TEST_F(SaveFileTest, AMissingNestedRecordOrMemberKeepsTheNewRecordsValues) {
    // The text names just two members. What it lacks keeps the value of a new record, so weapons
    // still holds Default and the nested skill record keeps its lists. That is what lets a save
    // written before a member was added still load.
    sealSave(R"({"level":3,"usingSkills":[10,0]})");
    const Profile& profile = startProfile();
    ASSERT_TRUE(profile.data);
    EXPECT_EQ(profile.Level(), 3);
    EXPECT_EQ(profile.data->usingSkills,
              (std::vector{SkillItemType::RangedWeapon4, SkillItemType::BonusBaby1}));
    EXPECT_EQ(toJsonText(profile.data->rewardSkillProgess), toJsonText(Profile::RewardSkillProgess{}));
    EXPECT_EQ(profile.data->weapons, std::vector<std::string>{"Default"});
    EXPECT_EQ(profile.data->firstTime, "");
}

TEST_F(SaveFileTest, ANegativeSavedLevelReadsAsZero) {
    struct Case {
        int saved, read;
    };
    for (const Case c : {Case{-5, 0}, Case{-1, 0}, Case{0, 0}, Case{12, 12}}) {
        // The clamp belongs to loading: SetLevel itself stores a negative number as given, so a
        // save can hold one.
        sealSave(R"({"level":)" + std::to_string(c.saved) + "}");
        EXPECT_EQ(startProfile().Level(), c.read) << c.saved;
    }
}

TEST_F(SaveFileTest, AnUnreadableSaveIsKeptAsideOnceAndAFreshProfileWrittenInItsPlace) {
    // Fixed salt and vector, so the damaged copies fail the same way on every run.
    const std::string good =
        platform::crypto::encryptTextWith(R"({"level":9,"testLevelName":"two blocks long"})",
                                          Profile::PASSPHASE(), counting(32, 1), counting(32, 2))
            .value();
    // The byte value does not matter, since these cases fail on length before anything is
    // deciphered. The header is 64 bytes, so an acceptable length is 64 plus a multiple of 32, and
    // at least 96.
    const auto base64Of = [](std::size_t n) { return platform::crypto::base64Encode(Bytes(n, 0x5a)); };
    Bytes tampered = *platform::crypto::base64Decode(good);
    // In CBC a changed bit in the last cipher block garbles the whole last block of text, its
    // padding included, so the damage is reported as padding.
    tampered.back() ^= 0x01;
    struct Case {
        const char* name;
        std::string text;
        const char* cause;
    };
    // The cut copies are worked out from good: 45 bytes of JSON pad to 64, which with the header
    // makes 128 bytes or 172 characters. 128 characters decode to 96 bytes, a whole block that
    // ends in JSON and not in padding; 140 give 105 bytes, not whole blocks; 169 is no multiple of
    // 4, so Base64 fails first. 4294967296 is 2 to the 32nd, which would wrap to 0 in 32 bits if
    // it were not refused.
    const Case cases[] = {
        {"not Base64", "no save!", "Base64"},
        {"empty", "", "length"},
        {"header only", base64Of(64), "length"},
        {"short of one block", base64Of(95), "length"},
        {"not whole blocks", base64Of(64 + 33), "length"},
        {"truncated to whole blocks", good.substr(0, 128), "padding"},
        {"truncated inside a block", good.substr(0, 140), "length"},
        {"truncated mid-text", good.substr(0, good.size() - 3), "Base64"},
        {"tampered", platform::crypto::base64Encode(tampered), "padding"},
        {"another pass phrase", sealed(R"({"level":9})", "Zzzz0000"), "padding"},
        {"not JSON", sealed("{level:9"), "not JSON"},
        {"not an object", sealed("[9]"), "does not read back"},
        {"a wrong type", sealed(R"({"level":"nine"})"), "level"},
        {"beyond 32 bits", sealed(R"({"nCoins":4294967296})"), "nCoins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::filesystem::remove(savePath() + ".bad");  // each case as a first bad start
        writeSave(c.text);
        Profile& profile = startProfile();
        ASSERT_TRUE(profile.data);
        EXPECT_EQ(profile.Level(), 1);
        EXPECT_EQ(profile.CurrentSkin(), "baby5");
        EXPECT_TRUE(profile.modifed);
        EXPECT_EQ(asideText(), c.text);
        EXPECT_EQ(log.count(platform::LogSeverity::Warning, "save.dat.bad"), 1);
        // This count and the one before it are both 1, and so is the total after the frame: a
        // single warning names both the copy and the cause.
        EXPECT_EQ(log.count(platform::LogSeverity::Warning, c.cause), 1);
        // The cause goes to the player's log, so the pass phrase must not be part of it.
        EXPECT_FALSE(log.contains(Profile::PASSPHASE()));

        world.step();
        EXPECT_EQ(savedRecord()->level, 1) << "the fresh profile takes the unreadable file's place";
        EXPECT_EQ(asideText(), c.text);
        EXPECT_EQ(log.count(platform::LogSeverity::Warning), 1);
    }
}

TEST_F(SaveFileTest, AFailedWriteIsLoggedAndTriedAgainOnlyAfterTheNextChange) {
    // The profile starts while no save exists. If the directory were there already, the start
    // would take it for an unreadable save and move it aside.
    Profile& profile = *Profile::Instance();
    std::filesystem::create_directory(savePath());  // a save the system cannot replace
    std::filesystem::create_directory(savePath() + "/in-use");

    world.step();
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "could not be written"), 1);
    EXPECT_EQ(problemLines(), 1) << "one line for one failed write";
    // The mark is cleared although the write failed. That is why the next frame stays quiet, and
    // why a lasting failure does not add a line to the log on each frame.
    EXPECT_FALSE(profile.modifed);
    world.step();
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "could not be written"), 1) << "no retry on its own";

    std::filesystem::remove_all(savePath());
    profile.SetCoinAmount(5);
    world.step();
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "could not be written"), 1);
    EXPECT_EQ(savedRecord()->nCoins, 5);
}

TEST_F(SaveFileTest, ASaveThatCannotBeReadAtAllIsRenamedAsideWhole) {
    // Tests run as root, which reads any file: a directory stands in for a save the game may not open.
    std::filesystem::create_directories(savePath() + "/locked");
    const Profile& profile = startProfile();
    EXPECT_EQ(profile.Level(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(savePath() + ".bad/locked")) << "moved, not copied";
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "cannot be read"), 1);
    EXPECT_EQ(problemLines(), 1);

    world.step();
    EXPECT_EQ(savedRecord()->level, 1) << "the fresh profile is written where the save was";
}

TEST_F(SaveFileTest, ASaveFarLargerThanAnyRealOneIsKeptAsideWithoutDecodingIt) {
    // Valid Base64 whole blocks long: only its size can stop it before the cipher runs.
    const std::string huge(Profile::kSaveSizeLimit + 128, 'A');
    writeSave(huge);
    EXPECT_EQ(startProfile().Level(), 1);
    // This text would be refused by the cipher as well, so the wording of the warning is what
    // shows that the size check came first.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "larger than any save"), 1);
    EXPECT_EQ(problemLines(), 1);
    EXPECT_EQ(asideText()->size(), huge.size());
}

// A changed pass phrase, then the old one, and so on: every start finds the last start's save unreadable.
TEST_F(SaveFileTest, BadStartsInARowKeepTheOldestCopiesAndTheGameSavingOn) {
    sealSave(R"({"level":9})");
    std::vector<std::string> unreadable;
    // The first copy is .bad without a number; the second is .bad.2, and so on.
    const auto asidePath = [&](int copy) {
        return savePath() + ".bad" + (copy == 1 ? "" : std::string(".").append(std::to_string(copy)));
    };
    // One start more than there are names. With three names, starts 1 to 3 would fill .bad, .bad.2
    // and .bad.3, and start 4 would replace .bad.3.
    for (int start = 1; start <= Profile::kAsideCopies + 1; ++start) {
        SCOPED_TRACE(start);
        // Odd starts use the other phrase and even ones the built-in phrase, so each start meets a
        // save sealed under the phrase it does not have. The scope has to cover world.step() as
        // well, since the fresh profile is sealed on that frame.
        core_test::ScopedEnv phrase("MEADOWRAID_SAVE_PASSPHRASE", start % 2 == 1 ? kOtherPhrase : nullptr);
        // Taken before the start, which moves the file away.
        unreadable.push_back(saveText().value());
        EXPECT_EQ(startProfile().Level(), 1);
        world.step();
    }
    for (int copy = 1; copy < Profile::kAsideCopies; ++copy) {
        EXPECT_EQ(platform::Files::readAllText(asidePath(copy)), unreadable[copy - 1]) << asidePath(copy);
    }
    EXPECT_EQ(platform::Files::readAllText(asidePath(Profile::kAsideCopies)), unreadable.back())
        << "with every name taken, the newest copy gives way";
    EXPECT_FALSE(platform::Files::exists(savePath() + ".bad." + std::to_string(Profile::kAsideCopies + 1)));
    // The loop's scope is over, so PASSPHASE gives the built-in phrase again, the one the level 9
    // save was sealed under.
    const auto original = Security::Decrypt(asideText().value(), Profile::PASSPHASE());
    EXPECT_EQ(platform::fromJsonText<Profile::UserData>(original.value())->level, 9) << "the oldest is kept";
    EXPECT_TRUE(savedRecord().has_value()) << "the fresh profile is saved";
}

TEST_F(SaveFileTest, TheLevelToolRewritesOnlyTheFile) {
    Profile& profile = *Profile::Instance();
    world.step();
    profile.SetLevelTest(30);
    // No frame is run: SetLevelTest writes at once, while the record in memory keeps level 1. A
    // later save from this profile would put level 1 back, so the new level counts after the save
    // is read again.
    EXPECT_EQ(savedRecord()->level, 30);
    EXPECT_EQ(profile.Level(), 1);
    EXPECT_FALSE(profile.modifed);

    profile.Initialize();
    EXPECT_EQ(profile.Level(), 30) << "reading the save again";
}

}  // namespace
