/*
 * Gathers device helpers around one set-up. onCreate builds the Java plug-in in dependent steps,
 * and a failure leaves the later fields at their defaults, which the vibration methods read as no
 * plug-in or no adjustable strength. The three lighter levels then do nothing, while the heavy one
 * falls back on the device's plain vibration, which trigger contacts use in any case. The touch
 * tests are static, read the first touch afresh at each call and share no state with the vibration
 * part.
 */
#include "core/Utils.h"

#include <optional>

#include "core/KivoUtils.h"
#include "core/Preference.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/java/Android.h"
#include "platform/java/Call.h"
#include "platform/log/Log.h"
#include "platform/math/Ground.h"
#include "platform/math/Random.h"
#include "platform/ui/EventSystem.h"

namespace Kivo {
namespace {

constexpr std::string_view kPluginClass = "com.tavelo52.utilslibrary.Utils";
constexpr std::string_view kLevelInfoPath = "LevelInfo/LevelInfo";
// Devices up to this system version only know the plain vibration.
constexpr std::int32_t kLastPlainVibrationVersion = 25;

void logSetUpFailure(std::string_view step, const platform::jni::Error& error) {
    platform::log::warning("Utils: no vibration (" + std::string(step) + "): " + error.describe());
}

// The first touch, when there is one.
std::optional<platform::Touch> firstTouch() {
    // With no touch there is no entry 0 to read, so the count is checked first.
    if (platform::Input::touchCount() == 0) return std::nullopt;
    return platform::Input::touch(0);
}

bool overInterface(const platform::Touch& touch) {
    return platform::ui::EventSystem::isPointerOverUI(touch.fingerId);
}

// A cancelled touch counts as lifted, so an interrupted gesture ends a hold just as a normal
// release does.
bool lifted(const platform::Touch& touch) {
    return touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
}

}  // namespace

void Utils::onCreate() {
    // The activity comes first because createInstance takes it as its argument.
    platform::jni::Result<platform::jni::Object> activity = platform::jni::currentActivity();
    if (!activity.ok()) return logSetUpFailure("current activity", activity.error());
    activityContext = activity.value();

    platform::jni::Result<platform::jni::Class> pluginClass = platform::jni::findClass(kPluginClass);
    if (!pluginClass.ok()) return logSetUpFailure("plug-in class", pluginClass.error());
    platform::jni::Result<platform::jni::Object> made = platform::jni::callStatic<platform::jni::Object>(
        pluginClass.value(), "createInstance", activityContext);
    if (!made.ok()) return logSetUpFailure("plug-in", made.error());
    // Kept before the version is read: if that last step fails, the plug-in exists but
    // vibrationCustomizable stays false, and heavy vibration takes the plain path.
    plugin = made.value();

    platform::jni::Result<std::int32_t> version = platform::jni::systemVersion();
    if (!version.ok()) return logSetUpFailure("system version", version.error());
    // Version 25 gives false, 26 gives true.
    vibrationCustomizable = version.value() > kLastPlainVibrationVersion;
}

Utils::VibrationStrength Utils::StrengthOf(VibrationLevel level) {
    switch (level) {
        case VibrationLevel::Flash:
            return {6, 20};
        case VibrationLevel::Light:
            return {20, 40};
        case VibrationLevel::Medium:
            return {40, 100};
        case VibrationLevel::Heavy:
            return {80, 255};
    }
    // The switch has no default case, so compilers that check enum switches can point out a level
    // added without numbers.
    return {0, 0};
}

bool Utils::VibrationOptionOn() {
    const Preference* options = Preference::Instance();
    return options && options->vibrationOn;
}

void Utils::VibrateIfCustomizable(VibrationLevel level) {
    if (VibrationOptionOn() && vibrationCustomizable) Vibrate(level);
}

void Utils::VibrateFlash() {
    VibrateIfCustomizable(VibrationLevel::Flash);
}
void Utils::VibrateLight() {
    VibrateIfCustomizable(VibrationLevel::Light);
}
void Utils::VibrateMedium() {
    VibrateIfCustomizable(VibrationLevel::Medium);
}

void Utils::VibrateHeavy() {
    if (!VibrationOptionOn()) return;
    // The plain branch also serves a failed set-up, since the flag is then still false; it needs
    // no plug-in.
    if (vibrationCustomizable) {
        Vibrate(VibrationLevel::Heavy);
    } else {
        platform::Device::vibrate();
    }
}

// A contact vibrates only while the player keeps vibration on, as every other vibration does.
void Utils::onTriggerEnter(platform::Collider& /*other*/) {
    if (VibrationOptionOn()) platform::Device::vibrate();
}

// Neither the option nor vibrationCustomizable is checked here, so a direct caller must do that
// itself, as VibrateIfCustomizable and VibrateHeavy do.
void Utils::Vibrate(VibrationLevel level) {
    // Without a plug-in there is nothing to vibrate; the set-up has said why.
    if (plugin.isNull()) return;
    const VibrationStrength strength = StrengthOf(level);
    // A failed call is logged by the bridge; a missed vibration is not worth more.
    (void)platform::jni::call<void>(plugin, "Vibrate", strength.milliseconds, strength.amplitude);
}

bool Utils::NonUITapped() {
    const std::optional<platform::Touch> touch = firstTouch();
    // The optional is tested first, so the phase is read only when a touch exists.
    return touch && touch->phase == platform::TouchPhase::Began && !overInterface(*touch);
}

bool Utils::NonUIHold() {
    const std::optional<platform::Touch> touch = firstTouch();
    // A touch that has just begun passes too, so the first frame of a tap satisfies both this and
    // NonUITapped. The lifted test is needed because a finger that went up is still reported, with
    // an ended phase.
    return touch && !lifted(*touch) && !overInterface(*touch);
}

bool Utils::TouchReleased() {
    const std::optional<platform::Touch> touch = firstTouch();
    // Unlike the two tests above, this ignores the interface, so a drag that starts on the field
    // and ends over a button still counts as released.
    return touch && lifted(*touch);
}

platform::Vec2 Utils::TouchPosition() {
    const std::optional<platform::Touch> touch = firstTouch();
    // The origin is also a possible touch position, so a caller that must tell the two apart has
    // to check for a touch separately.
    return touch ? touch->position : platform::Vec2::zero();
}

float Utils::LandDistance(platform::Vec3 a, platform::Vec3 b) {
    return platform::landDistance(a, b);
}

void Utils::SetLayerRecursively(platform::Object& go, int layerNumber) {
    KivoUtils::SetLayerRecursively(go, layerNumber);
}

platform::Color Utils::ColorFromUint(std::uint32_t hex) {
    // Shifts a channel into the low byte and scales 0..255 to 0..1. For 0xFF8000 the shifts 16, 8
    // and 0 give 255, 128 and 0, hence 1.0, about 0.502 and 0.0; bits above the lowest 24 are
    // ignored.
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xffu) / 255.0f; };
    return platform::Color(channel(16), channel(8), channel(0), 1.0f);
}

float Utils::RandomCurveValue(const platform::AnimationCurve& curve) {
    // The draw is uniform in time, not in value, so values the curve stays near for long come up
    // more often.
    return curve.evaluate(platform::Random::range(curve.firstTime(), curve.lastTime()));
}

std::vector<bool> Utils::GetLevelInfos() {
    std::vector<bool> infos;
    const platform::Ref<platform::TextAsset> text =
        platform::Resources::load<platform::TextAsset>(kLevelInfoPath);
    if (!text) {
        platform::log::warning("Utils: no level info '" + std::string(kLevelInfoPath) + "'");
        return infos;
    }
    platform::log::info(text->text());
    infos.reserve(text->text().size());
    // Characters other than '1' give false, line breaks included, so a flag's index is its
    // character's index: "101" gives true, false, true.
    for (char c : text->text()) infos.push_back(c == '1');
    return infos;
}

bool Utils::IsAppInstalled(std::string_view bundleId) {
    // An empty name is answered at once, without a call into Java.
    if (bundleId.empty()) return false;
    return platform::jni::hasLaunchIntent(bundleId).value();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Utils, "Utils") {}
