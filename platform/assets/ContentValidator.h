#pragma once
// The content check the build runs over all content: the layer settings (<assets>/Layers.json) are read
// into the running engine, every resource file of a known kind under <assets>/Resources is loaded and
// every scene under <assets>/Scenes is built (then thrown away), with the same error lines a run would
// give. Then the content set's own checks run. Needs a running engine.
//
// Beyond loading it warns where a trigger is moved by a NavAgent on its object or above it and has no
// rigid body: such a trigger raises contacts only with colliders that carry a body themselves.

#include <filesystem>
#include <functional>
#include <span>

namespace platform {

struct ContentReport {
    int files = 0;   // files checked
    int errors = 0;  // error lines while checking them
};

// What the rules of a content set are checked against, besides the running engine's state.
struct ContentSet {
    std::filesystem::path assets;  // the folder holding Resources/, Scenes/ and Layers.json
    bool layersLoaded = false;     // the running engine holds the set's own layer settings
};

// A rule of one content set's own (the game's layer rules), run after everything has loaded. It logs
// what it finds as errors or warnings.
using ContentCheck = std::function<void(const ContentSet&)>;

ContentReport validateContent(const std::filesystem::path& assets, std::span<const ContentCheck> checks = {});

}  // namespace platform
