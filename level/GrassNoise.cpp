/*
 * Compiles the noise table into the program from an include of at most 4096 values, and registers
 * the asset's picture field.
 */
#include "level/GrassNoise.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace Kivo {

const std::array<float, GrassNoise::Size * GrassNoise::Size> GrassNoise::x{
#include "level/GrassNoiseTable.inc"
};

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GrassNoise, "GrassNoise") {
    type.field("texture", &Kivo::GrassNoise::texture);
}
