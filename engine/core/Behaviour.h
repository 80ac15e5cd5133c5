// A behaviour is game code attached to a scene object: the engine calls
// Start once before its first step and Update once per step. Behaviours
// hold handles, never pointers, to scene objects, and must be copyable:
// a copy of every behaviour is part of a snapshot.
#pragma once

#include <memory>

#include "engine/core/Handles.h"

namespace engine {

class Engine;
class World;
class Input;
class Random;
class Store;
class Resources;
class AudioSystem;
struct Time;

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  virtual void Start() {}
  virtual void Update() {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Whether this behaviour still steps while the engine holds the scene
  // (Engine::SetSceneHeld): only what draws over a held scene does.
  virtual bool RunsWhileSceneHeld() const { return false; }
  virtual std::unique_ptr<Behaviour> Clone() const = 0;

  ObjectId gameObject;  // the object this behaviour is attached to
  bool enabled = true;

 protected:
  Engine& engine() const { return *engine_; }
  World& world() const;
  Input& input() const;
  const Time& time() const;
  Random& random() const;
  Store& store() const;
  Resources& resources() const;
  AudioSystem& audio() const;

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
  bool started_ = false;
  bool removed_ = false;
};

// Derive from this to get Clone() from the copy constructor.
template <class Derived>
class BehaviourOf : public Behaviour {
 public:
  std::unique_ptr<Behaviour> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
