#pragma once
// Animation content files: a controller or an override of one (".anim.json"), or a lone clip (".clip.json").
//
//   {"kind": "controller",
//    "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Blend", "type": "float", "default": 0}],
//    "clips": [{"name": "Attack", "length": 0.6, "loop": false,
//               "events": [{"time": 0.2, "function": "TriggerEvent", "int": 1}],
//               "tracks": [{"path": "Model", "property": "localScale", "step": false,
//                           "keys": [[0, 1, 1, 1], [0.3, 1.2, 1.2, 1.2]]}]}],
//    "states": [{"name": "Attack", "clip": "Attack", "speed": 1,
//                "hooks": [{"type": "StateBehavior", "fields": {"State": "Attack"}}],
//                "transitions": [{"to": "Idle", "exitTime": 1,
//                                 "conditions": [{"parameter": "Attack", "mode": "if"}]}]}],
//    "anyState": [...transitions...], "defaultState": "Idle"}
//   {"kind": "override", "base": "Anim/Baby", "clips": [...], "overrides": {"Attack": "MeleeAttack"}}
//   {"kind": "clip", ...one clip's fields...}
//
// Types: "trigger", "bool", "int", "float". Condition modes: "if", "ifNot", "greater", "less", "equals",
// "notEqual" (with "threshold"). Event arguments: one of "string", "int", "float". Track keys are rows of
// time then one value per component, joined linearly (or held, with "step"). An override names the base
// controller by resource path and maps base clip names to its own clips.
//
// Bad content is reported as one line "<file>: <json path>: <reason>"; the bad part is skipped and the rest
// loads. JSON of another kind than asked gives null. Resources loads both kinds by path.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/anim/AnimController.h"
#include "platform/anim/AnimationClip.h"

namespace platform {

// Finds the base of an override by resource path (null when missing).
using AnimControllerResolver = std::function<std::shared_ptr<AnimController>(const std::string& path)>;

std::shared_ptr<AnimController> parseAnimController(const nlohmann::json& json, const std::string& file,
                                                    const AnimControllerResolver& resolveBase);
std::shared_ptr<AnimationClip> parseAnimClip(const nlohmann::json& json, const std::string& file);

}  // namespace platform
