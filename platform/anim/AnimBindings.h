#pragma once
// The properties a clip's tracks can drive, by name. Each name has one or more writers, tried in
// registration order until one finds what it needs on the target object (a colour may be an image's or a
// sprite's). The engine registers "localPosition", "localScale", "localEulerAngles" (3 values), "active"
// (1 value: above 0.5 is active) and "color" (4 values, for sprite renderers and text labels); other
// facilities add theirs ("anchoredPosition", and "color" for their graphics).

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Object;

class AnimBindings {
public:
    // False when the object lacks what the writer drives.
    using Writer = std::function<bool(Object& target, std::span<const float> values)>;

    static void add(std::string property, int valueCount, Writer writer);
    // The number of values a property takes; 0 when it is unknown.
    static int valueCount(std::string_view property);
    // False (without a log line: the animator reports once per track) when no writer took it.
    static bool write(std::string_view property, Object& target, std::span<const float> values);
};

}  // namespace platform
