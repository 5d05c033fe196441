/*
 * Registers the hook's factory under its type name during static initialization, so no start-up
 * code has to call it.
 */
#include "core/RunBehaviour.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/log/Log.h"

namespace Kivo {
namespace {

// Exists so that the lambda runs once; the factory ignores its JSON argument.
const bool registered = [] {
    platform::AnimStateHooks::registerType(
        RunBehaviour::kTypeName, [](const nlohmann::json&) { return std::make_unique<RunBehaviour>(); });
    return true;
}();

}  // namespace

void RunBehaviour::onStateEnter(platform::Animator& animator, const platform::AnimStateInfo&, int) {
    animator.setInt("RunType", 1);
    platform::log::info("Run_Care");
}

}  // namespace Kivo
