#pragma once
// The vertex and instance records the renderer hands the GPU, built on the CPU without any GL call.

#include <cstdint>

namespace platform::desktop {

// Attribute locations, as every vertex shader declares them (the model matrix takes four).
enum class VertexInput : unsigned {
    Position = 0,
    Normal = 1,
    Uv = 2,
    Uv2 = 3,
    Color = 4,
    Model = 5,
    Tint = 9
};

// One vertex as every built-in shader reads it. Arrays a mesh lacks read as zero uv, an up normal and white.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float uv2[2];
    std::uint8_t color[4];
};

// What each drawn instance carries: its model matrix (column-major) and its tint.
struct GpuInstance {
    float model[16];
    float tint[4];
};

}  // namespace platform::desktop
