// The engine: scenes by index and name, behaviours and their steps, and the
// services game code reads (world, input, time, random, store, resources,
// audio). One fixed step runs: input for the step → a scene switch asked for
// in the previous step → Start of new behaviours → Update of every
// behaviour in creation order → particles and audio.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CameraMath.h"
#include "engine/store/Store.h"

namespace engine {

class Engine;
using SceneBuilder = std::function<void(Engine&)>;

struct EngineConfig {
  std::string assetRoot;
  std::string storePath;  // empty: a memory store
  uint64_t seed = 1;
  double fixedStep = 1.0 / 60.0;
  bool decodeAssets = true;  // headless runs may skip pixels and samples
};

class Engine {
 public:
  // platform may be null: then the screen is `headlessScreen` and links are
  // only logged.
  Engine(EngineConfig config, Platform* platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread, for the game's static classes.
  static Engine* Current();

  // --- scenes ---
  int RegisterScene(std::string name, SceneBuilder build);
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  int SceneIndex(std::string_view name) const;  // -1 if unknown
  const std::string& SceneName(int index) const;
  // Takes effect at the start of the next step. False for an unknown scene.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;
  int pendingSceneIndex() const { return pendingScene_; }

  // --- behaviours ---
  template <class T, class... Args>
  T& AddBehaviour(ObjectId owner, Args&&... args) {
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *b;
    Attach(owner, std::move(b));
    return ref;
  }
  // The first live behaviour of type T. Remembered per type until the
  // behaviours or the objects change: games ask every step.
  template <class T>
  T* FindBehaviour() const {
    FoundBehaviour& f = foundBehaviours_[std::type_index(typeid(T))];
    if (f.behavioursVersion == behavioursVersion_ && f.structureVersion == world_.structureVersion())
      return static_cast<T*>(f.found);
    T* found = nullptr;
    for (const auto& b : behaviours_)
      if (!b->removed_ && world_.Alive(b->gameObject))
        if (auto* t = dynamic_cast<T*>(b.get())) {
          found = t;
          break;
        }
    f = {behavioursVersion_, world_.structureVersion(), found};
    return found;
  }
  // The behaviour of type T attached to this object, if any.
  template <class T>
  T* GetBehaviour(ObjectId owner) const {
    for (const auto& b : behaviours_)
      if (!b->removed_ && b->gameObject == owner)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  // A copy of an object tree together with the behaviours on its objects
  // (each copy starts fresh, like a newly added behaviour).
  ObjectId Instantiate(ObjectId original, Vec3 position, Quat rotation);
  // Keeps an object (and its behaviours) through scene changes.
  void DontDestroyOnLoad(ObjectId id);
  size_t behaviourCount() const { return behaviours_.size(); }

  // --- services ---
  World& world() { return world_; }
  const World& world() const { return world_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Store& store() { return *store_; }
  Resources& resources() { return resources_; }
  AudioSystem& audio() { return audio_; }
  Platform* platform() const { return platform_; }
  // How the last presented frames went, filled by the run loop (developer overlay).
  struct FrameStats {
    double frameMs = 0;   // wall time between the last two presented frames
    double fps = 0;       // presented frames per second, smoothed
    int drawCalls = -1;   // of the last frame; -1 with no renderer
  };
  FrameStats& frameStats() { return frameStats_; }
  const FrameStats& frameStats() const { return frameStats_; }
  ScreenSize screen() const;
  void SetHeadlessScreen(ScreenSize s) { headlessScreen_ = s; }
  // Screen pixels per density-independent point (Platform::pixelsPerPoint);
  // 1 without a platform unless a test sets it.
  float pixelsPerPoint() const;
  void SetHeadlessPixelsPerPoint(float p) { headlessPixelsPerPoint_ = p; }

  // Cameras and screen points.
  ObjectId mainCamera() const;  // the object named "MainCamera", else the first camera
  bool ScreenPointOfObject(ObjectId id, Vec2& screenPoint) const;
  bool RaycastFromScreen(ObjectId camera, Vec2 screenPoint, RayHit& hit) const;
  // True when the object's renderer draws and some part of it lies in a camera's view.
  bool IsVisibleToAnyCamera(ObjectId id) const;

  // Throws out a burst of the object's particle emitter.
  void EmitParticles(ObjectId id);

  // --- the host ---
  // Only http and https links are opened; anything else is refused and logged.
  bool OpenURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void MoveToBack();
  void SetScreenSleep(bool allowed);
  // The app went to the background or came back.
  void NotifyApplicationPause(bool paused);
  // Holds the scene, as a phone app stands still under a full-screen ad:
  // while held, only behaviours that run while held (RunsWhileSceneHeld)
  // start or update; a scene switch still happens, but its behaviours start
  // only when the hold ends; the scene's clock (time, timeSinceSceneLoad),
  // its particles and its sounds stand still. A hold takes effect at once,
  // for the behaviours still to update in this step; its end takes effect
  // from the next step.
  void SetSceneHeld(bool held);
  bool sceneHeld() const { return sceneHeld_; }

  // Named moments of the game ("finish", "gameover") that runs can stop at.
  void RaiseEvent(const std::string& name) { events_.push_back(name); }
  bool HasRaised(const std::string& name) const;

  // --- stepping ---
  void Step();

  // --- snapshots ---
  struct Snapshot;
  std::unique_ptr<Snapshot> TakeSnapshot() const;
  void RestoreSnapshot(const Snapshot& snapshot);
  // Game state that lives outside the scene (static classes) joins snapshots here.
  void RegisterSnapshotState(std::function<std::any()> save, std::function<void(const std::any&)> restore);

 private:
  void Attach(ObjectId owner, std::unique_ptr<Behaviour> b);
  void SwitchScene();
  void RemoveDeadBehaviours();
  void AdvanceParticles(double dt);
  // CameraMath::CamerasInOrder, without a walk of every object on each call:
  // the objects that carry a camera are found once per step and structure.
  const std::vector<ObjectId>& Cameras() const;

  struct SceneDef {
    std::string name;
    SceneBuilder build;
  };
  struct ExtraState {
    std::function<std::any()> save;
    std::function<void(const std::any&)> restore;
  };

  EngineConfig config_;
  Platform* platform_;
  World world_;
  Input input_;
  Time time_;
  Random random_;
  Random effectsRandom_{0x9e3779b97f4a7c15ULL};  // particles never disturb the game's sequence
  std::unique_ptr<Store> store_;
  Resources resources_;
  AudioSystem audio_;
  std::vector<SceneDef> scenes_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  uint64_t behavioursVersion_ = 1;  // grows whenever behaviours_ changes
  struct FoundBehaviour {
    uint64_t behavioursVersion = 0, structureVersion = 0;
    void* found = nullptr;
  };
  mutable std::unordered_map<std::type_index, FoundBehaviour> foundBehaviours_;
  std::vector<ExtraState> extraState_;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> events_;
  ScreenSize headlessScreen_{1280, 720};
  float headlessPixelsPerPoint_ = 1;
  FrameStats frameStats_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  bool quitRequested_ = false;
  bool sceneHeld_ = false;
  bool sceneClockFresh_ = false;  // the scene was built during a hold and has not stepped
  bool appPaused_ = false;
  struct CameraCache {
    bool valid = false;
    uint64_t structure = 0;
    int64_t frame = 0;
    std::vector<ObjectId> carriers;  // objects with a camera, enabled or not
    std::vector<ObjectId> ordered;
  };
  mutable CameraCache cameraCache_;
};

struct Engine::Snapshot {
  World world;
  std::vector<std::unique_ptr<Behaviour>> behaviours;
  Input input;
  Time time;
  Random random;
  Random effectsRandom;
  Store store;
  float masterVolume = 1;
  int activeScene = -1;
  int pendingScene = -1;
  bool sceneHeld = false, sceneClockFresh = false;
  std::vector<std::any> extra;
};

inline World& Behaviour::world() const { return engine_->world(); }
inline Input& Behaviour::input() const { return engine_->input(); }
inline const Time& Behaviour::time() const { return engine_->time(); }
inline Random& Behaviour::random() const { return engine_->random(); }
inline Store& Behaviour::store() const { return engine_->store(); }
inline Resources& Behaviour::resources() const { return engine_->resources(); }
inline AudioSystem& Behaviour::audio() const { return engine_->audio(); }

}  // namespace engine
