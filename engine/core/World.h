// The store of every live scene object, material and mesh. Objects are
// addressed by handles; the whole store is a value, so copying it is a
// snapshot of the scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Components.h"
#include "engine/core/Handles.h"
#include "engine/core/Math.h"

namespace engine {

struct SceneObject {
  std::string name;
  bool active = true;
  bool persistent = false;  // survives scene changes
  int layer = 0;            // 0..31, matched against camera culling masks
  uint64_t serial = 0;      // creation order, for stable draw order

  // Local transform, relative to the parent (or the world).
  Vec3 localPosition{0, 0, 0};
  Quat localRotation;
  Vec3 localScale{1, 1, 1};
  ObjectId parent;
  std::vector<ObjectId> children;

  std::optional<MeshRenderer> renderer;
  std::optional<BoxCollider> collider;
  std::optional<TextLabel> text;
  std::optional<Camera> camera;
  std::optional<AudioSource> audio;
  std::optional<ParticleEmitter> particles;
  std::optional<ScreenPicture> picture;
};

class World {
 public:
  ObjectId Create(std::string name, ObjectId parent = {});
  // A deep copy of an object and its children, placed at a world position
  // and rotation, with no parent.
  ObjectId Instantiate(ObjectId original, Vec3 position, Quat rotation);
  ObjectId Instantiate(ObjectId original);  // keeps the original's world pose
  // Instantiate, also reporting each copied object beside its original.
  ObjectId Instantiate(ObjectId original, Vec3 position, Quat rotation,
                       std::vector<std::pair<ObjectId, ObjectId>>* copies);
  // Destroys an object and its children.
  void Destroy(ObjectId id);
  // Destroys everything that is not persistent.
  void DestroyNonPersistent();

  bool Alive(ObjectId id) const;
  // The object must be alive: a stale or empty handle is fatal in every build.
  SceneObject& Get(ObjectId id);
  const SceneObject& Get(ObjectId id) const;
  SceneObject* TryGet(ObjectId id);
  const SceneObject* TryGet(ObjectId id) const;
  // First live object with this name, in creation order; none if absent.
  ObjectId Find(std::string_view name) const;
  std::vector<ObjectId> AllObjects() const;  // in creation order
  // Every live object in store order (cheap: no list, no sort).
  template <class F>
  void ForEachLive(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].alive) f(ObjectId{i, slots_[i].generation}, slots_[i].object);
  }
  template <class F>
  void ForEachLive(F&& f) const {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].alive) f(ObjectId{i, slots_[i].generation}, slots_[i].object);
  }
  size_t ObjectCount() const { return liveCount_; }

  // World-space transform.
  Vec3 Position(ObjectId id) const;
  void SetPosition(ObjectId id, Vec3 worldPosition);
  Quat Rotation(ObjectId id) const;
  void SetRotation(ObjectId id, Quat worldRotation);
  Vec3 LossyScale(ObjectId id) const;
  Mat4 LocalToWorld(ObjectId id) const;
  void SetParent(ObjectId child, ObjectId parent, bool worldPositionStays = true);
  bool ActiveInHierarchy(ObjectId id) const;

  // A material or mesh handle out of range (none, or from another world) is
  // fatal in every build; they are never destroyed, so none goes stale.
  MaterialId CreateMaterial(Material m);
  Material& GetMaterial(MaterialId id);
  const Material& GetMaterial(MaterialId id) const;
  MaterialId CloneMaterial(MaterialId id);
  MaterialId FindMaterial(std::string_view name) const;
  size_t MaterialCount() const { return materials_.size(); }

  MeshId CreateMesh(MeshData data);
  void SetMesh(MeshId id, MeshData data);  // replaces the data; the old data stays with snapshots
  const MeshData& GetMesh(MeshId id) const;
  std::shared_ptr<const MeshData> GetMeshShared(MeshId id) const;
  uint64_t MeshVersion(MeshId id) const;

  // Bumps on every structural change, so renderers can cache draw lists.
  uint64_t structureVersion() const { return structureVersion_; }

 private:
  struct Slot {
    uint32_t generation = 0;
    bool alive = false;
    SceneObject object;
  };
  struct MeshSlot {
    std::shared_ptr<const MeshData> data;
    uint64_t version = 0;
  };
  [[noreturn]] void DeadHandle(ObjectId id) const;
  void DetachFromParent(ObjectId id);
  ObjectId CloneTree(ObjectId original, ObjectId newParent, std::vector<std::pair<ObjectId, ObjectId>>* copies);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t liveCount_ = 0;
  uint64_t nextSerial_ = 1;
  uint64_t structureVersion_ = 0;
  uint64_t nextMeshVersion_ = 1;
  std::vector<Material> materials_;
  std::vector<MeshSlot> meshes_;
};

}  // namespace engine
