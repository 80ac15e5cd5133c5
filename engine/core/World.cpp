/*
 * Keeps scene objects in reusable slots, each reached by an index plus a generation that must
 * match, so a handle to a destroyed object fails the check after its slot is filled again. Parent
 * and child links are stored on both sides and have to change together. World positions, rotations
 * and scales are not stored but worked out by climbing the parents on each call. Materials and
 * meshes are only appended and their handles count from 1, which leaves 0 for none. Creating,
 * destroying and reparenting raise structureVersion_.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Handle checks stay on in every build: a stale handle read silently would
// hand back whatever object reuses its slot.
[[noreturn]] void BadIndex(const char* what, uint32_t index, size_t count) {
  Log::Fatal(std::string("bad ") + what + " handle " + std::to_string(index) + ": the world holds " +
             std::to_string(count));
}

}  // namespace

ObjectId World::Create(std::string name, ObjectId parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  // Each reuse moves the generation on, which is what makes older handles to the slot stale. 0 is
  // skipped because Alive takes it as no object: a fresh slot goes from 0 to 1, and 4294967295
  // wraps to 1.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.alive = true;
  s.object = SceneObject{};
  s.object.name = std::move(name);
  s.object.serial = nextSerial_++;
  ++liveCount_;
  ++structureVersion_;
  ObjectId id{index, s.generation};
  // The local transform is kept as it is, so the new object starts at its parent's origin instead
  // of the world's.
  if (parent) SetParent(id, parent, false);
  return id;
}

bool World::Alive(ObjectId id) const {
  return id.generation != 0 && id.index < slots_.size() && slots_[id.index].alive &&
         slots_[id.index].generation == id.generation;
}

// The tests run from the emptiest handle to the most specific case, so the slot is read only once
// its index is known to be in range.
void World::DeadHandle(ObjectId id) const {
  std::string line = "stale object handle " + std::to_string(id.index) + "#" + std::to_string(id.generation) + ": ";
  if (id.generation == 0)
    line += "it names no object";
  else if (id.index >= slots_.size())
    line += "the world has " + std::to_string(slots_.size()) + " slots";
  else if (slots_[id.index].alive)
    line += "its slot now holds \"" + slots_[id.index].object.name + "\" (#" +
            std::to_string(slots_[id.index].generation) + ")";
  else
    line += "its object was destroyed";
  Log::Fatal(line);
}

// The reference points into slots_, so it must not be held across a Create, which may grow the
// vector and move every object.
SceneObject& World::Get(ObjectId id) {
  if (!Alive(id)) DeadHandle(id);
  return slots_[id.index].object;
}

const SceneObject& World::Get(ObjectId id) const {
  if (!Alive(id)) DeadHandle(id);
  return slots_[id.index].object;
}

SceneObject* World::TryGet(ObjectId id) { return Alive(id) ? &slots_[id.index].object : nullptr; }

const SceneObject* World::TryGet(ObjectId id) const {
  return Alive(id) ? &slots_[id.index].object : nullptr;
}

// Slot order is not creation order, since freed slots are refilled: with serials 1 and 2 in slots
// 0 and 1, destroying the first and creating another puts serial 3 in slot 0. The scan therefore
// runs to the end and keeps the lowest serial.
ObjectId World::Find(std::string_view name) const {
  ObjectId best;
  uint64_t bestSerial = 0;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.alive && s.object.name == name && (!best || s.object.serial < bestSerial)) {
      best = ObjectId{i, s.generation};
      bestSerial = s.object.serial;
    }
  }
  return best;
}

std::vector<ObjectId> World::AllObjects() const {
  std::vector<ObjectId> out;
  out.reserve(liveCount_);
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].alive) out.push_back(ObjectId{i, slots_[i].generation});
  std::sort(out.begin(), out.end(),
            [this](ObjectId a, ObjectId b) { return Get(a).serial < Get(b).serial; });
  return out;
}

// Removes both sides of the link and keeps the order of the remaining siblings. It leaves
// structureVersion_ alone; the callers raise it.
void World::DetachFromParent(ObjectId id) {
  SceneObject& o = Get(id);
  if (SceneObject* p = TryGet(o.parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), id), c.end());
  }
  o.parent = ObjectId{};
}

void World::Destroy(ObjectId id) {
  if (!Alive(id)) return;
  // A copy, because each child's Destroy erases that child from this object's own list while the
  // loop runs.
  std::vector<ObjectId> kids = Get(id).children;
  for (ObjectId k : kids) Destroy(k);
  DetachFromParent(id);
  Slot& s = slots_[id.index];
  s.alive = false;
  // Drops the name, components and links at once. The generation lives in the slot, outside the
  // object, so it survives for the next Create to advance.
  s.object = SceneObject{};
  freeSlots_.push_back(id.index);
  --liveCount_;
  ++structureVersion_;
}

void World::DestroyNonPersistent() {
  // Only the root's persistent flag counts, not one set on a child. Destroying a root also empties
  // slots further on, which the alive test then skips.
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].alive) continue;
    ObjectId id{i, slots_[i].generation};
    // A persistent root keeps its whole subtree.
    ObjectId root = id;
    while (Get(root).parent) root = Get(root).parent;
    if (!Get(root).persistent) Destroy(root);
  }
  // Mesh data of the old scene can be large (a level map): release what no
  // survivor draws. The slots stay, so no handle ever names another mesh.
  std::vector<bool> used(meshes_.size(), false);
  for (const Slot& s : slots_)
    if (s.alive && s.object.renderer && s.object.renderer->mesh)
      used[s.object.renderer->mesh.index - 1] = true;
  // The data becomes an empty mesh, not null, so GetMesh can still dereference it. Only renderers
  // of live objects count as users: a mesh known just by a handle kept elsewhere is emptied too.
  // Snapshots share the old data and keep it.
  for (size_t i = 0; i < meshes_.size(); ++i)
    if (!used[i]) meshes_[i].data = std::make_shared<const MeshData>();
  ++structureVersion_;
}

// Copies parents before children and reports the pairs in that order. The children are cloned in
// their original order, so siblings keep their places and get rising serials.
ObjectId World::CloneTree(ObjectId original, ObjectId newParent, std::vector<std::pair<ObjectId, ObjectId>>* copies) {
  SceneObject copy = Get(original);  // copy before Create may grow slots_
  ObjectId id = Create(copy.name);
  if (copies) copies->emplace_back(original, id);
  std::vector<ObjectId> kids = copy.children;
  uint64_t serial = Get(id).serial;
  // The copied links still name the original's relatives. They are cleared here, and the recursion
  // fills in the new ones.
  copy.children.clear();
  copy.parent = ObjectId{};
  copy.persistent = false;
  copy.serial = serial;
  Get(id) = std::move(copy);
  if (newParent) {
    // Linked by hand: the local transform copied from the original is already right relative to
    // the copied parent.
    Get(id).parent = newParent;
    Get(newParent).children.push_back(id);
  }
  for (ObjectId k : kids) CloneTree(k, id, copies);
  return id;
}

ObjectId World::Instantiate(ObjectId original, Vec3 position, Quat rotation) {
  return Instantiate(original, position, rotation, nullptr);
}

ObjectId World::Instantiate(ObjectId original, Vec3 position, Quat rotation,
                            std::vector<std::pair<ObjectId, ObjectId>>* copies) {
  if (!Alive(original)) {
    Log::Warning("Instantiate: the original object is gone");
    return {};
  }
  // The copy has no parent to inherit scale from, so the whole chain's scale goes into its root: a
  // local scale of 3 under a parent of scale 2 becomes 6.
  Vec3 scale = LossyScale(original);
  ObjectId id = CloneTree(original, {}, copies);
  SceneObject& o = Get(id);
  o.localPosition = position;
  o.localRotation = rotation;
  o.localScale = scale;
  return id;
}

ObjectId World::Instantiate(ObjectId original) {
  if (!Alive(original)) return {};
  return Instantiate(original, Position(original), Rotation(original));
}

Mat4 World::LocalToWorld(ObjectId id) const {
  const SceneObject& o = Get(id);
  Mat4 local = Mat4::TRS(o.localPosition, o.localRotation, o.localScale);
  if (Alive(o.parent)) return LocalToWorld(o.parent) * local;
  return local;
}

Vec3 World::Position(ObjectId id) const {
  const SceneObject& o = Get(id);
  if (!Alive(o.parent)) return o.localPosition;
  // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return LocalToWorld(o.parent).MultiplyPoint(o.localPosition);
}

void World::SetPosition(ObjectId id, Vec3 p) {
  SceneObject& o = Get(id);
  if (!Alive(o.parent)) {
    o.localPosition = p;
    return;
  }
  o.localPosition = LocalToWorld(o.parent).Inverse().MultiplyPoint(p);
}

Quat World::Rotation(ObjectId id) const {
  const SceneObject& o = Get(id);
  if (!Alive(o.parent)) return o.localRotation;
  return Rotation(o.parent) * o.localRotation;
}

void World::SetRotation(ObjectId id, Quat r) {
  SceneObject& o = Get(id);
  if (!Alive(o.parent)) {
    o.localRotation = r;
    return;
  }
  // Solves parent * local = r for local, the reverse of the product in Rotation: if the parent
  // already has rotation r, the local rotation comes out as identity.
  o.localRotation = Rotation(o.parent).Inverse() * r;
}

Vec3 World::LossyScale(ObjectId id) const {
  const SceneObject& o = Get(id);
  if (!Alive(o.parent)) return o.localScale;
  return Scale(LossyScale(o.parent), o.localScale);
}

// An empty or dead parent makes the child a root. Giving the same parent again moves the child to
// the end of its siblings.
void World::SetParent(ObjectId child, ObjectId parent, bool worldPositionStays) {
  if (!Alive(child)) return;
  // Starts at the new parent itself, so this also refuses making an object its own parent. A cycle
  // would make the climbs in Position and LocalToWorld endless.
  for (ObjectId p = parent; Alive(p); p = Get(p).parent)
    if (p == child) {
      Log::Warning("SetParent: an object cannot become its own descendant");
      return;
    }
  // The world pose has to be read before detaching, while the old parent still contributes to it.
  Vec3 pos = Position(child);
  Quat rot = Rotation(child);
  Vec3 scale = LossyScale(child);
  DetachFromParent(child);
  if (Alive(parent)) {
    Get(child).parent = parent;
    Get(parent).children.push_back(child);
  }
  if (worldPositionStays) {
    SetPosition(child, pos);
    SetRotation(child, rot);
    // Divides the parent's scale out on each axis: a world scale of 6 under a parent of 2 gives a
    // local 3. Where the parent's scale is 0 no quotient exists, and the world value is stored
    // instead.
    Vec3 ps = Alive(parent) ? LossyScale(parent) : Vec3{1, 1, 1};
    Get(child).localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                             ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  ++structureVersion_;
}

bool World::ActiveInHierarchy(ObjectId id) const {
  for (ObjectId p = id; Alive(p); p = Get(p).parent)
    if (!Get(p).active) return false;
  // The loop never runs for a dead handle, so this answers false for it instead of ending the
  // program.
  return Alive(id);
}

MaterialId World::CreateMaterial(Material m) {
  materials_.push_back(std::move(m));
  return MaterialId{static_cast<uint32_t>(materials_.size())};
}

Material& World::GetMaterial(MaterialId id) {
  if (id.index < 1 || id.index > materials_.size()) BadIndex("material", id.index, materials_.size());
  return materials_[id.index - 1];
}

const Material& World::GetMaterial(MaterialId id) const {
  if (id.index < 1 || id.index > materials_.size()) BadIndex("material", id.index, materials_.size());
  return materials_[id.index - 1];
}

MaterialId World::CloneMaterial(MaterialId id) {
  Material copy = GetMaterial(id);
  return CreateMaterial(std::move(copy));
}

MaterialId World::FindMaterial(std::string_view name) const {
  for (size_t i = 0; i < materials_.size(); ++i)
    if (materials_[i].name == name) return MaterialId{static_cast<uint32_t>(i + 1)};
  return {};
}

// Versions come from one counter for the whole store, so no two uploads share a number, whichever
// mesh they belong to. It starts at 1; MeshVersion gives 0 for a bad handle.
MeshId World::CreateMesh(MeshData data) {
  meshes_.push_back({std::make_shared<const MeshData>(std::move(data)), nextMeshVersion_++});
  return MeshId{static_cast<uint32_t>(meshes_.size())};
}

void World::SetMesh(MeshId id, MeshData data) {
  if (id.index < 1 || id.index > meshes_.size()) BadIndex("mesh", id.index, meshes_.size());
  // Swaps the pointer and never edits the shared data, so copies of the world and holders of
  // GetMeshShared still see the old mesh.
  meshes_[id.index - 1] = {std::make_shared<const MeshData>(std::move(data)), nextMeshVersion_++};
}

const MeshData& World::GetMesh(MeshId id) const {
  if (id.index < 1 || id.index > meshes_.size()) BadIndex("mesh", id.index, meshes_.size());
  return *meshes_[id.index - 1].data;
}

std::shared_ptr<const MeshData> World::GetMeshShared(MeshId id) const {
  if (id.index < 1 || id.index > meshes_.size()) return nullptr;
  return meshes_[id.index - 1].data;
}

uint64_t World::MeshVersion(MeshId id) const {
  if (id.index < 1 || id.index > meshes_.size()) return 0;
  return meshes_[id.index - 1].version;
}

}  // namespace engine
