#pragma once
// The screen navigator. Every screen is a scene of its own whose root holds one SceneBase; screens never
// load, unload or show one another, they ask the navigator, which queues each request and runs one at a
// time. A request ends when it has nothing to wait for, or when its screen reports that it has animated
// in or out; the next one starts on the first frame after that.
//
// When a screen's scene has loaded, the navigator takes the screen object out of it, parents it under
// "scenes", "popups" or the inactive "pool" below its own object and unloads the emptied scene. A closed
// screen is pooled for reuse, or destroyed when it is not kept alive after close.
//
// Popups stack: only the top one is active; opening one over another animates the top one out and hides
// it, closing the top one brings the one below back in, and the popup shield stays up while any popup is
// listed. The navigator also owns the loading shield and the splash, and hands the back key to the top
// popup, else to the top scene, every frame, busy or not.
//
// A scene that fails to load or holds no screen does not stall the queue: the request is dropped with an
// error naming the scene, the popup stack is left as it was before the request, and the next request
// starts on the next frame. A screen's report ends the current request whichever screen sends it and
// whatever the request waits for; a scene still loading for a request ended that way is unloaded whole.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SceneID.h"
#include "core/SceneOpenType.h"
#include "core/Singleton.h"
#include "platform/engine/MainThread.h"
#include "platform/event/Any.h"
#include "platform/object/Ref.h"
#include "platform/scene/SceneLoader.h"

namespace platform {
class Transform;
namespace ui {
class Image;
}
}  // namespace platform

namespace Kivo {

class SceneBase;
class Scene;
class Popup;
class SceneShield;
class LoadingShield;

class SceneManager : public Singleton<SceneManager> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.SceneManager";
    static constexpr float kPopupShieldOpacity = 0.8f;
    static constexpr float kSplashFadeDuration = 0.2f;

    enum class ActionType : std::int32_t {
        OpenScene = 0,
        CloseScene = 1,
        CloseScenes = 2,
        PreloadScene = 3,
        ReloadScene = 4,
        ReloadScenes = 5,
        OpenPopup = 6,
        ClosePopup = 7,
        ClosePopups = 8,
    };

    // The queued requests, one record shape each.
    struct Action {
        explicit Action(ActionType actionType) : type(actionType) {}
        virtual ~Action() = default;
        ActionType type;
    };
    struct SceneAction : Action {
        SceneAction(ActionType actionType, SceneID id) : Action(actionType), sceneId(id) {}
        SceneID sceneId;
    };
    struct SceneOpenAction : SceneAction {
        SceneOpenAction(SceneID id, SceneOpenType open, platform::Any payload)
            : SceneAction(ActionType::OpenScene, id), openType(open), data(std::move(payload)) {}
        SceneOpenType openType;
        platform::Any data;
    };
    struct SceneReloadAction : SceneAction {
        SceneReloadAction(SceneID id, platform::Any payload)
            : SceneAction(ActionType::ReloadScene, id), data(std::move(payload)) {}
        platform::Any data;
        int index = 0;  // the screen's place among the visible scenes, filled while the request runs
    };
    struct PopupOpenAction : Action {
        PopupOpenAction(SceneID id, platform::Any payload)
            : Action(ActionType::OpenPopup), sceneId(id), data(std::move(payload)) {}
        SceneID sceneId;
        platform::Any data;
    };

    // Editor-set children of the navigator's object.
    platform::Ref<platform::ui::Image> loadingScreen;  // the splash
    platform::Ref<SceneShield> popupShield;
    platform::Ref<LoadingShield> loadingShield;

    // Set when a navigator is created.
    static inline bool Initialized = false;

    // ---- queued requests: each only appends to the queue ----
    void OpenScene(SceneID sceneId, platform::Any data = {},
                   SceneOpenType openType = SceneOpenType::Additive);
    // Loads the screen into the pool without showing it.
    void PreloadScene(SceneID sceneId);
    void CloseScene(SceneID sceneId);
    // The top visible scene.
    void CloseScene();
    // Every visible scene, at once, without animating out.
    void CloseScenes();
    void OpenPopup(SceneID sceneId, platform::Any data = {});
    // The top popup.
    void ClosePopup();
    // Only the top popup animates out; the others are put away when it has.
    void ClosePopups();
    // A kept-alive screen gets Init again; any other is destroyed and loaded anew in its place.
    void ReloadScene(SceneID sceneId, platform::Any data = {});
    // Puts every visible scene away and queues its opening again.
    void ReloadScenes();

