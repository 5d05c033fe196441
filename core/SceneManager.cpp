/*
 * Queues screen requests and carries them out one at a time: the public calls append records to
 * `actions`, and onFrame moves the front one into `action` and starts it. A request that needs a
 * screen goes through LoadScene, which brings a pooled one straight to Arrive or leaves
 * OnSceneLoaded to do so once its scene is in. Where an animation is started, the
 * OnSceneAnimatedIn or OnSceneAnimatedOut report carries the request on. EndAction is the one
 * place that clears `action`. `scenes` maps names to visible and pooled screens alike, so being
 * registered does not mean being open.
 */
#include "core/SceneManager.h"

#include <algorithm>
#include <utility>

#include "core/LoadingShield.h"
#include "core/Popup.h"
#include "core/Scene.h"
#include "core/SceneBase.h"
#include "core/SceneNames.h"
#include "core/SceneShield.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace Kivo {

namespace {

using platform::Ref;

// Each root in order: its own screen, else the first one among its descendants, active or not.
SceneBase* FindScreen(platform::SceneRef scene) {
    for (platform::Object* root : scene.rootObjects()) {
        if (SceneBase* screen = root->getComponentInChildren<SceneBase>(true)) return screen;
    }
    return nullptr;
}

// Erases the first entry that refers to the screen and does nothing when it is not listed, so
// PutAway can call it on both lists without knowing the screen's kind.
template <class T>
void Remove(std::vector<Ref<T>>& list, const SceneBase& screen) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Ref<T>& entry) { return entry.get() == &screen; });
    if (it != list.end()) list.erase(it);
}

// Compares by object identity. A dead reference yields null and so matches no screen.
template <class T>
bool Lists(const std::vector<Ref<T>>& list, const SceneBase& screen) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<T>& entry) { return entry.get() == &screen; });
}

platform::Transform* MakeNode(const char* name, platform::Object& parent) {
    platform::Object* node = platform::Object::create(name, &parent);
    return node ? &node->transform() : nullptr;
}

}  // namespace

// ---- queued requests ----

void SceneManager::OpenScene(SceneID sceneId, platform::Any data, SceneOpenType openType) {
    Enqueue(std::make_unique<SceneOpenAction>(sceneId, openType, std::move(data)));
}

void SceneManager::PreloadScene(SceneID sceneId) {
    Enqueue(std::make_unique<SceneAction>(ActionType::PreloadScene, sceneId));
}

void SceneManager::CloseScene(SceneID sceneId) {
    Enqueue(std::make_unique<SceneAction>(ActionType::CloseScene, sceneId));
}

// END is resolved when the request runs, not when it is queued: OpenScene(Shop2) followed by
// CloseScene() closes Shop2 if that has become the top scene by then.
void SceneManager::CloseScene() {
    CloseScene(SceneID::END);
}

void SceneManager::CloseScenes() {
    Enqueue(std::make_unique<Action>(ActionType::CloseScenes));
}

void SceneManager::OpenPopup(SceneID sceneId, platform::Any data) {
    Enqueue(std::make_unique<PopupOpenAction>(sceneId, std::move(data)));
}

void SceneManager::ClosePopup() {
    Enqueue(std::make_unique<Action>(ActionType::ClosePopup));
}

void SceneManager::ClosePopups() {
    Enqueue(std::make_unique<Action>(ActionType::ClosePopups));
}

void SceneManager::ReloadScene(SceneID sceneId, platform::Any data) {
    Enqueue(std::make_unique<SceneReloadAction>(sceneId, std::move(data)));
}

void SceneManager::ReloadScenes() {
    Enqueue(std::make_unique<Action>(ActionType::ReloadScenes));
}

// Only appends, so it can be called while another request is running, as StartReloadScenes does
// through OpenScene. Nothing starts before onFrame takes the request from the front.
void SceneManager::Enqueue(std::unique_ptr<Action> request) {
    actions.push_back(std::move(request));
}

