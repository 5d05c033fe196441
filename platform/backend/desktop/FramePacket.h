#pragma once
// What the main thread hands the render thread for one frame: everything the GL calls need, copied out of
// the model so the game may change (or free) its meshes, textures, materials and lights while the frame is
// drawn. The render thread never follows a pointer into the model; model pointers kept here are only keys.
//
// Commands run in order: asset uploads come just before the first draw that reads them, releases after
// the last.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/backend/desktop/DrawList.h"
#include "platform/backend/desktop/GpuTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/ShaderValues.h"
#include "platform/render/Texture.h"

namespace platform::desktop {

// Names one life of one asset on both threads (0: none). A freed asset's address may come back as another
// asset; its id never does.
using AssetId = std::uint64_t;

struct TextureRef {
    enum class Kind { White, Placeholder, Image, TargetColor, TargetDepth };
    Kind kind = Kind::White;
    AssetId id = 0;  // Image: the texture; Target*: the render target
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
};

struct MeshRange {
    std::size_t firstByte = 0;
    int count = 0;
};

struct MeshUpload {
    AssetId id = 0;
    std::vector<GpuVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshRange> subMeshes;
};

struct TextureUpload {
    AssetId id = 0;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
};

struct TargetMake {
    AssetId id = 0;
    int width = 0;
    int height = 0;
    bool depthOnly = false;
    int depthBits = 0;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    std::string name;
};

struct AssetRelease {
    enum class Kind { Mesh, Texture, Target };
    Kind kind = Kind::Mesh;
    AssetId id = 0;
};

// The inputs of one batch, resolved on the main thread.
struct BatchInputs {
    // Copies owned by the packet, in the order a name is looked up; null where the batch has none.
    const ShaderValues* block = nullptr;
    const ShaderValues* own = nullptr;
    const ShaderValues* defaults = nullptr;
    TextureRef mainTexture;  // BatchTexture::Override and Shared: what "_MainTex" shows
    bool hasMesh = false;
    AssetId mesh = 0;  // 0 with hasMesh: a mesh without triangles, drawn as nothing
};

struct PassLights {
    static constexpr int kMax = 4;
    int count = 0;
    float positions[kMax * 4] = {};
    float colors[kMax * 4] = {};
};

// A prepared pass with what its draws read besides the pass.
struct PassPacket {
    PreparedPass pass;
    std::vector<BatchInputs> inputs;  // one per batch
    Mat4 view;
    Mat4 projection;
    PassLights lights;
    const ShaderValues* globals = nullptr;  // a copy owned by the packet
    // Keeps the pass's baked draws from frame to frame: whoever drew it (only compared, never read).
    const void* bakeOwner = nullptr;
    // Glyph atlas rows that changed since the last pass, uploaded before it draws.
    int atlasFirst = 0;
    int atlasLast = 0;
    std::vector<std::uint8_t> atlasRows;
};

// Where a camera draws.
struct OutputSpec {
    AssetId target = 0;  // 0: the frame
    Rect viewport{0, 0, 1, 1};
    int width = 1;
    int height = 1;
    CameraClear clear = CameraClear::Nothing;
    Color background;
};

struct CameraCommand {
    std::size_t pass = 0;
    OutputSpec output;
};
// A screen-space pass over the frame (the interface).
struct OverlayCommand {
    std::size_t pass = 0;
};
struct ClearDepthCommand {};
struct BlitCommand {
    TextureRef source;
    AssetId destination = 0;  // 0: the frame
    const Shader* shader = nullptr;
    BatchInputs inputs;
};

using FrameCommand = std::variant<MeshUpload, TextureUpload, TargetMake, AssetRelease, CameraCommand,
                                  OverlayCommand, ClearDepthCommand, BlitCommand>;

struct FramePacket {
    int width = 1;
    int height = 1;
    float time = 0.0f;
    std::vector<FrameCommand> commands;
    // Pass storage, reused frame after frame; the first passCount are this frame's.
    std::vector<PassPacket> passes;
    std::size_t passCount = 0;
    // Copies of the shader values the draws read, by the address of their original (deque: copies stay put).
    std::deque<ShaderValues> values;
    std::unordered_map<const ShaderValues*, const ShaderValues*> copyOf;
    // What each texture named in those values samples as.
    std::unordered_map<const Texture*, TextureRef> textures;

    PassPacket& addPass() {
        if (passCount == passes.size()) passes.emplace_back();
        return passes[passCount++];
    }
    void clear() {
        commands.clear();
        passCount = 0;
        values.clear();
        copyOf.clear();
        textures.clear();
    }
};

}  // namespace platform::desktop
