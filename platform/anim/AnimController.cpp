/*
 * Builds controllers whose graph is checked once and then never changes, and overrides that lay
 * replacement clips over another controller's graph. Creation drops broken links first and freezes
 * the graph after. Clip lookups go through the virtual clipOf, so code that asks by state index
 * gets the replacement without knowing about overrides. Static initialisation registers the
 * loaders that make controllers and clips from content files.
 */
#include "platform/anim/AnimController.h"

#include <algorithm>

#include "platform/anim/AnimFile.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/RenderFiles.h"

namespace platform {
namespace {

bool hasState(const AnimGraph& g, std::string_view name) {
    return std::any_of(g.states.begin(), g.states.end(), [&](const AnimState& s) { return s.name == name; });
}

bool hasParameter(const AnimGraph& g, std::string_view name) {
    return std::any_of(g.parameters.begin(), g.parameters.end(),
                       [&](const AnimParam& p) { return p.name == name; });
}

// Drops what points nowhere, so the run-time never has to check again.
void sanitise(const std::string& controller, const AnimGraph& g, std::vector<AnimTransition>& transitions) {
    const std::string where = "Animation controller \"" + controller + "\": ";
    // Transitions go first, so the conditions of a dropped one raise no warnings of their own.
    std::erase_if(transitions, [&](const AnimTransition& t) {
        if (hasState(g, t.to)) return false;
        log::warning(where + "transition to unknown state \"" + t.to + "\" dropped");
        return true;
    });
    for (AnimTransition& t : transitions) {
        // Only the condition goes; the transition stays and depends on whatever conditions remain.
        std::erase_if(t.conditions, [&](const AnimCondition& c) {
            if (hasParameter(g, c.parameter)) return false;
            log::warning(where + "condition on unknown parameter \"" + c.parameter + "\" dropped");
            return true;
        });
    }
}

}  // namespace

AnimController::AnimController(std::string name, std::shared_ptr<const AnimGraph> graph)
    : name_(std::move(name)), graph_(std::move(graph)) {}

std::shared_ptr<AnimController> AnimController::create(std::string name, AnimGraph graph) {
    // Must happen while the graph is still ours to edit; below it becomes const and shared.
    for (AnimState& s : graph.states) sanitise(name, graph, s.transitions);
    sanitise(name, graph, graph.anyState);
    if (!graph.defaultState.empty() && !hasState(graph, graph.defaultState)) {
        log::warning("Animation controller \"" + name + "\": unknown default state \"" + graph.defaultState +
                     "\"; the first state is used");
        // Empty is the mark for the first state, which defaultStateIndex() turns into 0.
        graph.defaultState.clear();
    }
    auto shared = std::make_shared<const AnimGraph>(std::move(graph));
    // The constructor is protected, so std::make_shared cannot reach it and the object is made
    // with new.
    return std::shared_ptr<AnimController>(new AnimController(std::move(name), std::move(shared)));
}

const AnimParam* AnimController::parameter(std::string_view name) const {
    for (const AnimParam& p : graph_->parameters) {
        // The pointer leads into the shared graph and is valid as long as that graph lives. The
        // first of two equal names wins.
        if (p.name == name) return &p;
    }
    return nullptr;
}

int AnimController::stateIndex(std::string_view name) const {
    const auto& states = graph_->states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimController::defaultStateIndex() const {
    if (graph_->states.empty()) return -1;
    return graph_->defaultState.empty() ? 0 : stateIndex(graph_->defaultState);
}

std::shared_ptr<AnimationClip> AnimController::clipOf(int index) const {
    // Also takes the -1 that stateIndex() and defaultStateIndex() give for no state, and answers
    // it with null.
    if (index < 0 || index >= static_cast<int>(graph_->states.size())) return nullptr;
    return graph_->states[static_cast<std::size_t>(index)].clip;
}

std::vector<std::shared_ptr<AnimationClip>> AnimController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (int i = 0; i < static_cast<int>(graph_->states.size()); ++i) {
        // The virtual call makes this list an override's replacements. If states play A, B, A and
        // A is replaced by C, the result is C, B.
        auto clip = clipOf(i);
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
            clips.push_back(std::move(clip));
    }
    return clips;
}

AnimatorOverride::AnimatorOverride(std::shared_ptr<AnimController> base)
    : AnimController(base->name() + " (Override)", std::shared_ptr<const AnimGraph>(base, &base->graph())),
      base_(std::move(base)) {}

std::shared_ptr<AnimatorOverride> AnimatorOverride::create(std::shared_ptr<AnimController> base) {
    if (!base) {
        log::error("AnimatorOverride made without a base controller");
        return nullptr;
    }
    return std::shared_ptr<AnimatorOverride>(new AnimatorOverride(std::move(base)));
}

void AnimatorOverride::setOverride(const std::shared_ptr<AnimationClip>& original,
                                   std::shared_ptr<AnimationClip> replacement) {
    // Removing first keeps at most one pair per original and lets the early return below double as
    // the way to clear an override.
    std::erase_if(overrides_, [&](const ClipPair& p) { return p.first == original; });
    if (!original || !replacement || replacement == original) return;
    // Asks the base through its own overrides: when the base is an override that swaps A for C,
    // the original to name here is C, not A.
    const auto clips = base_->animationClips();
    if (std::find(clips.begin(), clips.end(), original) == clips.end()) return;
    overrides_.emplace_back(original, std::move(replacement));
}

void AnimatorOverride::setOverrides(const std::vector<ClipPair>& overrides) {
    for (const auto& [original, replacement] : overrides) setOverride(original, replacement);
}

std::vector<AnimatorOverride::ClipPair> AnimatorOverride::overrides() const {
    std::vector<ClipPair> pairs;
    for (auto& clip : base_->animationClips()) pairs.emplace_back(clip, replacementOf(clip));
    return pairs;
}

std::shared_ptr<AnimationClip> AnimatorOverride::replacementOf(
    const std::shared_ptr<AnimationClip>& original) const {
    for (const auto& [from, to] : overrides_) {
        if (from == original) return to;
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverride::clipOf(int index) const {
    // A state without a clip gives null here. It stays null, because setOverride() never stores a
    // pair with a null original.
    auto original = base_->clipOf(index);
    auto replacement = replacementOf(original);
    return replacement ? replacement : original;
}

namespace {

std::string lastSegment(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    // "a/b/run" gives "run".
    return path.substr(path.rfind('/') + 1);
}

// Controllers and overrides are ".anim.json" files; a lone clip (read for its length) is a ".clip.json",
// since Resources takes one kind per extension.
std::optional<nlohmann::json> readNamed(const ResourceFile& file) {
    auto j = readContentFile(file.file, file.displayName);
    // Replaces any name written in the file, so the asset is named after its path. It must be set
    // before parsing, since the parsers take the name from this member.
    if (j) (*j)["name"] = lastSegment(file.path);
    return j;
}

// The value is of no interest; initialising it runs the registrations before Resources is asked
// for these kinds by ordinary code.
const bool kRegistered = [] {
    Resources::registerKind<AnimController>("animation controller", ".anim.json",
                                            [](const ResourceFile& file) -> std::shared_ptr<AnimController> {
                                                auto j = readNamed(file);
                                                if (!j) return nullptr;
                                                return parseAnimController(
                                                    *j, file.displayName, [](const std::string& path) {
                                                        // An override's base is itself a resource, so
                                                        // parsing an override loads its base through
                                                        // Resources on the way.
                                                        return Resources::loadShared<AnimController>(path);
                                                    });
                                            });
    Resources::registerKind<AnimationClip>("animation clip", ".clip.json",
                                           [](const ResourceFile& file) -> std::shared_ptr<AnimationClip> {
                                               auto j = readNamed(file);
                                               return j ? parseAnimClip(*j, file.displayName) : nullptr;
                                           });
    return true;
}();

}  // namespace

}  // namespace platform