// ---- immediate operations ----

void SceneManager::ShowLoading(bool loadingAnimationEnabled, float opacity, platform::Callback onComplete) {
    if (LoadingShield* shield = loadingShield.get()) {
        shield->Show(loadingAnimationEnabled, opacity, std::move(onComplete));
        return;
    }
    // Whoever waits for the shield to be up must still go on.
    platform::log::warning("SceneManager: no loading shield to show");
    if (onComplete) onComplete();
}

void SceneManager::HideLoading() {
    if (LoadingShield* shield = loadingShield.get()) shield->Hide();
}

void SceneManager::HideSplash() {
    platform::ui::Image* splash = loadingScreen.get();
    if (!splash) return;
    platform::Transform* holder = splash->transform().parent();
    if (!holder || !holder->object().activeSelf()) return;
    // The holder is captured as a reference that may go dead, because it can be destroyed while
    // the fade is still running.
    FadeImageAlpha(loadingScreen, 0.0f, kSplashFadeDuration).onComplete([parent = holder->object().ref()] {
        if (platform::Object* shown = parent.get()) shown->setActive(false);
    });
}

SceneBase* SceneManager::GetLoadedScene(SceneID id) const {
    return Registered(id);
}

// ---- creation and the frame ----

void SceneManager::onCreate() {
    // The three nodes must exist before AdoptLoadedScreens, which parents the screens it finds
    // under them. The subscription captures a reference and not `this`, so a notification that
    // comes after the navigator is destroyed is ignored.
    Initialized = true;
    platform::SceneLoader::subscribeSceneLoaded(
        [self = platform::refTo(this)](platform::SceneRef scene, const std::string& sceneName) {
            if (SceneManager* navigator = self.get()) navigator->OnSceneLoaded(scene, sceneName);
        });
    poolNode = MakeNode("pool", object());
    sceneNode = MakeNode("scenes", object());
    popupNode = MakeNode("popups", object());
    scenes.reserve(10);
    visibleScenes.reserve(4);
    visiblePopups.reserve(4);
    AdoptLoadedScreens();
}

void SceneManager::onFrame() {
    // The order matters. Dead entries go first so the back key and the request see live tops, and
    // WatchLoad may end the current request before the idle check. At most one request starts per
    // frame: a CloseScenes that ends at once still leaves the next request for the following
    // frame.
    ForgetDestroyedScreens();
    HandBackKey();
    WatchLoad();
    if (action || actions.empty() || platform::Time::frameCount() < nextStartFrame) return;
    action = std::move(actions.front());
    actions.pop_front();
    StartAction();
}

void SceneManager::HandBackKey() {
    if (!platform::Input::backPressed()) return;
    // Popups take the key before scenes, and only the top entry of one list gets it.
    if (!visiblePopups.empty()) {
        if (Popup* top = visiblePopups.back().get()) top->OnBackButtonPressed();
    } else if (!visibleScenes.empty()) {
        if (Scene* top = visibleScenes.back().get()) top->OnBackButtonPressed();
    }
}

// StartOpenPopup and StartClosePopup use the top popup without a null check, so destroyed entries
// have to be dropped before a request starts.
void SceneManager::ForgetDestroyedScreens() {
    std::erase_if(visibleScenes, [](const Ref<Scene>& s) { return !s; });
    std::erase_if(visiblePopups, [](const Ref<Popup>& p) { return !p; });
    std::erase_if(scenes, [](const auto& entry) { return !entry.second; });
}

// ---- running a request ----

