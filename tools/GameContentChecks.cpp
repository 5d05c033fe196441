// The game's rules for its content: the layers its code and content use by number carry their names, the
// contacts that would break play are off, and the levels are laid out as the level code expects.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets/ContentReader.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "tools/ContentChecks.h"
#include "tools/CritterTemplateChecks.h"
#include "tools/FieldTemplateChecks.h"
#include "tools/HazardTemplateChecks.h"
#include "tools/LevelTemplateChecks.h"
#include "tools/PassageTemplateChecks.h"

namespace tools {
namespace {

using platform::Physics;

struct NamedLayer {
    int number;
    std::string_view name;
};

constexpr std::array<NamedLayer, 20> kLayers = {{
    {0, "Default"},     {5, "UI"},       {8, "NavWalkable"}, {9, "Ground"},   {10, "Characters"},
    {11, "LatchHead"},  {12, "Preview"}, {13, "Enemy"},      {14, "Trigger"}, {15, "EnemyShot"},
    {16, "BabyShot"},   {17, "Block"},   {18, "Prop"},       {19, "Damage"},  {20, "Detector"},
    {21, "BabyDamage"}, {22, "Blast"},   {23, "Corpse"},     {27, "Debris"},  {30, "Barrier"},
}};

constexpr int numberOf(std::string_view name) {
    for (const NamedLayer& l : kLayers) {
        if (l.name == name) return l.number;
    }
    return -1;
}

struct Forbidden {
    std::string_view a;
    std::string_view b;
    std::string_view why;
};

constexpr std::array<Forbidden, 3> kForbidden = {{
    {"EnemyShot", "Enemy", "a gunman's bullet would hit guards"},
    {"BabyShot", "Characters", "the babies would shoot each other"},
    {"BabyDamage", "Characters", "the babies' own bomb would hurt them"},
}};

// Triggers and detection zones raise contacts with the babies' layer alone (so shots, which every contact
// destroys, never meet pickups or pads).
bool forBabiesOnly(int layer) {
    return layer == numberOf("Trigger") || layer == numberOf("Detector");
}

void fail(const std::string& path, const std::string& reason) {
    platform::log::error("Layers.json: " + path + ": " + reason);
}

std::string nameOf(int layer) {
    return platform::inQuotes(Physics::layerName(layer));
}

// The game finds its layers by these numbers ("Characters" also by name, for the sliding door).
void checkNames() {
    for (const NamedLayer& l : kLayers) {
        if (Physics::layerName(l.number) == l.name) continue;
        const std::string number = std::to_string(l.number);
        fail("$.layers[" + number + "]", "layer " + number + " must be named " + platform::inQuotes(l.name) +
                                             ", not " + nameOf(l.number));
    }
}

void checkForbidden() {
    for (const Forbidden& f : kForbidden) {
        const int a = numberOf(f.a);
        const int b = numberOf(f.b);
        if (!Physics::layerCollision(a, b)) continue;
        fail("$.contacts",
             nameOf(a) + " and " + nameOf(b) + " must not raise contacts: " + std::string(f.why));
    }
}

// Each pair once, so a trigger meeting a detector is one line.
void checkBabiesOnly() {
    const int characters = numberOf("Characters");
    for (int a = 0; a < Physics::kLayerCount; ++a) {
        for (int b = a; b < Physics::kLayerCount; ++b) {
            const int zone = forBabiesOnly(a) ? a : b;
            const int other = zone == a ? b : a;
            if (!forBabiesOnly(zone) || other == characters || !Physics::layerCollision(a, b)) continue;
            fail("$.contacts", nameOf(zone) + " raises contacts with " + nameOf(other) +
                                   "; it is for the babies' layer (10) alone");
        }
    }
}

void checkContacts() {
    checkForbidden();
    checkBabiesOnly();
}

// Without its own settings the engine's defaults would fail every rule; one line says why instead. A
// file that is there but refused has said so already.
void checkLayers(const platform::ContentSet& set) {
    if (set.layersLoaded) {
        checkNames();
        checkContacts();
    } else if (!std::filesystem::exists(set.assets / "Layers.json")) {
        fail("$", "missing: the game needs its layer names and contacts");
    }
}

}  // namespace

// The level list, the level templates, the field's own pieces and the level objects are checked with the
// game's classes; their error lines count like every other.
std::vector<platform::ContentCheck> contentChecks() {
    return {&checkLayers, [](const platform::ContentSet& set) { checkLevelTemplates(set.assets); },
            [](const platform::ContentSet& set) { checkFieldTemplates(set.assets); },
            [](const platform::ContentSet& set) { checkPassageTemplates(set.assets); },
            [](const platform::ContentSet& set) { checkHazardTemplates(set.assets); },
            [](const platform::ContentSet& set) { checkCritterTemplates(set.assets); }};
}

}  // namespace tools
