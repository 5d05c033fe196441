// Checks what a scenario's run left behind against the scenario's expectation file, the way a player would
// find it: the analytics file, the save and the options in the data directory, and the screens the game's
// log says were shown when the run ended (tests/scenarios/README.md has the file's format).
//
//     check-scenario EXPECT DATA_DIR LOG EXIT_CODE
//
// Says "ok: ..." or "FAILED: ..." for each check. Exits 0 when all hold, 1 when one does not, 2 for a bad
// expectation file, and 77 (skipped) for a pending scenario, whose checks are still told.
//
//     check-scenario --seed-save RECORD.json DATA_DIR
//
// Before a run: writes the record (the save's JSON; fields left out keep a new record's values) as the
// game's own save.dat, so a scenario can start from a player's progress.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Profile.h"
#include "core/Security.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"

namespace {

constexpr int kSkipped = 77;
constexpr std::string_view kScreensShown = "meadowraid: screens shown: ";

struct Expectations {
    std::vector<std::string> events;  // in this order, others between them allowed
    std::vector<std::string> absentEvents;
    std::optional<int> level;
    std::optional<std::pair<int, int>> coins;  // at least, at most
    std::optional<int> keys;
    std::string currentSkin;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
    std::vector<std::pair<std::string, int>> prefs;  // key, whole-number value
    std::string pending;
};

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "N" or "A-B".
std::optional<std::pair<int, int>> numberRange(std::string_view text) {
    const std::size_t dash = text.find('-', 1);
    const auto low = wholeNumber(trim(text.substr(0, dash)));
    const auto high = dash == std::string_view::npos ? low : wholeNumber(trim(text.substr(dash + 1)));
    if (!low || !high) return std::nullopt;
    return std::pair{*low, *high};
}

// "KEY N": an option and its whole-number value.
std::optional<std::pair<std::string, int>> prefValue(std::string_view text) {
    const std::size_t space = text.find_last_of(" \t");
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(text.substr(0, space));
    const auto value = wholeNumber(text.substr(space + 1));
    if (key.empty() || !value) return std::nullopt;
    return std::pair{std::string(key), *value};
}

// Adds one "key: value" line; false when it is not one of the keys.
bool expect(Expectations& out, std::string_view key, std::string_view value) {
    if (key == "event") {
        out.events.emplace_back(value);
    } else if (key == "no-event") {
        out.absentEvents.emplace_back(value);
    } else if (key == "level" && wholeNumber(value)) {
        out.level = wholeNumber(value);
    } else if (key == "coins" && numberRange(value)) {
        out.coins = numberRange(value);
    } else if (key == "keys" && wholeNumber(value)) {
        out.keys = wholeNumber(value);
    } else if (key == "current-skin") {
        out.currentSkin = value;
    } else if (key == "shown") {
        out.shown.emplace_back(value);
    } else if (key == "not-shown") {
        out.notShown.emplace_back(value);
    } else if (key == "pref" && prefValue(value)) {
        out.prefs.push_back(*prefValue(value));
    } else if (key == "pending") {
        out.pending = value;
    } else {
        return false;
    }
    return true;
}

// Nothing, after saying "FILE:LINE: reason", for a bad file.
std::optional<Expectations> readExpectations(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s:0: cannot be read\n", file.c_str());
        return std::nullopt;
    }
    Expectations out;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string_view text = trim(line);
        if (text.empty() || text.front() == '#') continue;
        const std::size_t colon = text.find(':');
        const std::string_view key = trim(text.substr(0, colon));
        const std::string_view value = colon == std::string_view::npos ? "" : trim(text.substr(colon + 1));
        if (value.empty() || !expect(out, key, value)) {
            std::fprintf(
                stderr,
                "%s:%d: expected 'event: NAME', 'no-event: NAME', 'level: N', 'coins: N' or "
                "'coins: A-B', 'keys: N', 'current-skin: NAME', 'shown: SCREEN', 'not-shown: SCREEN', "
                "'pref: KEY N' or 'pending: REASON', not '%s'\n",
                file.c_str(), number, std::string(text).c_str());
            return std::nullopt;
        }
    }
    return out;
}

