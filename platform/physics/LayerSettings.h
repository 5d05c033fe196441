#pragma once
// The project's layer settings as content gives them: the names of the 32 layers and the pairs of layers
// that raise contacts, in Layers.json beside the content's Resources/ folder (format: FORMAT.md in
// platform/assets). The app reads it at boot, before the first scene. A world that never reads one keeps
// the engine's defaults: the built-in names and every pair on.

#include <filesystem>

namespace platform {

class LayerSettings {
public:
    // "Layers.json" beside Resources::contentRoot().
    static std::filesystem::path defaultFile();

    // Gives the running engine's physics world the file's names, and contacts for exactly the pairs it
    // lists. Every problem is one error line ("Layers.json: $.path: reason"); a bad contacts entry is left
    // out. False, with nothing changed, when the file is missing (a warning), not JSON, or its names or
    // contacts are not there at all.
    static bool load(const std::filesystem::path& file);
};

}  // namespace platform
