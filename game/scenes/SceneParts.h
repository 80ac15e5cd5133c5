// Small builders the authored scenes share: a textured quad, a material, a
// picture with a material of its own, a text label.
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace game {

engine::ObjectId Quad(engine::World& w, const std::string& name, engine::Vec3 pos, engine::Vec2 size,
                      engine::MaterialId material, engine::ObjectId parent = {});
// A material with the picture at `texture` ("" for none) and a tint.
engine::MaterialId TexturedMaterial(engine::Engine& e, const std::string& name, const std::string& texture,
                                    engine::Color color = engine::Color::White());
// A quad with a material of its own ("<name>Material"), so it can be tinted alone.
engine::ObjectId Picture(engine::Engine& e, const std::string& name, const std::string& texture, engine::Vec3 pos,
                         engine::Vec2 size);
// An empty text label; the caller sets its text and colour.
engine::ObjectId Label(engine::World& w, const std::string& name, engine::Vec3 pos, float size, engine::FontId font,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                       engine::TextAlignment align = engine::TextAlignment::Center, engine::ObjectId parent = {});

// Widens a full-picture backdrop to the screen's width on screens wider than
// the picture: a strip on each side repeats the picture's edge mirrored, so
// the pattern runs on without a seam and nothing is stretched. The strips
// are the backdrop's children (they park and move with it) and follow its
// tint and the screen's shape every frame.
void AddBackdropSides(engine::Engine& e, engine::ObjectId backdrop, engine::ObjectId camera);

}  // namespace game
