#pragma once
// Device helpers: vibration through the Android vibration plug-in, touch tests, the ground-plane distance
// and a few object helpers. The plug-in and the system version are read once, when the manager is made;
// without a Java bridge (or when any of those steps fails) the game runs on without vibration.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/java/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace Kivo {

class Utils : public Singleton<Utils> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.Utils";

    // The plug-in's (milliseconds, amplitude) for each level: Flash (6, 20), Light (20, 40),
    // Medium (40, 100), Heavy (80, 255).
    enum class VibrationLevel { Flash = 0, Light = 1, Medium = 2, Heavy = 3 };

    struct VibrationStrength {
        std::int32_t milliseconds;
        std::int32_t amplitude;
    };
    // (0, 0) for a value outside the table.
    static VibrationStrength StrengthOf(VibrationLevel level);

    // Only while the vibration option is on and the device can set a strength; otherwise nothing.
    void VibrateFlash();
    void VibrateLight();
    void VibrateMedium();
    // While the vibration option is on: the strongest level where strengths can be set, else the
    // device's plain vibration.
    void VibrateHeavy();
    void Vibrate(VibrationLevel level);

    // The first touch began this frame, away from the interface: a tap on the play field.
    static bool NonUITapped();
    // The first touch is still down, away from the interface.
    static bool NonUIHold();
    // The first touch lifted (or was cancelled) this frame.
    static bool TouchReleased();
    // The first touch's screen position; the origin while nothing touches.
    static platform::Vec2 TouchPosition();

    // The distance with both heights set to 0.
    static float LandDistance(platform::Vec3 a, platform::Vec3 b);
    // The object and every descendant, inactive ones included.
    static void SetLayerRecursively(platform::Object& go, int layerNumber);
    // 0xRRGGBB, opaque.
    static platform::Color ColorFromUint(std::uint32_t hex);
    // Whether the package has a launch intent on this device; false when it cannot be asked.
    bool IsAppInstalled(std::string_view bundleId);
    // The curve at a uniform time between its first and last key.
    static float RandomCurveValue(const platform::AnimationCurve& curve);
    // One flag per character of the text resource "LevelInfo/LevelInfo", true for '1'; the text goes to
    // the log. Empty (with a warning) when the resource is missing.
    std::vector<bool> GetLevelInfos();

    // Takes the current activity, makes the vibration plug-in from it and reads the system version; the
    // first step that fails is logged and ends the set-up.
    void onCreate() override;
    // Only where a scene gives this object a trigger: the plain vibration, while the option is on.
    void onTriggerEnter(platform::Collider& other) override;

    platform::jni::Object activityContext;
    platform::jni::Object plugin;
    // Devices above system version 25 accept a duration and an amplitude.
    bool vibrationCustomizable = false;

private:
    // The vibration option; off while the preferences are gone (teardown).
    static bool VibrationOptionOn();
    void VibrateIfCustomizable(VibrationLevel level);
};

}  // namespace Kivo