void SceneManager::StartAction() {
    // The casts rely on each type having been queued with its own record shape. PopupOpenAction
    // does not derive from SceneAction, so it must not share a case with the scene requests.
    switch (action->type) {
        case ActionType::OpenScene:
        case ActionType::PreloadScene:
            LoadScene(static_cast<SceneAction&>(*action).sceneId);
            break;
        case ActionType::CloseScene:
            StartCloseScene(static_cast<SceneAction&>(*action).sceneId);
            break;
        case ActionType::CloseScenes:
            ConsumeVisibleScenes();
            EndAction();
            break;
        case ActionType::ReloadScene:
            StartReloadScene(static_cast<SceneReloadAction&>(*action));
            break;
        case ActionType::ReloadScenes:
            StartReloadScenes();
            break;
        case ActionType::OpenPopup:
            StartOpenPopup(static_cast<PopupOpenAction&>(*action));
            break;
        case ActionType::ClosePopup:
        case ActionType::ClosePopups:
            StartClosePopup();
            break;
    }
}

void SceneManager::EndAction() {
    // Destroys the record, so a reference such as `open` or `reload` is dangling from here on.
    // Callers that still need its data move it out first.
    action.reset();
    awaitedScreen = {};
    // A report can end a request while its scene is still loading; that scene must not stay behind.
    if (Loading()) abandonedLoads.push_back(pendingLoad);
    // Must follow the abandonedLoads step, since Loading() reads the name that this clears.
    StopWaitingForLoad();
}

// Called before AnimateIn or AnimateOut, so that a report sent from inside that call already finds
// the right screen here. Null means that no screen is awaited.
void SceneManager::Await(SceneBase* screen) {
    awaitedScreen = screen ? platform::refTo(screen) : Ref<SceneBase>();
}

void SceneManager::StartCloseScene(SceneID sceneId) {
    Scene* closing = nullptr;
    if (sceneId == SceneID::END) {
        if (!visibleScenes.empty()) closing = visibleScenes.back().get();
    } else {
        // The cast gives null for a popup's id as well as for an unregistered one, and both end
        // the request without touching anything.
        closing = dynamic_cast<Scene*>(Registered(sceneId));
        // A registered scene that is not visible (pooled, or never shown) has nothing to animate out.
        if (closing && !Lists(visibleScenes, *closing)) closing = nullptr;
    }
    if (!closing) {
        EndAction();
        return;
    }
    // Unlisted before it animates, so the back key and VisibleScenes no longer see a scene on its
    // way out. It stays registered until the report lets PutAway pool or destroy it.
    Remove(visibleScenes, *closing);
    Await(closing);
    closing->AnimateOut();
}

void SceneManager::StartReloadScene(SceneReloadAction& reload) {
    // Only visible scenes are reloaded; a popup or a pooled screen is left alone.
    auto* scene = dynamic_cast<Scene*>(Registered(reload.sceneId));
    if (!scene || !scene->object().activeSelf()) {
        EndAction();
        return;
    }
    if (scene->AliveAfterClose()) {
        // `reload` lives inside `action`, so the data is moved out before EndAction destroys it.
        // The request is over by the time Init runs, and no animation is started or awaited.
        platform::Any data = std::move(reload.data);
        EndAction();
        scene->Init(data);
        return;
    }
    // The place is read while the scene still has its parent; ArriveReloaded uses it to put the
    // new screen back in the list. Unregistering makes sure the old screen is not found by name
    // while its replacement loads.
    reload.index = scene->transform().siblingIndex();
    Remove(visibleScenes, *scene);
    Unregister(*scene);
    platform::destroy(&scene->object());
    RequestLoad(SceneNames::GetSceneName(reload.sceneId));
}

void SceneManager::StartReloadScenes() {
    // The list is emptied before the loop, and the openings are queued from bottom to top. With
    // Home under Gameplay, Home is queued first and Gameplay second, which restores the order.
    // They go behind requests already waiting and carry no data. The id is read before
    // ConsumeScene, which may destroy the scene.
    std::vector<Ref<Scene>> shown = std::exchange(visibleScenes, {});
    for (const Ref<Scene>& entry : shown) {
        Scene* scene = entry.get();
        if (!scene) continue;
        OpenScene(scene->id, {}, SceneOpenType::Additive);
        ConsumeScene(*scene);
    }
    EndAction();
}

