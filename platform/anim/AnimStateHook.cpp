/*
 * Keeps one table of makers by hook type name and turns a name plus JSON fields into a factory
 * that builds a new hook on each call.
 */
#include "platform/anim/AnimStateHook.h"

#include <map>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

std::map<std::string, AnimStateHooks::Maker, std::less<>>& makers() {
    static std::map<std::string, AnimStateHooks::Maker, std::less<>> table;
    return table;
}

}  // namespace

void AnimStateHooks::registerType(std::string name, Maker maker) {
    makers()[std::move(name)] = std::move(maker);
}

AnimStateHookFactory AnimStateHooks::factory(std::string_view name, const nlohmann::json& fields) {
    auto it = makers().find(name);
    if (it == makers().end()) return {};
    // Captures copies, so registering the name again later does not change factories already
    // handed out.
    return [maker = it->second, fields] { return maker(fields); };
}

}  // namespace platform
