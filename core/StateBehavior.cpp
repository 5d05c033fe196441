/*
 * Turns an animator's entry into and exit from a state into one named message to the animator's
 * object, carrying true or false. A factory registered during static initialisation builds each
 * instance from JSON fields.
 */
#include "core/StateBehavior.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/assets/NamedMessage.h"

namespace Kivo {
namespace {

void Tell(platform::Animator& animator, const std::string& message, bool entered) {
    if (message.empty()) return;
    platform::sendNamedMessage(animator.object(), message, platform::OperationArg(entered));
}

// The constant exists so that its initialiser performs the registration.
const bool registered = [] {
    platform::AnimStateHooks::registerType(StateBehavior::kTypeName, [](const nlohmann::json& fields) {
        const auto state = fields.find("State");
        // A missing or non-text "State" becomes an empty name, for which Tell sends nothing.
        return std::make_unique<StateBehavior>(
            state != fields.end() && state->is_string() ? state->get<std::string>() : std::string());
    });
    return true;
}();

}  // namespace

void StateBehavior::onStateEnter(platform::Animator& animator, const platform::AnimStateInfo&, int) {
    Tell(animator, State, true);
}

void StateBehavior::onStateExit(platform::Animator& animator, const platform::AnimStateInfo&, int) {
    Tell(animator, State, false);
}

}  // namespace Kivo
