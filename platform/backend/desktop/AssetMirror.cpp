/*
 * Turns the game's meshes, textures and render targets into ids, and appends to the caller's
 * command list the uploads that must go with them. Each kind has a table keyed by object address;
 * entry() finds or renews the record, and for meshes and textures the caller then compares
 * versions to decide on a new upload. One counter numbers all three kinds, so an id is never
 * shared between them. The records hold weak owners and keep no asset alive.
 */
#include "platform/backend/desktop/AssetMirror.h"

#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"

namespace platform::desktop {
namespace {

// Builds one GPU vertex per mesh vertex, with a default for each channel the mesh lacks. A channel
// that is present must have an entry for every vertex, as it is indexed unchecked.
std::vector<GpuVertex> interleave(const Mesh& mesh) {
    const auto n = static_cast<std::size_t>(mesh.vertexCount());
    std::vector<GpuVertex> out(n);
    const auto& uv = mesh.uv();
    const auto& uv2 = mesh.uv2();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = mesh.vertices()[i];
        const Vec3 nrm = normals.empty() ? Vec3::up() : normals[i];
        const Vec2 t = uv.empty() ? Vec2::zero() : uv[i];
        const Vec2 t2 = uv2.empty() ? Vec2::zero() : uv2[i];
        const Color32 c = colors.empty() ? Color32(255, 255, 255, 255) : Color32(colors[i]);
        out[i] =
            GpuVertex{{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {t.x, t.y}, {t2.x, t2.y}, {c.r, c.g, c.b, c.a}};
    }
    return out;
}

MeshUpload uploadOf(const Mesh& mesh, AssetId id) {
    MeshUpload up;
    up.id = id;
    up.vertices = interleave(mesh);
    up.indices.reserve(static_cast<std::size_t>(mesh.triangleIndexCount()));
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.triangles(s);
        // Recorded before the insert, while the size of the index list is still this sub-mesh's
        // start. The start is in bytes and the count in indices: after a first sub-mesh of 6
        // indices, the second starts at byte 24.
        up.subMeshes.push_back({up.indices.size() * sizeof(std::uint32_t), static_cast<int>(tris.size())});
        up.indices.insert(up.indices.end(), tris.begin(), tris.end());
    }
    return up;
}

}  // namespace

AssetMirror::Entry& AssetMirror::entry(Entries& entries, const void* key, std::weak_ptr<const void> owner,
                                       bool& fresh) {
    // The lookup itself creates a missing record, with id 0. No real asset has that id, as
    // numbering starts at 1.
    Entry& e = entries[key];
    fresh = e.id == 0 || e.owner.expired();
    if (fresh) e = Entry{std::move(owner), ++next_, 0};
    return e;
}

AssetId AssetMirror::mesh(const Mesh& mesh, std::vector<FrameCommand>& out) {
    // Tested before the table is touched, so an empty mesh spends no id and adds no command.
    if (mesh.triangleIndexCount() == 0 || mesh.vertexCount() == 0) return 0;
    bool fresh = false;
    Entry& e = entry(meshes_, &mesh, mesh.weak_from_this(), fresh);
    // A fresh record starts at version 0, which the mesh's own version could equal, so freshness
    // is tested as well.
    if (fresh || e.version != mesh.version()) {
        out.emplace_back(uploadOf(mesh, e.id));
        e.version = mesh.version();
    }
    return e.id;
}

AssetId AssetMirror::target(const RenderTarget& target, std::vector<FrameCommand>& out) {
    bool fresh = false;
    Entry& e = entry(targets_, &target, target.weak_from_this(), fresh);
    // Only a fresh record sends the command; no version is compared for targets.
    if (fresh) {
        out.emplace_back(TargetMake{e.id, target.width(), target.height(),
                                    target.format() == RenderTargetFormat::Depth, target.depthBits(),
                                    target.filter(), target.wrap(), target.name()});
    }
    return e.id;
}

TextureRef AssetMirror::texture(const Texture* texture, std::vector<FrameCommand>& out) {
    if (!texture) return {};
    // Comes before the readability test, so a render target goes by its own table and id whatever
    // isReadable() says.
    if (const auto* rt = dynamic_cast<const RenderTarget*>(texture)) {
        const bool depth = rt->format() == RenderTargetFormat::Depth;
        return {depth ? TextureRef::Kind::TargetDepth : TextureRef::Kind::TargetColor, target(*rt, out),
                rt->filter(), rt->wrap()};
    }
    if (!texture->isReadable()) {
        if (!warnedUnreadable_)
            log::warning("Texture \"" + texture->name() + "\" has no pixels; drawn as a checker");
        // One flag serves all textures, so the warning is logged once per mirror and not once per
        // texture.
        warnedUnreadable_ = true;
        return {TextureRef::Kind::Placeholder};
    }
    bool fresh = false;
    Entry& e = entry(textures_, texture, texture->weak_from_this(), fresh);
    if (fresh || e.version != texture->version()) {
        // The pixels are copied into the command, so the game may change or free the texture
        // before the command is carried out.
        out.emplace_back(
            TextureUpload{e.id, texture->width(), texture->height(),
                          std::vector<Color32>(texture->pixels().begin(), texture->pixels().end()),
                          texture->filter(), texture->wrap()});
        e.version = texture->version();
    }
    return {TextureRef::Kind::Image, e.id, texture->filter(), texture->wrap()};
}

void AssetMirror::dropFreed(Entries& entries, AssetRelease::Kind kind, std::vector<FrameCommand>& out) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.owner.expired()) {
            out.emplace_back(AssetRelease{kind, it->second.id});
            // Erasing invalidates the iterator but returns the next one, so only the other branch
            // steps forward.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void AssetMirror::collect(std::vector<FrameCommand>& out) {
    dropFreed(meshes_, AssetRelease::Kind::Mesh, out);
    dropFreed(textures_, AssetRelease::Kind::Texture, out);
    dropFreed(targets_, AssetRelease::Kind::Target, out);
}

}  // namespace platform::desktop