class Report {
public:
    void check(bool holds, const std::string& what) {
        std::printf("%s: %s\n", holds ? "ok" : "FAILED", what.c_str());
        failed_ = failed_ || !holds;
    }
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

// The names of the events in the analytics file, in the order they were logged.
std::vector<std::string> loggedEvents(const std::filesystem::path& file, Report& report) {
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const platform::Json event = platform::Json::parse(line, nullptr, false);
        const bool named = event.is_object() && event.contains("name") && event["name"].is_string();
        if (!named) report.check(false, "analytics.jsonl line " + std::to_string(number) + " is an event");
        if (named) names.push_back(event["name"].get<std::string>());
    }
    return names;
}

void checkEvents(const Expectations& expected, const std::vector<std::string>& logged, Report& report) {
    auto next = logged.begin();
    std::string previous;
    for (const std::string& name : expected.events) {
        next = std::find(next, logged.end(), name);
        const std::string where = previous.empty() ? "" : " after '" + previous + "'";
        report.check(next != logged.end(),
                     "event '" + name + "' logged" + where +
                         (next == logged.end() ? " (logged: " + joined(logged) + ")" : ""));
        if (next == logged.end()) break;
        ++next;
        previous = name;
    }
    for (const std::string& name : expected.absentEvents) {
        report.check(std::find(logged.begin(), logged.end(), name) == logged.end(),
                     "no '" + name + "' event logged");
    }
}

bool expectsSave(const Expectations& expected) {
    return expected.level || expected.coins || expected.keys || !expected.currentSkin.empty();
}

void checkValue(const std::string& what, int value, std::pair<int, int> range, Report& report) {
    const bool holds = range.first <= value && value <= range.second;
    const std::string wanted = range.first == range.second
                                   ? std::to_string(range.first)
                                   : std::to_string(range.first) + " to " + std::to_string(range.second);
    report.check(holds, "the save's " + what + " is " + wanted +
                            (holds ? "" : " (it is " + std::to_string(value) + ")"));
}

void checkRecord(const Expectations& expected, const Kivo::Profile::UserData& record, Report& report) {
    if (expected.level) checkValue("level", record.level, {*expected.level, *expected.level}, report);
    if (expected.coins) checkValue("coins", record.nCoins, *expected.coins, report);
    if (expected.keys) checkValue("keys", record.keyCount, {*expected.keys, *expected.keys}, report);
    if (!expected.currentSkin.empty()) {
        const bool holds = record.currentSkin == expected.currentSkin;
        report.check(holds, "the save's current skin is '" + expected.currentSkin + "'" +
                                (holds ? "" : " (it is '" + record.currentSkin + "')"));
    }
}

// The save opened as the game opens it: its cipher, its pass phrase, its record.
void checkSave(const Expectations& expected, const std::filesystem::path& save, Report& report) {
    std::ifstream in(save, std::ios::binary);
    if (!in) return report.check(false, "save.dat is there");
    std::ostringstream text;
    text << in.rdbuf();
    platform::crypto::CipherError why{};
    const std::optional<std::string> plain =
        Kivo::Security::Decrypt(text.str(), Kivo::Profile::PASSPHASE(), &why);
    if (!plain)
        return report.check(false, "save.dat opens (" + std::string(platform::crypto::describe(why)) + ")");
    std::string reason;
    const auto record = platform::fromJsonText<Kivo::Profile::UserData>(*plain, &reason);
    if (!record) return report.check(false, "save.dat reads back (" + reason + ")");
    checkRecord(expected, *record, report);
}

