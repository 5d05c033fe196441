#include "level/GrassUnit.h"

#include "level/GrassNoise.h"
#include "platform/math/Random.h"

namespace Kivo {

namespace {

constexpr float kJitter = 0.025f;    // a tuft may sit this far off its cell centre on each axis
constexpr float kNoiseCell = 0.05f;  // the noise table's grid step in the field
constexpr float kNoiseOrigin = 32;   // the field's origin sits in the table's middle

}  // namespace

const GrassUnit::MeshData* GrassUnit::PickMesh(float v) {
    for (const MeshData& m : meshes) {
        if (m.chance >= v) return &m;
    }
    return &meshes.back();
}

int GrassUnit::NoiseIndex(float gridValue) {
    const int cut = static_cast<int>(gridValue);
    return ((cut % GrassNoise::Size) + GrassNoise::Size) % GrassNoise::Size;
}

float GrassUnit::NoiseAt(float x, float z) {
    const int column = NoiseIndex(x / kNoiseCell + kNoiseOrigin);
    const int row = NoiseIndex(z / kNoiseCell + kNoiseOrigin);
    return GrassNoise::x[static_cast<std::size_t>(row * GrassNoise::Size + column)];
}

GrassUnit::GrassUnit(platform::Vec3 position_, std::array<std::int32_t, 2> intPos_)
    : position(position_), intPos(intPos_), mesh(PickMesh(platform::Random::value())) {
    const float jx = platform::Random::range(-kJitter, kJitter);
    const float jz = platform::Random::range(-kJitter, kJitter);
    origin = {position.x + jx, 0, position.z + jz};
    const float n = NoiseAt(position.x, position.z);
    uv2 = {n, n};
}

}  // namespace Kivo