void SceneManager::StartOpenPopup(PopupOpenAction& open) {
    // A popup listed under the top one is open too, though inactive.
    SceneBase* screen = Registered(open.sceneId);
    if (screen && (screen->object().activeSelf() || Lists(visiblePopups, *screen))) {
        EndAction();
        return;
    }
    // The top popup stays listed while it animates out; OnSceneAnimatedOut then hides it and loads
    // the new one. The shield is not touched on this path, because an open popup already has it
    // up.
    if (!visiblePopups.empty()) {
        Popup* top = visiblePopups.back().get();
        Await(top);
        top->AnimateOut();
        return;
    }
    // Raised before the load, so the scenes are dimmed while the popup is still on its way.
    // DropRequest lowers it again if the popup does not come.
    ShowPopupShield();
    LoadScene(open.sceneId);
}

// Serves both ClosePopup and ClosePopups; what differs happens in OnSceneAnimatedOut. The top is
// unlisted at once, so from here the list holds only the popups below it.
void SceneManager::StartClosePopup() {
    if (visiblePopups.empty()) {
        EndAction();
        return;
    }
    Popup* top = visiblePopups.back().get();
    visiblePopups.pop_back();
    // The shield fades out alongside the last popup's own animation.
    if (visiblePopups.empty()) HidePopupShield();
    Await(top);
    top->AnimateOut();
}

// ---- loading and arrival ----

void SceneManager::LoadScene(SceneID sceneId) {
    // A registered but inactive screen counts as pooled. Preloading such a screen activates it
    // here, and Arrive puts it back in the pool inactive.
    SceneBase* screen = Registered(sceneId);
    if (!screen) {
        RequestLoad(SceneNames::GetSceneName(sceneId));
        return;
    }
    // Already open: the request ends and its data is not delivered.
    if (screen->object().activeSelf()) {
        EndAction();
        return;
    }
    screen->object().setActive(true);
    Arrive(*screen);
}

void SceneManager::RequestLoad(const std::string& sceneName) {
    // The same scene asked for again before it came (a second report on the way) is still on its way.
    if (Loading() && pendingSceneName == sceneName) return;
    pendingLoad = platform::SceneLoader::loadAdditiveAsync(sceneName);
    pendingSceneName = sceneName;
    Await(nullptr);
}

void SceneManager::StopWaitingForLoad() {
    pendingLoad = {};
    pendingSceneName.clear();
}

// Acts only on the scenes the navigator asked for: the first scene and loads made by others pass by.
void SceneManager::OnSceneLoaded(platform::SceneRef scene, const std::string& sceneName) {
    // Checked before the pending load. Loads are told apart by scene and not by name, so an
    // abandoned load and a new load of the same scene are not confused.
    if (ForgetAbandonedLoad(scene)) {
        // Its request has ended: nobody takes the screen in, and it goes with its scene.
        UnloadEmptied(scene);
        return;
    }
    if (!Loading() || !(pendingLoad.scene() == scene)) return;
    // Must come before Arrive and DropRequest. Both can reach EndAction, which would take a load
    // still marked as pending for an abandoned one and keep it in the list.
    StopWaitingForLoad();
    ForgetDestroyedScreens();
    SceneBase* screen = FindScreen(scene);
    if (!screen) {
        UnloadEmptied(scene);
        DropRequest("scene '" + sceneName + "' holds no screen");
        return;
    }
    screen->object().setName(sceneName);
    // Registered under the scene's name, which is the key Registered looks up from an id.
    scenes[sceneName] = platform::refTo(screen);
    // A screen taken in is open, and an open screen is active: left inactive it would read as pooled.
    screen->object().setActive(true);
    Arrive(*screen);
    // The screen object has moved out; whatever else the scene holds goes with it.
    UnloadEmptied(scene);
}

