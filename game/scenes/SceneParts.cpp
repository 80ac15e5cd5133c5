/*
 * Each builder makes its object or material in the World and returns the id; Picture chains
 * TexturedMaterial into Quad.
 */
#include "game/scenes/SceneParts.h"

namespace game {

using namespace engine;

ObjectId Quad(World& w, const std::string& name, Vec3 pos, Vec2 size, MaterialId material, ObjectId parent) {
  ObjectId o = w.Create(name, parent);
  w.Get(o).localPosition = pos;
  // The scale carries the size: {112, 56} becomes {112, 56, 1}, so writing localScale later
  // resizes the quad.
  w.Get(o).localScale = {size.x, size.y, 1};
  w.Get(o).renderer = MeshRenderer{true, {}, material, 0};
  return o;
}

MaterialId TexturedMaterial(Engine& e, const std::string& name, const std::string& texture, Color color) {
  Material m;
  m.name = name;
  // An empty name skips the loader and leaves a default TextureId, for materials whose picture is
  // set later, as the game scene's background is.
  m.mainTexture = texture.empty() ? TextureId{} : e.resources().LoadTexture(texture);
  m.color = color;
  return e.world().CreateMaterial(m);
}

ObjectId Picture(Engine& e, const std::string& name, const std::string& texture, Vec3 pos, Vec2 size) {
  return Quad(e.world(), name, pos, size, TexturedMaterial(e, name + "Material", texture));
}

ObjectId Label(World& w, const std::string& name, Vec3 pos, float size, FontId font, TextAnchor anchor,
               TextAlignment align, ObjectId parent) {
  ObjectId o = w.Create(name, parent);
  w.Get(o).localPosition = pos;
  TextLabel t;
  t.font = font;
  t.characterSize = size;
  t.anchor = anchor;
  t.alignment = align;
  w.Get(o).text = t;
  return o;
}

}  // namespace game
