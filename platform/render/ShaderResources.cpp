// Shaders as resources, so a field can name one: the built-in programs under "Builtin/<name>"
// ("Builtin/lit"), each the very object Shader::find gives for that name.

#include <string>
#include <string_view>

#include "platform/assets/Resources.h"
#include "platform/render/Shader.h"

namespace platform {
namespace {

const bool kRegistered = [] {
    Resources::registerBuiltinKind<Shader>("shader");
    for (std::string_view name : Shader::builtinNames()) {
        Resources::registerBuiltin<Shader>("Builtin/" + std::string(name),
                                           [name] { return Shader::find(name); });
    }
    return true;
}();

}  // namespace
}  // namespace platform
