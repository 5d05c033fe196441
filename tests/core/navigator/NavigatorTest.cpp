/*
 * Builds the world the navigator tests run in and gives them ways to add screens, run frames and
 * read the navigator's state. The world's construction builds the first scene, which fills the
 * fixture's pointers. Screen scenes are merely registered here as builder functions; a builder
 * runs later, when its scene is loaded, and hands the new screen the fixture's journal. A test
 * therefore registers its scenes, sends requests, runs frames, and then compares the journal and
 * the visible names.
 */
#include "tests/core/navigator/NavigatorTest.h"

#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneLoader.h"

namespace navigator_test {

using platform::Object;

// The pointer form of any_cast gives null on a type mismatch and does not throw, so the types can
// be tried in turn; anything but an int or a std::string ends as "?".
std::string Describe(const platform::Any& data) {
    if (!data.has_value()) return "-";
    if (const int* number = std::any_cast<int>(&data)) return std::to_string(*number);
    if (const std::string* text = std::any_cast<std::string>(&data)) return *text;
    return "?";
}

// The callback runs inside world's constructor. Were the pointers declared after world, their null
// initialisers would run later and wipe what it stored.
NavigatorTest::NavigatorTest() : world([this](platform::SceneRef) { BuildFirstScene(); }) {}

// The first scene as the game's content lays it out: the navigator with its two shields as children.
void NavigatorTest::BuildFirstScene() {
    Object* holder = Object::create("SceneManager");

    Object* shield = Object::create("PopupShield", holder);
    // Switched off at the start, so ShieldActive() is false until something turns the shield on.
    shield->setActive(false);
    shieldImage = shield->addComponent<platform::ui::Image>();
    popupShield = shield->addComponent<Kivo::SceneShield>();
    popupShield->image = shieldImage;

    Object* loading = Object::create("LoadingShield", holder);
    auto* cover = loading->addComponent<platform::ui::Image>();
    cover->setColor(platform::Color::black());
    Object* spinner = Object::create("Spinner", loading);
    loadingShield = loading->addComponent<Kivo::LoadingShield>();
    loadingShield->image = cover;
    auto* icon = spinner->addComponent<platform::ui::Image>();
    icon->setColor(platform::Color::clear());
    loadingShield->icon = icon;

    navigator = holder->addComponent<Kivo::SceneManager>();
    navigator->popupShield = popupShield;
    navigator->loadingShield = loadingShield;
}

// The body can stay in this source file because AddScene and AddPopup below are its users.
template <class Screen>
void NavigatorTest::AddScreen(SceneID id, ScreenOptions options) {
    const std::string name = Kivo::SceneNames::GetSceneName(id);
    // The name and options are captured by value since the builder runs after this call has
    // returned; the fixture itself must outlive the loading because the screen writes to its
    // journal.
    platform::SceneLoader::registerScene(name, [this, name, options](platform::SceneRef) {
        Object* root = Object::create(name + "Root");
        auto* screen = root->addComponent<Screen>(journal, name, options.holdsReports);
        screen->aliveAfterClose = options.aliveAfterClose;
        // Whatever else the scene holds goes when the navigator unloads it.
        Object::create(name + "Leftover");
    });
}

void NavigatorTest::AddScene(SceneID id, ScreenOptions options) {
    AddScreen<RecordedScene>(id, options);
}

void NavigatorTest::AddPopup(SceneID id, ScreenOptions options) {
    AddScreen<RecordedPopup>(id, options);
}

void NavigatorTest::AddSceneWithoutScreen(SceneID id) {
    const std::string name = Kivo::SceneNames::GetSceneName(id);
    platform::SceneLoader::registerScene(name, [name](platform::SceneRef) { Object::create(name + "Root"); });
}

void NavigatorTest::Frames(int count) {
    for (int i = 0; i < count; ++i) world.step();
}

// The limit of 300 frames matters for a screen that holds its reports: its request stays current,
// and the loop must still end.
void NavigatorTest::Settle() {
    for (int i = 0; i < 300 && !Idle(); ++i) world.step();
    world.step();
}

// A screen destroyed while still listed shows up as "(gone)" and so fails a comparison, where
// skipping it would hide the stale entry.
std::vector<std::string> NavigatorTest::VisibleSceneNames() const {
    std::vector<std::string> names;
    for (const auto& scene : navigator->VisibleScenes())
        names.push_back(scene ? scene->object().name() : "(gone)");
    return names;
}

std::vector<std::string> NavigatorTest::VisiblePopupNames() const {
    std::vector<std::string> names;
    for (const auto& popup : navigator->VisiblePopups())
        names.push_back(popup ? popup->object().name() : "(gone)");
    return names;
}

std::string NavigatorTest::NodeOf(const Kivo::SceneBase& screen) const {
    const platform::Transform* parent = screen.transform().parent();
    return parent ? parent->object().name() : "(root)";
}

}  // namespace navigator_test
