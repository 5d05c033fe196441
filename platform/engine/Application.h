#pragma once
// Application-wide settings and the quit request, for the running engine. Without an engine the getters
// read their defaults and the setters do nothing.

#include <functional>
#include <string>

namespace platform {

enum class AppPlatform { Desktop, Android };

// The languages a device can be set to, as the game tells them apart.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};
// "ChineseSimplified", "English", ...: the enumerator's own name.
const char* systemLanguageName(SystemLanguage language);

class Application {
public:
    // Takes effect at the end of the current frame (see Engine::shutdown for the order).
    static void quit();
    // True from the moment the quit hooks have run, through the teardown.
    static bool isQuitting();

    // Paces frames on the desktop; headless runs ignore it for pacing. -1: as fast as the display allows.
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();

    // Opens an address (a web page, a store link) with the installed opener. The desktop back-end installs
    // openInSystemBrowser; without one (headless, tests) the address is only logged. Null restores that.
    static void openUrl(const std::string& url);
    static void setUrlOpener(std::function<void(const std::string& url)> opener);
    // The desktop's handler, xdg-open, started with the address as its one argument: no shell ever reads
    // the address.
    static void openInSystemBrowser(const std::string& url);

    static AppPlatform platform();
    static const std::string& version();

    // The device's language. On the desktop it comes from the locale of messages: LC_ALL, else
    // LC_MESSAGES, else LANG ("zh_TW.UTF-8" is ChineseTraditional, "zh_CN" ChineseSimplified, a bare "zh"
    // Chinese, "C" English); none set, or a language not listed, is Unknown.
    static SystemLanguage systemLanguage();
    // False only when the device has no network connection at all. The desktop always has one.
    static bool internetReachable();
    // Tests replace the device's answers (FakeSystemState does); null restores them.
    static void setSystemLanguageSource(std::function<SystemLanguage()> source);
    static void setInternetReachableSource(std::function<bool()> source);

    // The folder of the files shipped beside the content (the folder above the content root): the
    // publisher's configuration lies in it under "Configs/".
    static std::string assetDirectory();
    // The streamed-assets folder and the application package's folder; on the desktop both are the asset
    // directory.
    static std::string streamingAssetsPath();
    static std::string packagePath();

    // The persistent data directory (saves, preferences, analytics); the storage facility owns it.
    static void setDataDirectory(const std::string& directory);
    static std::string dataDirectory();
};

}  // namespace platform
