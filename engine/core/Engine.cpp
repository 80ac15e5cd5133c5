/*
 * Runs a game in fixed steps over the world's objects, the behaviours attached to them and the
 * clocks. A scene load is only noted when asked for and carried out at one point in Step;
 * behaviours marked as removed stay listed until RemoveDeadBehaviours sweeps them outside the
 * loops. Changes to that list raise behavioursVersion_, which tells FindBehaviour that its
 * remembered pointers are stale. Camera queries share one list sorted by depth, and snapshots
 * clone the behaviours, so a saved state and the running one share none.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// One slot per thread, so engines on different threads do not see each other. On a single thread
// the engine constructed or stepped last is the current one.
thread_local Engine* tCurrent = nullptr;
}

// The later initialisers read config_, not the moved-from parameter, so config_ must stay declared
// ahead of random_, store_ and resources_. Likewise audio_ is handed world_ and resources_ and is
// declared after both.
Engine::Engine(EngineConfig config, Platform* platform)
    : config_(std::move(config)),
      platform_(platform),
      random_(config_.seed),
      store_(config_.storePath.empty() ? std::make_unique<Store>() : std::make_unique<Store>(config_.storePath)),
      resources_(config_.assetRoot, config_.decodeAssets, config_.decodeAssets),
      audio_(world_, resources_) {
  time_.fixedStep = config_.fixedStep;
  time_.deltaTime = time_.unscaledDeltaTime = config_.fixedStep;
  tCurrent = this;
}

Engine::~Engine() {
  // Behaviours go first, while the other members are still alive for their destructors to use.
  behaviours_.clear();
  ++behavioursVersion_;
  if (tCurrent == this) tCurrent = nullptr;
}

Engine* Engine::Current() { return tCurrent; }

int Engine::RegisterScene(std::string name, SceneBuilder build) {
  // The index is the position in scenes_, and names are not checked for duplicates: with "menu" at
  // 0 and 2, a lookup by name finds 0, and 2 can be loaded only by index.
  scenes_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(scenes_.size()) - 1;
}

int Engine::SceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Engine::SceneName(int index) const {
  static const std::string none;
  // An index out of range, such as the -1 of activeScene_ before the first scene, gives a shared
  // empty string, so the returned reference is valid either way.
  return index >= 0 && index < SceneCount() ? scenes_[static_cast<size_t>(index)].name : none;
}

std::string Engine::activeSceneName() const { return SceneName(activeScene_); }

bool Engine::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    Log::Error("LoadScene: no scene with index " + std::to_string(index));
    return false;
  }
  // The last accepted request before the switch wins, and a refused one leaves an earlier request
  // standing. Asking for the active scene again rebuilds it.
  pendingScene_ = index;
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  int i = SceneIndex(name);
  if (i < 0) {
    Log::Error("LoadScene: no scene named \"" + std::string(name) + "\"");
    return false;
  }
  return LoadScene(i);
}

void Engine::Attach(ObjectId owner, std::unique_ptr<Behaviour> b) {
  // The owner and engine are filled in after construction, so a behaviour's constructor cannot
  // reach the world or other services through them; such work belongs in Start.
  b->gameObject = owner;
  b->engine_ = this;
  behaviours_.push_back(std::move(b));
  ++behavioursVersion_;
}

ObjectId Engine::Instantiate(ObjectId original, Vec3 position, Quat rotation) {
  std::vector<std::pair<ObjectId, ObjectId>> copies;
  ObjectId root = world_.Instantiate(original, position, rotation, &copies);
  // Attach appends to the list being walked. The count taken here keeps the new copies out of the
  // search, and the reference b survives a regrowth because the vector holds pointers, not the
  // behaviours themselves.
  const size_t count = behaviours_.size();
  for (const auto& [from, to] : copies)
    for (size_t i = 0; i < count; ++i) {
      const Behaviour& b = *behaviours_[i];
      if (b.removed_ || b.gameObject != from) continue;
      auto c = b.Clone();
      c->started_ = false;
      Attach(to, std::move(c));
    }
  return root;
}

void Engine::DontDestroyOnLoad(ObjectId id) {
  if (SceneObject* o = world_.TryGet(id)) {
    // SwitchScene reads the flag on the root alone, so marking a child has to mark the top of its
    // tree.
    ObjectId root = id;
    while (world_.Get(root).parent) root = world_.Get(root).parent;
    world_.Get(root).persistent = true;
    (void)o;
  }
}

ScreenSize Engine::screen() const { return platform_ ? platform_->screen() : headlessScreen_; }

float Engine::pixelsPerPoint() const {
  const float p = platform_ ? platform_->pixelsPerPoint() : headlessPixelsPerPoint_;
  return p > 0 ? p : 1;  // distances are divided by it
}

ObjectId Engine::mainCamera() const {
  // The enabled flag of the named camera is not looked at here. The fallback takes the enabled,
  // active camera with the lowest depth, or an empty id when there is none.
  ObjectId named = world_.Find("MainCamera");
  if (named && world_.Get(named).camera) return named;
  const auto& cams = Cameras();
  return cams.empty() ? ObjectId{} : cams.front();
}

bool Engine::RaycastFromScreen(ObjectId camera, Vec2 p, RayHit& hit) const {
  const SceneObject* c = world_.TryGet(camera);
  if (!c || !c->camera) return false;
  return CameraMath::Raycast(world_, camera, screen(), p, hit);
}

bool Engine::ScreenPointOfObject(ObjectId id, Vec2& out) const {
  const SceneObject* o = world_.TryGet(id);
  if (!o) return false;
  // A screen picture sits in pixels already: its centre.
  if (o->picture && o->picture->enabled) {
    out = {o->picture->x + o->picture->width / 2, o->picture->y + o->picture->height / 2};
    return true;
  }
  Vec3 point = world_.Position(id);
  // The collider's centre is in the object's own space, so it goes through the object's matrix to
  // become a world point.
  if (o->collider) point = world_.LocalToWorld(id).MultiplyPoint(o->collider->center);
  ScreenSize s = screen();
  const auto& cams = Cameras();
  // The front-most camera that shows the object is the one a player sees it through.
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    const Camera& c = *world_.Get(*it).camera;
    // Masking with 31 keeps the shift inside the 32 bits: layer 33 tests bit 1.
    if (!(c.cullingMask & (1u << (o->layer & 31)))) continue;
    if (!CameraMath::InDepthRange(world_, *it, point)) continue;
    Vec3 sp = CameraMath::WorldToScreenPoint(world_, *it, s, point);
    float px, py, pw, ph;
    CameraMath::PixelRect(c, s, px, py, pw, ph);
    if (sp.x < px || sp.x > px + pw || sp.y < py || sp.y > py + ph) continue;
    out = {sp.x, sp.y};
    return true;
  }
  return false;
}

// Projects the corners of the object's box and compares the rectangle around them with each
// camera's. The answer is generous: a rectangle that overlaps the view counts even if the shape
// inside it does not, and objects in front are not considered.
bool Engine::IsVisibleToAnyCamera(ObjectId id) const {
  const SceneObject* o = world_.TryGet(id);
  if (!o || !o->renderer || !o->renderer->enabled || !world_.ActiveInHierarchy(id)) return false;
  // The object's extent: its mesh's box, or the unit quad.
  Vec3 lo{-0.5f, -0.5f, 0}, hi{0.5f, 0.5f, 0};
  if (o->renderer->mesh) {
    const MeshData& m = world_.GetMesh(o->renderer->mesh);
    if (!m.vertices.empty()) {
      // The bounds restart from a real vertex, otherwise a mesh smaller than the unit quad would
      // keep the quad's size.
      lo = hi = m.vertices[0];
      for (const Vec3& v : m.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
      }
    }
  }
  Mat4 m = world_.LocalToWorld(id);
  ScreenSize s = screen();
  for (ObjectId cam : Cameras()) {
    const Camera& c = *world_.Get(cam).camera;
    if (!(c.cullingMask & (1u << (o->layer & 31)))) continue;
    float px, py, pw, ph;
    CameraMath::PixelRect(c, s, px, py, pw, ph);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    const ScreenProjector toScreen(world_, cam, s);
    // A flat box has four distinct corners, not eight.
    const int corners = lo.z == hi.z ? 4 : 8;
    for (int k = 0; k < corners; ++k) {
      // Each bit of k picks one side of the box: k = 5 takes hi.x, lo.y and hi.z. Stopping at 4
      // leaves the z bit unset, which is enough when both z values are equal.
      Vec3 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
      Vec3 sp = toScreen(m.MultiplyPoint(corner));
      minX = std::min(minX, sp.x), maxX = std::max(maxX, sp.x);
      minY = std::min(minY, sp.y), maxY = std::max(maxY, sp.y);
      minZ = std::min(minZ, sp.z), maxZ = std::max(maxZ, sp.z);
    }
    if (maxZ < c.nearClip || minZ > c.farClip) continue;
    if (maxX < px || minX > px + pw || maxY < py || minY > py + ph) continue;
    return true;
  }
  return false;
}

bool Engine::OpenURL(const std::string& url) {
  auto lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The scheme is matched on the lowercase copy, while the address is opened as given. The length
  // tests demand at least one character after the slashes.
  bool web = (lower.rfind("http://", 0) == 0 && lower.size() > 7) || (lower.rfind("https://", 0) == 0 && lower.size() > 8);
  bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
  if (!web || !clean) {
    Log::Warning("refused to open a link that is not a plain http(s) address: " + url);
    return false;
  }
  // Recorded before the platform is asked, so the list also holds links that it failed to open or
  // that were only logged.
  openedUrls_.push_back(url);
  if (!platform_) {
    Log::Info("would open " + url);
    return true;
  }
  Log::Info("opening " + url);
  return platform_->OpenUrl(url);
}

bool Engine::HasRaised(const std::string& name) const {
  return std::find(events_.begin(), events_.end(), name) != events_.end();
}

void Engine::MoveToBack() {
  if (platform_) platform_->MoveToBack();
}

void Engine::SetScreenSleep(bool allowed) {
  if (platform_) platform_->SetScreenSleep(allowed);
}

void Engine::NotifyApplicationPause(bool paused) {
  // A key or touch let go while the app is away may never be reported, so everything held is
  // released on leaving.
  if (paused) input_.ReleaseAll();
  appPaused_ = paused;
  // A held scene stays silent when the app comes back under it.
  audio_.backend().Suspend(appPaused_ || sceneHeld_);
  // The size is read again on each pass, so a behaviour added by a handler is notified too.
  // Behaviours that have not started yet also get the call.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour& b = *behaviours_[i];
    if (!b.removed_ && b.enabled && world_.Alive(b.gameObject)) b.OnApplicationPause(paused);
  }
}

void Engine::SetSceneHeld(bool held) {
  if (held == sceneHeld_) return;
  sceneHeld_ = held;
  audio_.backend().Suspend(appPaused_ || sceneHeld_);
}

void Engine::SwitchScene() {
  int next = pendingScene_;
  // Cleared before the builder runs, so a LoadScene call inside the builder is kept for the next
  // step.
  pendingScene_ = -1;
  // Behaviours of objects that do not survive go with them.
  for (auto& b : behaviours_) {
    const SceneObject* o = world_.TryGet(b->gameObject);
    bool keep = false;
    if (o) {
      ObjectId root = b->gameObject;
      while (world_.Get(root).parent) root = world_.Get(root).parent;
      keep = world_.Get(root).persistent;
    }
    if (!keep) b->removed_ = true;
  }
  ++behavioursVersion_;
  // The sweep comes before the objects are destroyed, so the dying behaviours' destructors still
  // find their objects in the world.
  RemoveDeadBehaviours();
  world_.DestroyNonPersistent();
  activeScene_ = next;
  time_.timeSinceSceneLoad = 0;
  sceneClockFresh_ = sceneHeld_;
  scenes_[static_cast<size_t>(next)].build(*this);
}

void Engine::RemoveDeadBehaviours() {
  ++behavioursVersion_;
  // remove_if keeps the survivors in order, which preserves creation order for the updates. It
  // shifts positions and destroys behaviours, so it must not run inside the index loops of Step.
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [this](const std::unique_ptr<Behaviour>& b) {
                                     return b->removed_ || !world_.Alive(b->gameObject);
                                   }),
                    behaviours_.end());
}

void Engine::Step() {
  tCurrent = this;
  time_.unscaledDeltaTime = time_.fixedStep;
  // With a step of 1/60 and a timeScale of 0.5, deltaTime is 1/120. A scale changed during the
  // updates counts from the next step.
  time_.deltaTime = time_.fixedStep * time_.timeScale;
  // This clock runs on during a hold, unlike the two below.
  time_.unscaledTime += time_.unscaledDeltaTime;
  // The scene's clock stands still while it is held, so it goes on from the
  // same moment (trick windows measured on it stay as they were).
  const bool heldAtStart = sceneHeld_;
  if (!heldAtStart) {
    time_.time += time_.deltaTime;
    // A scene built during a hold takes its first step at 0, as one built
    // at the start of a step does.
    if (sceneClockFresh_) sceneClockFresh_ = false;
    else time_.timeSinceSceneLoad += time_.deltaTime;
  }
  ++time_.frameCount;

  input_.BeginStep();
  // A switch asked for as a card came up still happens (the card outlives
  // it), but the new scene's behaviours wait for the hold to end to start.
  if (pendingScene_ >= 0) SwitchScene();

  // Starts first (new scene, or behaviours added last step), then updates.
  // Behaviours added during this loop start in the next step. A hold set
  // during the loop stops the behaviours after the one that set it; one
  // lifted during the loop lets the scene go on from the next step, whose
  // clock moves again, so no behaviour steps on a clock that stood still.
  auto steps = [&](const Behaviour& b) { return !(heldAtStart || sceneHeld_) || b.RunsWhileSceneHeld(); };
  size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour& b = *behaviours_[i];
    // A behaviour that is disabled, inactive or held back is passed over, not forgotten: its Start
    // comes in the first step that finds it ready.
    if (b.started_ || b.removed_ || !b.enabled || !world_.ActiveInHierarchy(b.gameObject) || !steps(b)) continue;
    b.started_ = true;
    b.Start();
  }
  // Behaviours added by a Start are now counted, but started_ is still false, so they wait. Those
  // started above get their first Update in this same step.
  count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour& b = *behaviours_[i];
    if (!b.started_ || b.removed_ || !b.enabled || !world_.ActiveInHierarchy(b.gameObject) || !steps(b)) continue;
    b.Update();
  }
  RemoveDeadBehaviours();
  if (!heldAtStart && !sceneHeld_) {
    // Particles follow timeScale, while sounds advance by the unscaled step.
    AdvanceParticles(time_.deltaTime);
    audio_.Advance(time_.unscaledDeltaTime);
  }
}

// The result is one shared vector, refilled on every call, so a caller must not reach Cameras
// again while looping over it. The frame number in the cache key means a changed set of carriers
// is noticed by the next step at the latest.
const std::vector<ObjectId>& Engine::Cameras() const {
  CameraCache& cc = cameraCache_;
  if (!cc.valid || cc.structure != world_.structureVersion() || cc.frame != time_.frameCount) {
    cc.carriers.clear();
    world_.ForEachLive([&](ObjectId id, const SceneObject& o) {
      if (o.camera) cc.carriers.push_back(id);
    });
    cc.valid = true;
    cc.structure = world_.structureVersion();
    cc.frame = time_.frameCount;
  }
  // Enabled and active may change at any moment; they are read on every call.
  cc.ordered.clear();
  for (ObjectId id : cc.carriers) {
    const SceneObject* o = world_.TryGet(id);
    if (o && o->camera && o->camera->enabled && world_.ActiveInHierarchy(id)) cc.ordered.push_back(id);
  }
  // Lowest depth comes first, so the front-most camera is last. The serial settles ties and keeps
  // the order the same on every call.
  std::sort(cc.ordered.begin(), cc.ordered.end(), [this](ObjectId a, ObjectId b) {
    const SceneObject &oa = world_.Get(a), &ob = world_.Get(b);
    if (oa.camera->depth != ob.camera->depth) return oa.camera->depth < ob.camera->depth;
    return oa.serial < ob.serial;
  });
  return cc.ordered;
}

void Engine::AdvanceParticles(double dt) {
  const float fdt = static_cast<float>(dt);
  world_.ForEachLive([fdt](ObjectId, SceneObject& o) {
    if (!o.particles || o.particles->live.empty()) return;
    ParticleEmitter& e = *o.particles;
    for (Particle& p : e.live) {
      p.age += fdt;
      // Velocity changes before position: at gravity -10 and a step of 0.1, a resting particle
      // gets velocity -1 and moves by -0.1 in its first step.
      p.velocity.y += e.gravity * fdt;
      p.position += p.velocity * fdt;
      p.rotation += p.spin * fdt;
    }
    e.live.erase(std::remove_if(e.live.begin(), e.live.end(), [](const Particle& p) { return p.age >= p.life; }),
                 e.live.end());
  });
}

void Engine::EmitParticles(ObjectId id) {
  SceneObject* o = world_.TryGet(id);
  if (!o || !o->particles) return;
  ParticleEmitter& e = *o->particles;
  Vec3 origin = world_.Position(id);
  for (int i = 0; i < e.burstCount; ++i) {
    Particle p;
    // The order of these draws decides which number each property gets, so reordering them changes
    // every burst for the same generator state.
    float angle = effectsRandom_.Range(0.0f, 2 * kPi);
    float speed = effectsRandom_.Range(e.speedMin, e.speedMax);
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.life = effectsRandom_.Range(e.lifeMin, e.lifeMax);
    p.size = effectsRandom_.Range(e.sizeMin, e.sizeMax);
    p.rotation = effectsRandom_.Range(0.0f, 360.0f);
    p.spin = effectsRandom_.Range(-e.spinMax, e.spinMax);
    e.live.push_back(p);
  }
}

std::unique_ptr<Engine::Snapshot> Engine::TakeSnapshot() const {
  auto s = std::make_unique<Snapshot>();
  s->world = world_;
  s->behaviours.reserve(behaviours_.size());
  for (const auto& b : behaviours_) {
    auto c = b->Clone();
    // The engine's own fields are copied by hand, so they do not depend on what a Clone override
    // carries over.
    c->engine_ = b->engine_;
    c->started_ = b->started_;
    c->removed_ = b->removed_;
    c->gameObject = b->gameObject;
    c->enabled = b->enabled;
    s->behaviours.push_back(std::move(c));
  }
  s->input = input_;
  s->time = time_;
  s->random = random_;
  s->effectsRandom = effectsRandom_;
  s->store = *store_;
  s->masterVolume = audio_.masterVolume();
  s->activeScene = activeScene_;
  s->pendingScene = pendingScene_;
  s->sceneHeld = sceneHeld_;
  s->sceneClockFresh = sceneClockFresh_;
  for (const auto& e : extraState_) s->extra.push_back(e.save());
  return s;
}

// Destroys the current behaviours, so pointers to them dangle afterwards and it must not be called
// from inside one. The snapshot is cloned again, not moved from, and can be restored repeatedly.
void Engine::RestoreSnapshot(const Snapshot& s) {
  world_ = s.world;
  // The restored world may show the same structure version and frame as the cached list while
  // holding other cameras.
  cameraCache_.valid = false;
  behaviours_.clear();
  ++behavioursVersion_;
  for (const auto& b : s.behaviours) {
    auto c = b->Clone();
    c->engine_ = this;
    c->started_ = b->started_;
    c->removed_ = b->removed_;
    c->gameObject = b->gameObject;
    c->enabled = b->enabled;
    behaviours_.push_back(std::move(c));
  }
  input_ = s.input;
  time_ = s.time;
  random_ = s.random;
  effectsRandom_ = s.effectsRandom;
  *store_ = s.store;
  audio_.SetMasterVolume(s.masterVolume);
  activeScene_ = s.activeScene;
  pendingScene_ = s.pendingScene;
  // Goes through the setter so that the sound backend is suspended or resumed along with the flag.
  SetSceneHeld(s.sceneHeld);
  sceneClockFresh_ = s.sceneClockFresh;
  // Entries are matched by position, so states must be registered in the same order as when the
  // snapshot was taken. Those registered since then keep their present value.
  for (size_t i = 0; i < extraState_.size() && i < s.extra.size(); ++i) extraState_[i].restore(s.extra[i]);
}

void Engine::RegisterSnapshotState(std::function<std::any()> save, std::function<void(const std::any&)> restore) {
  extraState_.push_back({std::move(save), std::move(restore)});
}

}  // namespace engine
