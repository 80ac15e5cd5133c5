// Handles into the engine's stores. Behaviours hold these rather than
// pointers, so a copy of a running scene's state stays self-consistent.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool valid() const { return generation != 0; }
  explicit constexpr operator bool() const { return valid(); }
  constexpr bool operator==(ObjectId o) const { return index == o.index && generation == o.generation; }
  constexpr bool operator!=(ObjectId o) const { return !(*this == o); }
};

// 1-based indices; 0 means none.
struct MaterialId {
  uint32_t index = 0;
  constexpr bool valid() const { return index != 0; }
  explicit constexpr operator bool() const { return valid(); }
  constexpr bool operator==(MaterialId o) const { return index == o.index; }
  constexpr bool operator!=(MaterialId o) const { return index != o.index; }
};

struct MeshId {
  uint32_t index = 0;
  constexpr bool valid() const { return index != 0; }
  explicit constexpr operator bool() const { return valid(); }
  constexpr bool operator==(MeshId o) const { return index == o.index; }
  constexpr bool operator!=(MeshId o) const { return index != o.index; }
};

// Process-wide resources (textures, sound clips, fonts) loaded by path.
struct TextureId {
  uint32_t index = 0;
  constexpr bool valid() const { return index != 0; }
  explicit constexpr operator bool() const { return valid(); }
  constexpr bool operator==(TextureId o) const { return index == o.index; }
  constexpr bool operator!=(TextureId o) const { return index != o.index; }
};

struct ClipId {
  uint32_t index = 0;
  constexpr bool valid() const { return index != 0; }
  explicit constexpr operator bool() const { return valid(); }
  constexpr bool operator==(ClipId o) const { return index == o.index; }
  constexpr bool operator!=(ClipId o) const { return index != o.index; }
};

enum class FontId : uint8_t { UI = 0, Heading = 1 };

}  // namespace engine
