#pragma once
// Native plug-ins: shared libraries the game opens at run time by name and calls through C entry points.
// A library or entry point that is not there is logged once and reads as null, so the feature behind it goes
// quiet instead of the game stopping.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NativePlugin {
public:
    // Folders searched for "lib<name>.so", first hit wins: the setting below, $MEADOWRAID_PLUGIN_DIR, the
    // running executable's folder (where a shipped game keeps its plug-ins), then the build's own plug-in
    // folder.
    static std::vector<std::filesystem::path> searchDirs();
    // The setting (e.g. from the command line); an empty path clears it.
    static void setSearchDir(std::filesystem::path dir);
    static std::string fileName(std::string_view name);

    NativePlugin() = default;
    // Opens the first "lib<name>.so" found; a bad name or no loadable file logs one error and stays unloaded.
    explicit NativePlugin(std::string_view name);
    ~NativePlugin();
    NativePlugin(NativePlugin&& other) noexcept;
    NativePlugin& operator=(NativePlugin&& other) noexcept;
    NativePlugin(const NativePlugin&) = delete;
    NativePlugin& operator=(const NativePlugin&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& name() const { return name_; }
    // The file that was opened; empty when nothing was.
    const std::filesystem::path& path() const { return path_; }

    // The entry point `symbol` as a pointer to the function type Fn. Null when unloaded (already reported) or
    // when the library lacks it (one error line).
    template <class Fn>
    Fn* function(std::string_view symbol) const {
        return reinterpret_cast<Fn*>(address(symbol));
    }
    void* address(std::string_view symbol) const;

private:
    void close();

    void* handle_ = nullptr;
    std::string name_;
    std::filesystem::path path_;
};

// The walkable-mesh plug-in ("geometry"): the mesh over the cut cells of one grass leaf, in the leaf's frame.
// Call makeMesh, read the counts, size the arrays, then getMesh. Without the library (or any of its four
// entry points) every call does nothing and the counts read 0, so the leaf just gets an empty walkable mesh.
class GeometryPlugin {
public:
    static constexpr std::string_view kName = "geometry";

    GeometryPlugin();
    explicit GeometryPlugin(NativePlugin library);
    GeometryPlugin(const GeometryPlugin&) = delete;
    GeometryPlugin& operator=(const GeometryPlugin&) = delete;

    // True when the library and all four entry points were found.
    bool available() const { return getMesh_ != nullptr; }

    // `units` holds (column, row) pairs back to back, each 0..3, 1 to 15 pairs. An odd length is refused
    // (logged) and leaves an empty mesh, as does anything the plug-in itself rejects.
    void makeMesh(std::span<const int32_t> units);
    int32_t getVertexCount() const;
    int32_t getIndexCount() const;
    // Writes 3 * getVertexCount() floats (xyz) and getIndexCount() indices for cells of side `s`. Arrays too
    // small for that (the plug-in trusts its caller's sizes) or a size that is not a positive length are
    // refused (logged) and the arrays left untouched.
    void getMesh(std::span<float> vertices, std::span<int32_t> indices, float s) const;

private:
    using MakeMeshFn = void(const int32_t*, int32_t);
    using CountFn = int32_t();
    using GetMeshFn = void(float*, int32_t*, float);

    NativePlugin library_;
    MakeMeshFn* makeMesh_ = nullptr;
    CountFn* getVertexCount_ = nullptr;
    CountFn* getIndexCount_ = nullptr;
    GetMeshFn* getMesh_ = nullptr;
};

}  // namespace platform