    // ---- immediate ----
    void ShowLoading(bool loadingAnimationEnabled = true, float opacity = 0.7f,
                     platform::Callback onComplete = nullptr);
    void HideLoading();
    // Fades the splash out and then deactivates its parent; does nothing once that parent is inactive.
    void HideSplash();
    // The screen registered under the id's scene name, visible or pooled; null if none.
    SceneBase* GetLoadedScene(SceneID id) const;

    // The reports screens and popup animations send when they have finished animating.
    void OnSceneAnimatedIn(SceneBase* screen);
    void OnSceneAnimatedOut(SceneBase* screen);

    // ---- state, read-only ----
    // In the order they were shown; the last is the top.
    const std::vector<platform::Ref<Scene>>& VisibleScenes() const { return visibleScenes; }
    // The last is the top popup and the only active one.
    const std::vector<platform::Ref<Popup>>& VisiblePopups() const { return visiblePopups; }
    // The request being carried out, or null when idle.
    const Action* CurrentAction() const { return action.get(); }
    int QueuedActions() const { return static_cast<int>(actions.size()); }

    void onCreate() override;
    void onFrame() override;

private:
    void Enqueue(std::unique_ptr<Action> request);
    void StartAction();
    void EndAction();

    void StartOpenScene();
    void StartCloseScene(SceneID sceneId);
    void StartCloseScenes();
    void StartReloadScene(SceneReloadAction& reload);
    void StartReloadScenes();
    void StartOpenPopup(PopupOpenAction& open);
    void StartClosePopup();

    // Registered and visible already: ends the request. Pooled: comes back at once. Otherwise its scene
    // is loaded and the screen arrives when it has.
    void LoadScene(SceneID sceneId);
    void RequestLoad(const std::string& sceneName);
    bool Loading() const { return !pendingSceneName.empty(); }
    void StopWaitingForLoad();
    void OnSceneLoaded(platform::SceneRef scene, const std::string& sceneName);
    // True when the scene is one a request asked for but no longer waits for.
    bool ForgetAbandonedLoad(platform::SceneRef scene);
    void WatchLoad();
    // Places a loaded or pooled screen as the current request asks.
    void Arrive(SceneBase& screen);
    void ArriveScene(SceneBase& screen, SceneOpenAction& open);
    void ArriveReloaded(SceneBase& screen, SceneReloadAction& reload);
    void ArrivePopup(SceneBase& screen, PopupOpenAction& open);
    // Ends a request whose screen did not come, leaving the popup stack as it was before it; the next
    // request waits for the next frame.
    void DropRequest(const std::string& why);

    void AdoptLoadedScreens();
    void Adopt(SceneBase& screen, platform::SceneRef scene);
    void UnloadEmptied(platform::SceneRef scene);

    // Pooled (inactive, under "pool", still registered) when kept alive after close; otherwise
    // unregistered and destroyed.
    void ConsumeScene(SceneBase& screen);
    // Consumes a screen that reported it went out, unlisted first: a report may come from a screen the
    // request did not close.
    void PutAway(SceneBase& screen);
    void ConsumeVisibleScenes();
    void ConsumeVisiblePopups();
    void Place(SceneBase& screen, platform::Transform* node, SceneID sceneId);
    // The screen asked to animate, for the reports that do not say who they are.
    void Await(SceneBase* screen);
    SceneBase* Registered(SceneID sceneId) const;
    void Unregister(const SceneBase& screen);
    void ShowPopupShield();
    void HidePopupShield();
    // Screens destroyed behind the navigator's back leave dead entries; they are forgotten.
    void ForgetDestroyedScreens();
    void HandBackKey();

    platform::Ref<platform::Transform> poolNode;
    platform::Ref<platform::Transform> sceneNode;
    platform::Ref<platform::Transform> popupNode;

    std::unordered_map<std::string, platform::Ref<SceneBase>> scenes;  // by scene name, visible or pooled
    std::vector<platform::Ref<Scene>> visibleScenes;
    std::vector<platform::Ref<Popup>> visiblePopups;
    std::deque<std::unique_ptr<Action>> actions;
    std::unique_ptr<Action> action;

    platform::Ref<SceneBase> awaitedScreen;  // the screen whose report the request waits for
    // The load the current request waits for; the name is empty while it waits for none.
    platform::SceneLoadOp pendingLoad;
    std::string pendingSceneName;
    // Loads whose request ended before they came: their scenes are unloaded whole when they do.
    std::vector<platform::SceneLoadOp> abandonedLoads;
    int nextStartFrame = 0;  // no request starts before this frame
};

}  // namespace Kivo