// A player's progress as the game's own save file, for a scenario to start from.
int seedSave(const std::string& recordFile, const std::filesystem::path& data) {
    std::ifstream in(recordFile);
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    const auto record = platform::fromJsonText<Kivo::Profile::UserData>(text.str(), &reason);
    if (!in || !record) {
        std::fprintf(stderr, "%s: not a save record (%s)\n", recordFile.c_str(), reason.c_str());
        return 2;
    }
    const auto sealed = Kivo::Security::Encrypt(platform::toJsonText(*record), Kivo::Profile::PASSPHASE());
    std::ofstream out(data / "save.dat", std::ios::binary);
    if (!sealed || !(out << *sealed)) {
        std::fprintf(stderr, "%s: cannot be written\n", (data / "save.dat").c_str());
        return 2;
    }
    return 0;
}

// The screens of the log's last "screens shown" line.
std::vector<std::string> screensShownAtTheEnd(const std::filesystem::path& log) {
    std::vector<std::string> screens;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find(kScreensShown);
        if (at == std::string::npos) continue;
        screens.clear();
        std::istringstream names(line.substr(at + kScreensShown.size()));
        for (std::string name; std::getline(names, name, ',');) screens.emplace_back(trim(name));
    }
    return screens;
}

void checkShown(const Expectations& expected, const std::filesystem::path& log, Report& report) {
    const std::vector<std::string> screens = screensShownAtTheEnd(log);
    for (const std::string& screen : expected.shown) {
        const bool shown = std::find(screens.begin(), screens.end(), screen) != screens.end();
        report.check(shown, "'" + screen + "' is shown at the end" +
                                (shown ? "" : " (shown: " + joined(screens) + ")"));
    }
    for (const std::string& screen : expected.notShown) {
        const bool shown = std::find(screens.begin(), screens.end(), screen) != screens.end();
        report.check(!shown, "'" + screen + "' is not shown at the end" +
                                 (shown ? " (shown: " + joined(screens) + ")" : ""));
    }
}

// The options the game kept: prefs.json in the data directory, one JSON object of keys and values.
void checkPrefs(const Expectations& expected, const std::filesystem::path& file, Report& report) {
    if (expected.prefs.empty()) return;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    const std::optional<platform::Json> prefs = platform::record_detail::parseText(text.str(), reason);
    for (const auto& [key, value] : expected.prefs) {
        const bool stored = prefs && prefs->is_object() && prefs->contains(key) && (*prefs)[key].is_number();
        const std::string found = stored ? (*prefs)[key].dump() : "absent";
        report.check(stored && (*prefs)[key] == value,
                     "the option " + key + " is " + std::to_string(value) + " (it is " + found + ")");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--seed-save") {
        platform::log::setEnabled(false);
        return seedSave(argv[2], argv[3]);
    }
    if (argc != 5) {
        std::fputs(
            "usage: check-scenario EXPECT DATA_DIR LOG EXIT_CODE\n"
            "       check-scenario --seed-save RECORD.json DATA_DIR\n",
            stderr);
        return 2;
    }
    // The game's own lines (a save that does not open) stay out of the report.
    platform::log::setEnabled(false);
    const std::optional<Expectations> expected = readExpectations(argv[1]);
    if (!expected) return 2;
    const std::filesystem::path data(argv[2]);
    Report report;
    const std::string exitCode = argv[4];
    report.check(exitCode == "0",
                 "the game exited with 0" + (exitCode == "0" ? "" : " (it exited with " + exitCode + ")"));
    checkEvents(*expected, loggedEvents(data / "analytics.jsonl", report), report);
    if (expectsSave(*expected)) checkSave(*expected, data / "save.dat", report);
    checkShown(*expected, argv[3], report);
    checkPrefs(*expected, data / "prefs.json", report);
    if (!expected->pending.empty()) {
        std::printf("pending: %s\n", expected->pending.c_str());
        return kSkipped;
    }
    return report.failed() ? 1 : 0;
}