bool SceneManager::ForgetAbandonedLoad(platform::SceneRef scene) {
    return std::erase_if(abandonedLoads,
                         [&](const platform::SceneLoadOp& load) { return load.scene() == scene; }) > 0;
}

// An unknown scene fails in the frame after it was asked for, and no loaded notification comes.
void SceneManager::WatchLoad() {
    // A failed load sends no notification, so ForgetAbandonedLoad would never remove it.
    std::erase_if(abandonedLoads,
                  [](const platform::SceneLoadOp& load) { return load.done() && load.failed(); });
    if (!Loading() || !pendingLoad.done() || !pendingLoad.failed()) return;
    // Takes the name for the message and clears it in one step, so that EndAction, reached through
    // DropRequest, does not see a load in progress and list the failed one as abandoned.
    const std::string sceneName = std::exchange(pendingSceneName, {});
    pendingLoad = {};
    DropRequest("scene '" + sceneName + "' failed to load");
}

void SceneManager::DropRequest(const std::string& why) {
    platform::log::error("SceneManager: " + why + "; the request is dropped");
    // The next request starts on the next frame, as after any other request.
    nextStartFrame = platform::Time::frameCount() + 1;
    // With popups listed, the request is not ended here: it stays current until the returning
    // popup reports that it has animated in. With none listed, the shield raised by StartOpenPopup
    // is lowered and the request ends.
    if (action && action->type == ActionType::OpenPopup) {
        if (!visiblePopups.empty()) {
            // The popup hidden to make room comes back, so the stack looks as it did before.
            Popup* top = visiblePopups.back().get();
            top->object().setActive(true);
            Await(top);
            top->AnimateIn();
            return;
        }
        HidePopupShield();
    }
    EndAction();
}

void SceneManager::Arrive(SceneBase& screen) {
    // A pooled screen gets here from LoadScene and a new one from OnSceneLoaded, so both are
    // placed the same way.
    if (!action) return;
    switch (action->type) {
        case ActionType::OpenScene:
            ArriveScene(screen, static_cast<SceneOpenAction&>(*action));
            break;
        case ActionType::PreloadScene:
            Place(screen, poolNode.get(), static_cast<SceneAction&>(*action).sceneId);
            // Deactivated before the request ends, because LoadScene takes an active screen for an
            // open one and would refuse to open it later.
            screen.object().setActive(false);
            EndAction();
            break;
        case ActionType::ReloadScene:
            ArriveReloaded(screen, static_cast<SceneReloadAction&>(*action));
            break;
        case ActionType::OpenPopup:
            ArrivePopup(screen, static_cast<PopupOpenAction&>(*action));
            break;
        default:
            break;
    }
}

void SceneManager::ArriveScene(SceneBase& screen, SceneOpenAction& open) {
    auto* scene = dynamic_cast<Scene*>(&screen);
    if (!scene) {
        // The screen is already registered and active, so it has to be put away before the request
        // is dropped, or it would read as open.
        ConsumeScene(screen);
        DropRequest("'" + screen.object().name() + "' is not a scene");
        return;
    }
    // Single puts the others away only now that the new scene is here.
    if (open.openType == SceneOpenType::Single) ConsumeVisibleScenes();
    Place(*scene, sceneNode.get(), open.sceneId);
    visibleScenes.push_back(platform::refTo(scene));
    // The data is moved to a local because `open` belongs to `action`, which a report sent during
    // Init would destroy.
    platform::Any data = std::move(open.data);
    scene->Init(data);
    Await(scene);
    scene->AnimateIn();
}

