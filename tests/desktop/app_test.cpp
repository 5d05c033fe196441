/*
 * Runs the game's executable as a child process and judges it by its exit code, its output and the
 * files it leaves behind. The AppWithoutDisplay tests remove the display variables and cover
 * refused arguments, input scripts, analytics and seeds; the window tests keep them and need a
 * display. Exit code 0 means the run finished, 2 that it was refused before play, and 1 that a
 * script failed on the way. Runs that play get a fresh data directory, so no earlier save affects
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "tests/desktop/AppProcess.h"

namespace platform::desktop::test {
namespace {

// The fixture content's palette (tests/desktop/data).
constexpr Color32 kSky(0x73, 0xB2, 0xF2);
constexpr Color32 kGuard(0xE0, 0x3C, 0x31);
constexpr Color32 kProgress(0xFF, 0xD2, 0x3F);  // the interface's progress bar

// Adds up the differences of the three colour channels and ignores alpha.
int distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixel counts by colour. A pixel that matches none adds to `total` alone, so the others need not
// sum to it.
struct Census {
    int sky = 0;
    int guard = 0;
    int progress = 0;
    int grass = 0;  // green well above red and blue: the lit meadow
    int white = 0;  // the label
    int total = 0;
};

Census census(const Texture& image) {
    Census c;
    for (Color32 p : image.pixels()) {
        ++c.total;
        // The limit of 6 is for the three channels together: two steps off in each still counts,
        // three do not.
        if (distance(p, kSky) <= 6) ++c.sky;
        if (distance(p, kGuard) <= 6) ++c.guard;
        if (distance(p, kProgress) <= 6) ++c.progress;
        // Lighting changes the shade of the grass, so this compares channels with each other
        // instead of with a fixed colour. (90, 160, 60) counts, as 160 is above both 130 and 100;
        // the sky does not, its blue being higher than its green.
        if (p.g > p.r + 40 && p.g > p.b + 40) ++c.grass;
        if (p.r > 230 && p.g > 230 && p.b > 230) ++c.white;
    }
    return c;
}

TEST(AppWithoutDisplay, SaysHowToRunHeadlessAndExitsWithTwo) {
    // The frame limit matters if the child does find a display: runApp waits without a timeout, so
    // an endless run would hang the test.
    const AppRun run = runApp({"--frames", "1"}, true);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("No display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(AppWithoutDisplay, PlaysHeadless) {
    const AppRun run =
        runApp({"--headless", "--frames", "3", "--data-dir", freshDirectory("headless")}, true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stopped after 3 frames"), std::string::npos) << run.output;
}

TEST(AppWithoutDisplay, AppendsItsAnalyticsEventsToTheDataDirectory) {
    const std::string data = freshDirectory("analytics");
    const AppRun run = runApp({"--headless", "--frames", "2", "--data-dir", data}, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The file holds one JSON object per line, so reading the first line also checks that this
    // event comes before the others.
    std::ifstream file(std::filesystem::path(data) / "analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(file, first)) << "the boot reports the player's variant";
    EXPECT_TRUE(first.starts_with(R"({"name":"Experiment_)")) << first;
}

TEST(AppWithoutDisplay, RefusesAScreenshotItCannotTake) {
    const struct {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"--screenshot", "x.png"}, "--screenshot needs --frames"},
        {{"--headless", "--frames", "2", "--screenshot", "x.png"}, "cannot go with --headless"},
    };
    for (const auto& c : cases) {
        const AppRun run = runApp(c.arguments, true);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// A script in a fresh directory of its own.
std::string writeScript(const std::string& name, const std::string& text) {
    const std::string path = freshDirectory("script-" + name) + "/" + name + ".input";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game reads it.
    std::ofstream(path) << text;
    return path;
}

// A file that cannot be opened gives an empty string, so callers must check for that themselves.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppWithoutDisplay, PlaysAScriptAndStopsSixtyFramesAfterItsLastLine) {
    // Two frames of pointer, then three quiet ones.
    const std::string script = writeScript("tap", "# a tap\npress 270 480\nrelease\nwait 3\n");
    const AppRun run = runApp({"--headless", "--input", script, "--data-dir", freshDirectory("tap")}, true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Press and release take a frame each, the wait takes three and the tail sixty: 65. The
    // comment line costs no frame.
    EXPECT_NE(run.output.find("stopped after 65 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screens shown: Gameplay"), std::string::npos) << run.output;
}

TEST(AppWithoutDisplay, RefusesABadScriptBeforeTheRunStarts) {
    const std::string script = writeScript("bad", "press 270 480\n\nmove 270 1200\n");
    const std::string data = freshDirectory("bad-script");
    const AppRun run = runApp({"--headless", "--input", script, "--data-dir", data}, true);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The whole output is compared, so the message must be the only thing printed; the absent save
    // file shows that play never began.
    EXPECT_EQ(run.output, script + ":3: (270, 1200) is off the 540x960 screen\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "save.dat"));

    const AppRun missing = runApp({"--headless", "--input", data + "/none.input"}, true);
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_EQ(missing.output, data + "/none.input:0: cannot be read: No such file or directory\n");
}

TEST(AppWithoutDisplay, AClickThatNeverBecomesPossibleEndsTheRunWithItsLine) {
    const std::string script = writeScript("lost", "wait 1\nclick Home/NoSuchButton\npress 1 1\n");
    const AppRun run = runApp({"--headless", "--input", script, "--data-dir", freshDirectory("lost")}, true);
    // The script is well formed and fails only during play, hence 1 and not the 2 of a refused
    // one.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(script + ":2: nothing at 'Home/NoSuchButton' took a click within 10 s"),
              std::string::npos)
        << run.output;
}

// The analytics file of a headless run of the script on a new data directory.
std::string analyticsOf(const std::string& script, const std::vector<std::string>& more = {}) {
    // Every call empties and reuses the same directory, so the file's text is returned, not its
    // path.
    const std::string data = freshDirectory("analytics-of");
    std::vector<std::string> arguments{"--headless", "--input", script, "--data-dir", data};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const AppRun run = runApp(arguments, true);
    // ASSERT_EQ works only in functions that return void, so a failed run is noted here and the
    // file is read anyway.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return readAll(std::filesystem::path(data) / "analytics.jsonl");
}

TEST(AppWithoutDisplay, TwoRunsOfOneScriptWithOneSeedWriteTheSameAnalytics) {
    const std::string script = writeScript("same", "press 100 100\nmove 200 300\nrelease\nwait 30\n");
    const std::string unseeded = analyticsOf(script);
    // Two missing files would also compare equal, so the first must be shown to hold something.
    EXPECT_FALSE(unseeded.empty());
    EXPECT_EQ(analyticsOf(script), unseeded);
    EXPECT_EQ(analyticsOf(script, {"--seed", "7"}), analyticsOf(script, {"--seed", "7"}));
    // And the seed reaches the game's draws: among a few seeds, some draw differently.
    std::set<std::string> seen;
    // The set keeps distinct texts only. Two seeds may well draw alike, so one that differs among
    // the six is enough.
    for (int seed = 0; seed < 6; ++seed) seen.insert(analyticsOf(script, {"--seed", std::to_string(seed)}));
    EXPECT_GT(seen.size(), 1u);
}

TEST(AppWithoutDisplay, RefusesASeedThatIsNotAWholeNumber) {
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold; it
    // must be refused, not wrapped to 0.
    for (const char* seed : {"-1", "x", "4294967296"}) {
        const AppRun run = runApp({"--headless", "--seed", seed}, true);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--seed needs a whole number"), std::string::npos) << run.output;
    }
}

// The script drives the window's pointer too: the click reaches the fixture's interface and the script
// ends the run.
TEST(WindowScript, AScriptedClickReachesTheInterfaceAndEndsTheRun) {
    const std::string dir = freshDirectory("window-script");
    const std::string script = writeScript("window", "click Hud/Progress\n");
    const AppRun run = runApp({"--input", script, "--content", MEADOWRAID_DESKTOP_DATA, "--data-dir", dir});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The same tail of sixty frames follows the last line, which leaves two frames for the click.
    EXPECT_NE(run.output.find("stopped after 62 frames"), std::string::npos) << run.output;
}

// The CI smoke test: the game in a window draws the fixture scene and writes its last frame.
TEST(WindowSmoke, TheLastFrameShowsTheScene) {
    const std::string dir = freshDirectory("smoke");
    const std::string shot = dir + "/shot.png";
    const AppRun run = runApp({"--frames", "10", "--screenshot", shot, "--content", MEADOWRAID_DESKTOP_DATA,
                               "--data-dir", dir + "/data"});
    // Fatal, because after a failed run there may be no picture to load.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto image = loadTexturePng(shot);
    ASSERT_TRUE(image) << run.output;
    EXPECT_EQ(image->width(), 540);
    EXPECT_EQ(image->height(), 960);
    const Census c = census(*image);
    // Sky above, meadow below, the guard and the label in between, the interface over them: not blank, and
    // the scene's colours.
    EXPECT_GT(c.sky, c.total / 5);
    // The picture has 518400 pixels, so more than 129600 must be grass and more than 103680 sky.
    // The small things below have fixed minimums, which show that they were drawn without pinning
    // their exact size.
    EXPECT_GT(c.grass, c.total / 4);
    EXPECT_GT(c.guard, 1000);
    EXPECT_GT(c.white, 200);
    EXPECT_GT(c.progress, 4000);
    // Row 0 is the bottom of the picture, so this pixel lies near the top left corner, in open
    // sky. It must match exactly, without the margin the census allows.
    EXPECT_EQ(image->getPixel32(10, image->height() - 10), kSky);
}

}  // namespace
}  // namespace platform::desktop::test
