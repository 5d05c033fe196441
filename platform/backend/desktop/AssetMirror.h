#pragma once
// The main thread's record of which assets the render thread holds copies of, and of which version: the
// first use of an asset, and each use after its version moved, adds an upload of its data to the frame
// packet; collect() adds releases for the assets the game has freed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/FramePacket.h"

namespace platform {
class Mesh;
class RenderTarget;
class Texture;
}  // namespace platform

namespace platform::desktop {

class AssetMirror {
public:
    // 0 for a mesh without triangles.
    AssetId mesh(const Mesh& mesh, std::vector<FrameCommand>& out);
    // White for null; the checker (with one warning) for a texture without pixels.
    TextureRef texture(const Texture* texture, std::vector<FrameCommand>& out);
    AssetId target(const RenderTarget& target, std::vector<FrameCommand>& out);
    void collect(std::vector<FrameCommand>& out);

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        AssetId id = 0;
        std::uint64_t version = 0;
    };
    using Entries = std::unordered_map<const void*, Entry>;

    // The entry of the asset at that address, made afresh when the one there before was freed.
    Entry& entry(Entries& entries, const void* key, std::weak_ptr<const void> owner, bool& fresh);
    void dropFreed(Entries& entries, AssetRelease::Kind kind, std::vector<FrameCommand>& out);

    Entries meshes_;
    Entries textures_;
    Entries targets_;
    AssetId next_ = 0;
    bool warnedUnreadable_ = false;
};

}  // namespace platform::desktop