void SceneManager::ArriveReloaded(SceneBase& screen, SceneReloadAction& reload) {
    auto* scene = dynamic_cast<Scene*>(&screen);
    if (!scene) {
        ConsumeScene(screen);
        DropRequest("'" + screen.object().name() + "' is not a scene");
        return;
    }
    Place(*scene, sceneNode.get(), reload.sceneId);
    // The clamp keeps the insertion inside the list if scenes have gone meanwhile: index 2 with
    // one scene left becomes 1, the end. In the plain case, reloading Home at 0 under Gameplay
    // leaves [Gameplay], and inserting at 0 gives [Home, Gameplay].
    const int index = std::clamp(reload.index, 0, static_cast<int>(visibleScenes.size()));
    visibleScenes.insert(visibleScenes.begin() + index, platform::refTo(scene));
    platform::Any data = std::move(reload.data);
    scene->Init(data);
    Await(scene);
    scene->AnimateIn();
}

void SceneManager::ArrivePopup(SceneBase& screen, PopupOpenAction& open) {
    auto* popup = dynamic_cast<Popup*>(&screen);
    if (!popup) {
        ConsumeScene(screen);
        DropRequest("'" + screen.object().name() + "' is not a popup");
        return;
    }
    Place(*popup, popupNode.get(), open.sceneId);
    // Pushed on top of the popup that OnSceneAnimatedOut hid, which stays listed and inactive
    // below until this one closes.
    visiblePopups.push_back(platform::refTo(popup));
    platform::Any data = std::move(open.data);
    popup->Init(data);
    Await(popup);
    popup->AnimateIn();
}

// ---- reports ----

// Whoever reports, and whatever the request waits for, the report ends it.
void SceneManager::OnSceneAnimatedIn(SceneBase* /*screen*/) {
    if (action) EndAction();
}

// Whoever reports, the current request goes on as its type says.
void SceneManager::OnSceneAnimatedOut(SceneBase* screen) {
    if (!action) return;
    // An animation without its popup set still reports; the navigator knows whom it asked.
    SceneBase* gone = screen ? screen : awaitedScreen.get();
    Await(nullptr);
    switch (action->type) {
        case ActionType::CloseScene:
            if (gone) PutAway(*gone);
            EndAction();
            break;
        case ActionType::OpenPopup:
            // Hidden but neither unlisted nor pooled, so closing the new popup can bring this one
            // back.
            if (gone) gone->object().setActive(false);
            LoadScene(static_cast<PopupOpenAction&>(*action).sceneId);
            break;
        case ActionType::ClosePopup:
            if (gone) PutAway(*gone);
            // With A under B, B was unlisted when the request started and is put away here. A is
            // then activated and animated in, and its own report ends the request. If B was the
            // only popup, the request ends now.
            if (visiblePopups.empty()) {
                EndAction();
            } else {
                Popup* top = visiblePopups.back().get();
                top->object().setActive(true);
                Await(top);
                top->AnimateIn();
            }
            break;
        case ActionType::ClosePopups:
            if (gone) PutAway(*gone);
            // With A, B and C open, only C animated out; A and B are put away here in one go.
            ConsumeVisiblePopups();
            HidePopupShield();
            EndAction();
            break;
        default:
            break;
    }
}

// ---- adopting screens loaded before the navigator ----

void SceneManager::AdoptLoadedScreens() {
    for (int i = 0; i < platform::SceneLoader::sceneCount(); ++i) {
        platform::SceneRef scene = platform::SceneLoader::sceneAt(i);
        if (SceneBase* screen = FindScreen(scene)) Adopt(*screen, scene);
    }
    // The shield dims the scenes, not the popups above them.
    SceneShield* shield = popupShield.get();
    if (shield && sceneNode) shield->transform().setSiblingIndex(sceneNode->siblingIndex());
}

