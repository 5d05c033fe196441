/*
 * Answers application-wide questions and requests by passing them on: quitting and frame rate to
 * the running Engine, directories to Files and Resources, and links, language and reachability to
 * functions that can be installed. Without an engine or an installed function a default or a log
 * line takes over. The default language is parsed from the POSIX locale variables. Installed
 * functions live in process-wide statics without a lock, so they belong in place before other
 * threads call in.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Process.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

// Follows the project version in the top-level CMakeLists.txt.
const std::string kVersion = "0.1";

// For requests that would otherwise vanish silently. The plain queries ask Engine::current
// themselves and answer with a default instead of a warning.
Engine* engineFor(const char* operation) {
    Engine* engine = Engine::current();
    if (!engine) log::warning(std::string(operation) + ": no engine is running");
    return engine;
}

// Built on first use, so it is ready even if another file's static initialisation installs an
// opener. The reference lets the setter and openUrl work on the same object.
std::function<void(const std::string&)>& urlOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

// Empty until a source is installed; until then systemLanguage reads the environment.
std::function<SystemLanguage()>& languageSource() {
    static std::function<SystemLanguage()> source;
    return source;
}

std::function<bool()>& reachabilitySource() {
    static std::function<bool()> source;
    return source;
}

struct LanguageName {
    SystemLanguage language;
    const char* name;
};

// A language without a row here is named "Unknown" by systemLanguageName, so a new enum value
// needs its own row.
constexpr LanguageName kLanguageNames[] = {
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
};

// ISO 639 codes as locale names spell them, old codes included ("iw", "in").
struct LanguageCode {
    // Must be lower case, because languageOfLocale lowers the locale's code before comparing.
    std::string_view code;
    SystemLanguage language;
};

// Several codes may lead to one language, as "nb", "nn" and "no" do. "zh" has no row because
// languageOfLocale handles it before searching this table.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},         {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string lowered(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese splits by script: a script tag ("zh_Hant_HK") decides, else the territory ("zh_TW").
SystemLanguage chineseOf(std::string_view rest) {
    std::vector<std::string> tags;
    // Splits at either separator: "Hant_HK" gives "hant" and "hk". When no separator is left,
    // `next` is capped at the size, so `at` ends one past it and the loop stops. An empty rest
    // gives one empty tag, which matches nothing below.
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t next = std::min(rest.find_first_of("_-", at), rest.size());
        tags.push_back(lowered(rest.substr(at, next - at)));
        at = next + 1;
    }
    // True when one of the tags equals one of the wanted words, wherever it stands.
    auto has = [&](std::initializer_list<std::string_view> wanted) {
        return std::ranges::any_of(
            tags, [&](const std::string& tag) { return std::ranges::find(wanted, tag) != wanted.end(); });
    };
    // The script tags are tested before the territories, so "zh_Hans_HK" is simplified although
    // "zh_HK" is traditional.
    if (has({"hant"})) return SystemLanguage::ChineseTraditional;
    if (has({"hans"})) return SystemLanguage::ChineseSimplified;
    if (has({"tw", "hk", "mo"})) return SystemLanguage::ChineseTraditional;
    if (has({"cn", "sg"})) return SystemLanguage::ChineseSimplified;
    // Neither a script nor a listed territory, as in plain "zh".
    return SystemLanguage::Chinese;
}

// A POSIX locale name: language[_territory][.codeset][@modifier].
SystemLanguage languageOfLocale(std::string_view locale) {
    // "zh_TW.UTF-8" becomes "zh_TW". With neither mark present the position is npos and the whole
    // name is kept.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" counts as well, but before lowering, so
    // only these exact spellings match.
    if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
    const std::size_t split = locale.find_first_of("_-");
    const std::string code = lowered(locale.substr(0, split));
    const std::string_view rest =
        split == std::string_view::npos ? std::string_view() : locale.substr(split + 1);
    if (code == "zh") return chineseOf(rest);
    // The territory plays no part here: "pt_BR" and "pt_PT" both give Portuguese.
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.code == code) return entry.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage desktopLanguage() {
    // In the order of precedence POSIX gives these variables. One set to an empty string is passed
    // over, and the first with a value decides, even when its language turns out to be Unknown.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageOfLocale(value);
    }
    return SystemLanguage::Unknown;
}

// The content root may be given with a trailing separator ("assets/Resources/").
std::filesystem::path withoutTrailingSeparator(std::filesystem::path path) {
    path = path.lexically_normal();
    // After a trailing separator the filename is empty, and parent_path then removes just the
    // separator: "assets/Resources/" gives "assets/Resources".
    return path.has_filename() ? path : path.parent_path();
}

}  // namespace

// The result points to a string literal, so it stays valid and must not be freed.
const char* systemLanguageName(SystemLanguage language) {
    for (const LanguageName& entry : kLanguageNames) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

void Application::openUrl(const std::string& url) {
    // An empty std::function tests false; calling it would throw, so the test is needed.
    if (const auto& opener = urlOpener()) {
        opener(url);
        return;
    }
    log::info("Application::openUrl: " + url + " (no browser headless)");
}

// openUrl does not fall back to this by itself; it has to be installed with setUrlOpener or called
// directly.
void Application::openInSystemBrowser(const std::string& url) {
    if (!Process::spawnDetached({"xdg-open", url})) log::warning("Application::openUrl: not opened: " + url);
}

// Passing an empty function removes the opener, and openUrl goes back to logging.
void Application::setUrlOpener(std::function<void(const std::string&)> opener) {
    urlOpener() = std::move(opener);
}

void Application::quit() {
    if (Engine* e = engineFor("Application::quit")) e->requestQuit();
}

bool Application::isQuitting() {
    const Engine* e = Engine::current();
    // With no engine the answer is false, without a warning.
    return e && e->isQuitting();
}

void Application::setTargetFrameRate(int fps) {
    if (Engine* e = engineFor("Application::setTargetFrameRate")) e->setTargetFrameRate(fps);
}

int Application::targetFrameRate() {
    const Engine* e = Engine::current();
    // -1 when no engine is running.
    return e ? e->targetFrameRate() : -1;
}

// Decided when compiling for the target, not at run time.
AppPlatform Application::platform() {
#ifdef __ANDROID__
    return AppPlatform::Android;
#else
    return AppPlatform::Desktop;
#endif
}

const std::string& Application::version() {
    return kVersion;
}

void Application::setDataDirectory(const std::string& directory) {
    Files::setDataDirectory(directory);
}

std::string Application::dataDirectory() {
    return Files::dataDirectory().string();
}

SystemLanguage Application::systemLanguage() {
    // The source is asked anew on each call and nothing is cached here, so a changed answer shows
    // at once.
    if (const auto& source = languageSource()) return source();
    return desktopLanguage();
}

bool Application::internetReachable() {
    if (const auto& source = reachabilitySource()) return source();
    // Without a source no connection is tested; the network is assumed to be there.
    return true;
}

void Application::setSystemLanguageSource(std::function<SystemLanguage()> source) {
    languageSource() = std::move(source);
}

void Application::setInternetReachableSource(std::function<bool()> source) {
    reachabilitySource() = std::move(source);
}

std::string Application::assetDirectory() {
    // The directory above the content root: "assets/Resources/" gives "assets". If the trailing
    // separator stayed, parent_path would stop at "assets/Resources".
    return withoutTrailingSeparator(Resources::contentRoot()).parent_path().string();
}

// The same directory as packagePath, so a change to assetDirectory moves both.
std::string Application::streamingAssetsPath() {
    return assetDirectory();
}

std::string Application::packagePath() {
    return assetDirectory();
}

}  // namespace platform
