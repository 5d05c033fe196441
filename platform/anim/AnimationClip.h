#pragma once
// A named, timed motion: its length (the game times attacks and avatar swaps by it), whether it loops,
// events that call a named operation on the animated object's components at a time, and property tracks
// that drive simple properties of the animated object or its descendants (positions, scales, colours,
// active flags of interface objects). Skeletal poses are not modelled: names and lengths matter, poses do
// not.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/object/Ref.h"

namespace platform {

// What an event passes to its operation: nothing, a string, an int or a float.
using AnimEventArg = std::variant<std::monostate, std::string, int, float>;

struct AnimEvent {
    float time = 0.0f;  // seconds into the clip
    std::string function;
    AnimEventArg arg;
};

// One property of one object, a curve per component ("localPosition" has three, "active" one).
struct AnimTrack {
    std::string path;      // from the animated object: "" is itself, "Dots/Dot1" a descendant
    std::string property;  // a name registered with AnimBindings
    std::vector<AnimationCurve> curves;
};

class AnimationClip final : public RefTarget, public std::enable_shared_from_this<AnimationClip> {
public:
    // A negative length is taken as 0.
    static std::shared_ptr<AnimationClip> create(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool isLooping() const { return loop_; }
    void setLooping(bool loop) { loop_ = loop; }

    // Kept sorted by time.
    void addEvent(AnimEvent event);
    const std::vector<AnimEvent>& events() const { return events_; }
    void addTrack(AnimTrack track) { tracks_.push_back(std::move(track)); }
    const std::vector<AnimTrack>& tracks() const { return tracks_; }

    AnimationClip(std::string name, float length, bool loop);

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimEvent> events_;
    std::vector<AnimTrack> tracks_;
};

}  // namespace platform