// Treats the screen as one already on show: it is registered, placed and listed, but neither Init
// nor an animation is called here.
void SceneManager::Adopt(SceneBase& screen, platform::SceneRef scene) {
    const std::string& sceneName = scene.name();
    screen.object().setName(sceneName);
    scenes[sceneName] = platform::refTo(&screen);
    const SceneID sceneId = SceneNames::GetSceneID(sceneName);
    if (auto* shown = dynamic_cast<Scene*>(&screen)) {
        Place(*shown, sceneNode.get(), sceneId);
        visibleScenes.push_back(platform::refTo(shown));
    } else if (auto* popup = dynamic_cast<Popup*>(&screen)) {
        Place(*popup, popupNode.get(), sceneId);
        visiblePopups.push_back(platform::refTo(popup));
    } else {
        platform::log::warning("SceneManager: the screen of scene '" + sceneName +
                               "' is neither a scene nor a popup; it is put away");
        // Set by hand because this branch does not go through Place, which gives the other screens
        // their id.
        screen.id = sceneId;
        ConsumeScene(screen);
    }
    UnloadEmptied(scene);
}

void SceneManager::UnloadEmptied(platform::SceneRef scene) {
    // The navigator's own scene (the first one) stays.
    if (scene == object().scene() || scene == platform::SceneLoader::firstScene() || !scene.isLoaded())
        return;
    platform::SceneLoader::unloadAsync(scene);
}

// ---- putting screens away ----

void SceneManager::ConsumeScene(SceneBase& screen) {
    if (screen.AliveAfterClose()) {
        // A pooled screen stays in `scenes`, which is how LoadScene finds it again. One that is
        // not kept alive is unregistered before it is destroyed, so the next request for it loads
        // a new one.
        screen.object().setActive(false);
        screen.transform().setParent(poolNode.get());
        return;
    }
    Unregister(screen);
    platform::destroy(&screen.object());
}

void SceneManager::PutAway(SceneBase& screen) {
    // Unlisting comes first because ConsumeScene may destroy the screen, and a pooled screen must
    // not stay listed as visible.
    Remove(visibleScenes, screen);
    Remove(visiblePopups, screen);
    ConsumeScene(screen);
}

void SceneManager::ConsumeVisibleScenes() {
    // The loop walks a detached list, so `visibleScenes` is already empty while the scenes are
    // being put away and can change without disturbing the loop.
    for (const Ref<Scene>& entry : std::exchange(visibleScenes, {})) {
        if (Scene* scene = entry.get()) ConsumeScene(*scene);
    }
}

void SceneManager::ConsumeVisiblePopups() {
    for (const Ref<Popup>& entry : std::exchange(visiblePopups, {})) {
        if (Popup* popup = entry.get()) ConsumeScene(*popup);
    }
}

void SceneManager::Place(SceneBase& screen, platform::Transform* node, SceneID sceneId) {
    screen.transform().setParent(node);
    // StartReloadScenes reads this id to queue the scene's opening again, so it has to match the
    // scene the screen came from.
    screen.id = sceneId;
}

// Null both when the name has no entry and when the entry's screen has been destroyed.
SceneBase* SceneManager::Registered(SceneID sceneId) const {
    auto it = scenes.find(SceneNames::GetSceneName(sceneId));
    return it == scenes.end() ? nullptr : it->second.get();
}

void SceneManager::Unregister(const SceneBase& screen) {
    // Matches by object and not by name, so a newer screen registered under the same name is left
    // in place.
    std::erase_if(scenes, [&](const auto& entry) { return entry.second.get() == &screen; });
}

void SceneManager::ShowPopupShield() {
    if (SceneShield* shield = popupShield.get()) shield->Show(kPopupShieldOpacity);
}

void SceneManager::HidePopupShield() {
    if (SceneShield* shield = popupShield.get()) shield->Hide();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SceneManager, "SceneManager") {
    // Registers the editor-set references by name; the methods check each for null before use, so
    // a missing one is tolerated.
    type.field("loadingScreen", &Kivo::SceneManager::loadingScreen);
    type.field("popupShield", &Kivo::SceneManager::popupShield);
    type.field("loadingShield", &Kivo::SceneManager::loadingShield);
}
