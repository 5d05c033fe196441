/*
 * Checks the level list against the templates it names, then checks every template on its own. The
 * list comes first, because a level's number is its place in the list and decides whether it must
 * hold a real boss. The names from the list and the files in the Levels folder are then merged
 * into one set, and checkTemplate takes each through the root, the squad and field, and the
 * counted objects. A single Checker is handed down the whole way and adds up the errors; warnings
 * are logged directly and do not count.
 */
#include "tools/LevelTemplateChecks.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/Boss.h"
#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "combat/Rune.h"
#include "combat/Suicideman.h"
#include "core/CSVReader.h"
#include "level/Baby.h"
#include "level/BaseCarve.h"
#include "level/Carve.h"
#include "level/Field.h"
#include "level/Key.h"
#include "level/Lake.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/text/Text.h"

namespace tools {
namespace {

constexpr const char* kList = "LevelsElementsList";

// Only error() raises the count that checkLevelTemplates returns. Warnings bypass this type, so
// they can't change the result.
struct Checker {
    int errors = 0;
    void error(const std::string& where, const std::string& what) {
        platform::log::error(where + ": " + what);
        ++errors;
    }
};

struct ListEntry {
    std::string path;
    std::string kind;
};

// The "Level" and "Kind" columns of the list; the list's own format is checked with the text resources.
std::vector<ListEntry> readList() {
    // A list that can't be loaded gives no entries, which checkList then reports as a list that
    // names no level.
    std::vector<ListEntry> entries;
    const platform::Ref<platform::TextAsset> list = platform::Resources::load<platform::TextAsset>(kList);
    if (!list) return entries;
    int levelColumn = -1;
    int kindColumn = -1;
    Kivo::CSVReader::LoadFromString(list->text(), [&](int index, const std::vector<std::string>& line) {
        // Returns an empty string for a column the header lacks (-1) and for a row too short to
        // reach it, so a missing Kind turns into "no kind given" and not a read past the end.
        auto at = [&line](int column) {
            return column >= 0 && column < static_cast<int>(line.size())
                       ? std::string(platform::text::trim(line[static_cast<std::size_t>(column)]))
                       : std::string();
        };
        // Row 0 is the header and must come first, since it sets the columns for the later rows.
        // With the header "Id,Level,Kind" the columns become 1 and 2. Header names must match
        // exactly; only the data cells are trimmed.
        if (index == 0) {
            for (int i = 0; i < static_cast<int>(line.size()); ++i) {
                if (line[static_cast<std::size_t>(i)] == "Level") levelColumn = i;
                if (line[static_cast<std::size_t>(i)] == "Kind") kindColumn = i;
            }
            return;
        }
        entries.push_back({at(levelColumn), at(kindColumn)});
    });
    return entries;
}

// Matches just these two spellings, anywhere in the name; "BONUS" does not count.
bool namesBonus(const std::string& name) {
    return name.find("bonus") != std::string::npos || name.find("Bonus") != std::string::npos;
}

// Works from the objects' own flags, from the object up through its parents to the root, so an
// active object under a switched-off parent counts as inactive. The loop stops before the root,
// whose flag is tested last; for the root itself that is the only test.
bool activeInTemplate(const platform::Object& object, const platform::Object& root) {
    for (const platform::Transform* t = &object.transform(); t && &t->object() != &root; t = t->parent())
        if (!t->object().activeSelf()) return false;
    return root.activeSelf();
}

// Builds the path from the bottom up and leaves the root's name out: a "Left" under "Doors" under
// the root gives "Doors/Left".
std::string pathOf(const platform::Object& object, const platform::Object& root) {
    std::string path;
    for (const platform::Transform* t = &object.transform(); t && &t->object() != &root; t = t->parent())
        path = path.empty() ? t->object().name() : t->object().name() + "/" + path;
    return path.empty() ? "(root)" : path;
}

// The position in the object's component order, which checkRoot compares; -1 if the component
// belongs to another object.
int componentIndex(const platform::Object& object, const platform::Component* component) {
    for (int i = 0; i < object.componentCount(); ++i)
        if (object.componentAt(i) == component) return i;
    return -1;
}

// C1: at the origin, unrotated, unscaled, named as its file; the field before the level, which points at it.
void checkRoot(Checker& c, const std::string& where, const std::string& stem, const platform::Object& root,
               const Kivo::Field& field, const Kivo::Level& level) {
    const platform::Transform& t = root.transform();
    if (t.localPosition() != platform::Vec3{} || t.localScale() != platform::Vec3::one() ||
        t.localRotation() != platform::Quat::identity())
        c.error(where, "the root must stand at the origin without rotation or scale");
    if (root.name() != stem) c.error(where, "the root is named '" + root.name() + "', not after its file");
    // Both components were fetched from this root, so neither index is -1 here.
    if (componentIndex(root, &field) > componentIndex(root, &level))
        c.error(where, "Field must come before Level on the root: the level's counts read the field");
    if (level.field.get() != &field) c.error(where, "Level.field is not the root's Field");
}

// The leader starts on cut grass: inside an active carve shape or a carve marker's hole.
bool onCarvedGround(const platform::Object& root, platform::Vec3 position) {
    for (const Kivo::BaseCarve* shape : root.getComponentsInChildren<Kivo::BaseCarve>(true))
        if (activeInTemplate(shape->object(), root) && shape->Contains(position)) return true;
    for (const Kivo::Carve* marker : root.getComponentsInChildren<Kivo::Carve>(true)) {
        const platform::Transform& t = marker->transform();
        const platform::Vec3 d = t.position() - position;
        // The marker's x scale is the hole's diameter. At scale 4 the radius is 2, so a leader 1
        // off in both x and z is inside (1 + 1 <= 4), and the rim itself counts. Height is
        // ignored.
        const float radius = t.localScale().x / 2;
        if (activeInTemplate(marker->object(), root) && d.x * d.x + d.z * d.z <= radius * radius) return true;
    }
    return false;
}

// C2, C3: a squad whose leader starts on cut grass, a length, a grass look unless grassless, a finish.
void checkSquadAndField(Checker& c, const std::string& where, const platform::Object& root,
                        const Kivo::Field& field, const Kivo::Level& level) {
    const std::vector<Kivo::Baby*> babies = root.getComponentsInChildren<Kivo::Baby>(true);
    // The leader is the first match in the order the tree is searched, so moving babies about in a
    // template can change which one has to stand on cut grass. White babies and inactive ones are
    // passed over.
    const auto leader = std::find_if(babies.begin(), babies.end(), [&root](const Kivo::Baby* b) {
        return !b->isWhite && activeInTemplate(b->object(), root);
    });
    if (leader == babies.end())
        c.error(where, "no active squad baby (a Baby with isWhite off)");
    else if (!onCarvedGround(root, (*leader)->transform().position()))
        c.error(where, "the first squad baby, " + pathOf((*leader)->object(), root) +
                           ", stands outside every carve");
    if (field.length < 1) c.error(where, "Field.length is below 1");
    if (!field.grassSkin && !level.noGrass())
        c.error(where, "Field.grassSkin is unset on a level with grass");
    // The finish is loaded by a name made from the level's ShipName, so a ship without a template
    // under Finishes shows up here and not in play.
    const std::string finish = "Finishes/" + level.ShipName();
    if (!platform::Resources::load<platform::Object>(finish))
        c.error(where, "no finish template '" + finish + "'");
}

// The search has to include inactive objects, as those are the ones to report. Each gets its own
// error with its path; "kind" is only the word used in the message.
template <class T>
void checkAllActive(Checker& c, const std::string& where, const platform::Object& root, const char* kind) {
    for (const T* t : root.getComponentsInChildren<T>(true))
        if (!activeInTemplate(t->object(), root))
            c.error(where, std::string("an inactive ") + kind + " at " + pathOf(t->object(), root) +
                               " is never counted");
}

// C4, C6: what the level counts is active; one real boss at most.
void checkCounted(Checker& c, const std::string& where, const platform::Object& root) {
    checkAllActive<Kivo::RedMan>(c, where, root, "RedMan");
    checkAllActive<Kivo::GunRedMan>(c, where, root, "GunRedMan");
    checkAllActive<Kivo::Suicideman>(c, where, root, "Suicideman");
    checkAllActive<Kivo::Boss>(c, where, root, "Boss");
    checkAllActive<Kivo::Rune>(c, where, root, "Rune");
    checkAllActive<Kivo::Key>(c, where, root, "Key");
    checkAllActive<Kivo::Lake>(c, where, root, "Lake");
    checkAllActive<Kivo::Baby>(c, where, root, "Baby");
    // Bosses with isBoss off are not limited in number here, though they must be active like the
    // rest.
    const std::vector<Kivo::Boss*> bosses = root.getComponentsInChildren<Kivo::Boss>(true);
    if (std::count_if(bosses.begin(), bosses.end(), [](const Kivo::Boss* b) { return b->isBoss; }) > 1)
        c.error(where, "more than one real boss");
}

void checkTemplate(Checker& c, const std::string& path) {
    const std::string where = path + ".tpl.json";
    const platform::Ref<platform::Object> root = platform::Resources::load<platform::Object>(path);
    // A listed level without a template has had its warning from checkList, so it is passed over
    // quietly.
    if (!root) return;
    const Kivo::Field* field = root->getComponent<Kivo::Field>();
    const Kivo::Level* level = root->getComponent<Kivo::Level>();
    // Stops here, because the checks below take both by reference.
    if (!field || !level) {
        c.error(where, "the root needs both a Field and a Level");
        return;
    }
    const std::size_t slash = path.rfind('/');
    // The stem is what follows the last slash: "Levels/Intro" gives "Intro", and a path without a
    // slash is used whole.
    checkRoot(c, where, path.substr(slash == std::string::npos ? 0 : slash + 1), *root, *field, *level);
    checkSquadAndField(c, where, *root, *field, *level);
    checkCounted(c, where, *root);
}

// Chapter bosses close levels 5, 12, 19, ...: the first chapter holds 5 levels, every later one 7.
bool bossLevel(int level) {
    // Level 19 closes a chapter, as 19 - 5 = 14 divides by 7; level 14 does not, as 9 leaves 2.
    return level == 5 || (level >= 12 && (level - 5) % 7 == 0);
}

bool holdsRealBoss(const platform::Object& root) {
    const std::vector<Kivo::Boss*> bosses = root.getComponentsInChildren<Kivo::Boss>(true);
    return std::any_of(bosses.begin(), bosses.end(), [](const Kivo::Boss* b) { return b->isBoss; });
}

// B3 to B6: at least one level; each listed level is a template, with a real boss exactly on the
// chapters' last levels and named "bonus" exactly when the list says so.
void checkList(Checker& c, const std::vector<ListEntry>& entries) {
    if (entries.empty()) c.error(kList, "names no level");
    if (!entries.empty() && entries.size() < 14)
        platform::log::warning(std::string(kList) +
                               ": fewer than 14 levels; every later level replays the last");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ListEntry& entry = entries[i];
        const platform::Ref<platform::Object> root = platform::Resources::load<platform::Object>(entry.path);
        // The entry is skipped but keeps its place, so the numbers of the levels after it do not
        // shift.
        if (!root) {
            // The list names the whole game's levels; those not yet made play as missing, with an error.
            platform::log::warning(std::string(kList) + ": '" + entry.path + "' is not authored yet");
            continue;
        }
        const int level = static_cast<int>(i) + 1;
        // Fails both ways: a chapter's last level without a real boss, and any other level with
        // one.
        if (holdsRealBoss(*root) != bossLevel(level))
            c.error(entry.path, "level " + std::to_string(level) +
                                    (bossLevel(level) ? " needs" : " may not hold") + " a real boss");
        // An empty Kind skips the test. Otherwise both sides must agree: a root named "bonus_3"
        // fails if its Kind is anything but "bonus", and a "bonus" row fails if the root's name
        // lacks the word.
        if (!entry.kind.empty() && namesBonus(root->name()) != (entry.kind == "bonus"))
            c.error(entry.path, "named as a bonus level exactly when the list's Kind says bonus");
    }
}

}  // namespace

int checkLevelTemplates(const std::filesystem::path& assets) {
    const std::filesystem::path resources = assets / "Resources";
    // Content without a Levels folder passes with no errors, and the list is not read at all. This
    // returns before the content root is touched, so nothing has to be restored.
    if (!std::filesystem::is_directory(resources / "Levels")) return 0;
    const std::filesystem::path previous = platform::Resources::contentRoot();
    platform::Resources::setContentRoot(resources);
    Checker c;
    const std::vector<ListEntry> entries = readList();
    checkList(c, entries);
    // The set checks a template once even if the list repeats it, brings in templates the list
    // does not name, and gives a sorted order where directory iteration promises none.
    std::set<std::string> paths;
    for (const ListEntry& entry : entries) paths.insert(entry.path);
    for (const auto& file : std::filesystem::directory_iterator(resources / "Levels")) {
        const std::string name = file.path().filename().string();
        if (name.ends_with(".tpl.json")) paths.insert("Levels/" + name.substr(0, name.size() - 9));
    }
    for (const std::string& path : paths) checkTemplate(c, path);
    platform::Resources::setContentRoot(previous);
    return c.errors;
}

}  // namespace tools
