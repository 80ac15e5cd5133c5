#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

struct Item {
  ObjectId id;
  float depth;
  int order;
  uint64_t serial;
  enum class Kind { Renderer, Text, Particles } kind;
};

Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

class Builder {
 public:
  Builder(const World& w, const Resources& r, const Fonts& f, FrameDrawList& out) : w_(w), r_(r), f_(f), out_(out) {}

  void Begin(CameraPass& pass) { pass_ = &pass; }

  void Quad(TextureId tex, TextureFilter filter, BlendMode blend, const Mat4& m, const Vec3 corners[4],
            const Vec2 uvs[4], Color c) {
    Use(tex, filter, blend);
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) Push(m.MultiplyPoint(corners[k]), uvs[k], c);
  }

  void Renderer(ObjectId id) {
    const SceneObject& o = w_.Get(id);
    const MeshRenderer& mr = *o.renderer;
    Material fallback;
    const Material& mat = mr.material ? w_.GetMaterial(mr.material) : fallback;
    Mat4 m = w_.LocalToWorld(id);
    Color c = Premultiplied(mat.color);
    Vec2 off = mat.textureOffset, sc = mat.textureScale;
    // Texture coordinates count from the bottom like the game's; GL rows from the top.
    auto uv = [&](Vec2 t) { return Vec2{off.x + t.x * sc.x, 1.0f - (off.y + t.y * sc.y)}; };
    if (!mr.mesh) {
      const Vec3 corners[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
      const Vec2 uvs[4] = {uv({0, 0}), uv({1, 0}), uv({1, 1}), uv({0, 1})};
      Quad(mat.mainTexture, mat.filter, mat.blend, m, corners, uvs, c);
      return;
    }
    const MeshData& mesh = w_.GetMesh(mr.mesh);
    Use(mat.mainTexture, mat.filter, mat.blend);
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasColor = mesh.colors.size() == mesh.vertices.size();
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
      for (int k = 0; k < 3; ++k) {
        uint32_t vi = mesh.triangles[t + static_cast<size_t>(k)];
        if (vi >= mesh.vertices.size()) continue;
        Color vc = c;
        if (hasColor) {
          Color p = Premultiplied(mesh.colors[vi]);
          vc = {c.r * p.r, c.g * p.g, c.b * p.b, c.a * p.a};
        }
        Push(m.MultiplyPoint(mesh.vertices[vi]), hasUv ? uv(mesh.uv[vi]) : Vec2{0, 0}, vc);
      }
  }

  void Text(ObjectId id) {
    const SceneObject& o = w_.Get(id);
    const TextLabel& label = *o.text;
    const Font& font = f_.Get(label.font);
    if (!font.loaded() || label.text.empty()) return;
    font.Layout(label, block_);
    Mat4 m = w_.LocalToWorld(id);
    auto glyphs = [&](Vec2 offset, Color c) {
      for (const GlyphQuad& q : block_.quads) {
        const Vec3 corners[4] = {{q.x0 + offset.x, q.y0 + offset.y, 0},
                                 {q.x1 + offset.x, q.y0 + offset.y, 0},
                                 {q.x1 + offset.x, q.y1 + offset.y, 0},
                                 {q.x0 + offset.x, q.y1 + offset.y, 0}};
        const Vec2 uvs[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
        Quad(font.atlas(), TextureFilter::Bilinear, BlendMode::Alpha, m, corners, uvs, c);
      }
    };
    if (label.shadowOffset != Vec2{0, 0}) glyphs(label.shadowOffset, Premultiplied(label.shadowColor));
    if (label.outlineWidth > 0) {
      // Eight offset copies make an even outline at the sizes we use.
      const float d = label.outlineWidth, e = d * 0.7071f;
      const Vec2 dirs[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
      for (Vec2 dir : dirs) glyphs(dir, Premultiplied(label.outlineColor));
    }
    glyphs({0, 0}, Premultiplied(label.color));
  }

  void Particles(ObjectId id) {
    const SceneObject& o = w_.Get(id);
    const ParticleEmitter& e = *o.particles;
    Material fallback;
    const Material& mat = e.material ? w_.GetMaterial(e.material) : fallback;
    Mat4 identity;
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : e.live) {
      float t = p.life > 0 ? Clamp(p.age / p.life, 0, 1) : 1;
      Color c{Lerp(e.startColor.r, e.endColor.r, t), Lerp(e.startColor.g, e.endColor.g, t),
              Lerp(e.startColor.b, e.endColor.b, t), Lerp(e.startColor.a, e.endColor.a, t)};
      c = {c.r * mat.color.r, c.g * mat.color.g, c.b * mat.color.b, c.a * mat.color.a};
      float h = p.size * 0.5f;
      Quat rot = Quat::AngleAxis(p.rotation, {0, 0, 1});
      Vec3 corners[4];
      const Vec3 local[4] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
      for (int k = 0; k < 4; ++k) corners[k] = p.position + rot.Rotate(local[k]);
      Quad(mat.mainTexture, mat.filter, mat.blend == BlendMode::Opaque ? BlendMode::Alpha : mat.blend, identity,
           corners, uvs, Premultiplied(c));
    }
  }

 private:
  void Use(TextureId tex, TextureFilter filter, BlendMode blend) {
    auto& batches = pass_->batches;
    if (!batches.empty()) {
      DrawBatch& b = batches.back();
      if (b.texture == tex && b.filter == filter && b.blend == blend) return;
      if (b.count == 0) {
        b.texture = tex;
        b.filter = filter;
        b.blend = blend;
        return;
      }
    }
    DrawBatch b;
    b.texture = r_.GetTexture(tex) ? tex : TextureId{};
    b.filter = filter;
    b.blend = blend;
    b.first = static_cast<uint32_t>(out_.vertices.size());
    batches.push_back(b);
  }
  void Push(Vec3 p, Vec2 uv, Color c) {
    out_.vertices.push_back({p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    ++pass_->batches.back().count;
  }

  const World& w_;
  const Resources& r_;
  const Fonts& f_;
  FrameDrawList& out_;
  CameraPass* pass_ = nullptr;
  TextBlock block_;
};

}  // namespace

size_t FrameDrawList::batchCount() const {
  size_t n = 0;
  for (const CameraPass& p : passes) n += p.batches.size();
  return n;
}

void BuildDrawList(const World& world, const Resources& resources, const Fonts& fonts, ScreenSize screen,
                   FrameDrawList& out) {
  out.vertices.clear();
  out.passes.clear();
  Builder builder(world, resources, fonts, out);
  std::vector<ObjectId> all = world.AllObjects();
  std::vector<Item> items;
  for (ObjectId cam : CameraMath::CamerasInOrder(world)) {
    const Camera& c = *world.Get(cam).camera;
    CameraPass pass;
    pass.camera = cam;
    pass.viewProjection = CameraMath::ViewProjection(world, cam, screen);
    CameraMath::PixelRect(c, screen, pass.x, pass.y, pass.width, pass.height);
    pass.clear = c.clear;
    pass.background = c.backgroundColor;

    items.clear();
    for (ObjectId id : all) {
      const SceneObject& o = world.Get(id);
      bool drawable = (o.renderer && o.renderer->enabled) || (o.text && o.text->enabled) ||
                      (o.particles && o.particles->enabled && !o.particles->live.empty());
      if (!drawable || !(c.cullingMask & (1u << (o.layer & 31))) || !world.ActiveInHierarchy(id)) continue;
      float depth = CameraMath::WorldToView(world, cam, world.Position(id)).z;
      // Objects moved beyond the camera's depth range are hidden.
      if (depth < c.nearClip || depth > c.farClip) continue;
      if (o.renderer && o.renderer->enabled)
        items.push_back({id, depth, o.renderer->sortingOrder, o.serial, Item::Kind::Renderer});
      if (o.text && o.text->enabled)
        items.push_back({id, depth, o.text->sortingOrder, o.serial, Item::Kind::Text});
      if (o.particles && o.particles->enabled && !o.particles->live.empty())
        items.push_back({id, depth, 0, o.serial, Item::Kind::Particles});
    }
    // Back to front; equal depths by sorting order, then creation order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.depth != b.depth) return a.depth > b.depth;
      if (a.order != b.order) return a.order < b.order;
      return a.serial < b.serial;
    });
    out.passes.push_back(std::move(pass));
    CameraPass& p = out.passes.back();
    builder.Begin(p);
    for (const Item& it : items) {
      switch (it.kind) {
        case Item::Kind::Renderer: builder.Renderer(it.id); break;
        case Item::Kind::Text: builder.Text(it.id); break;
        case Item::Kind::Particles: builder.Particles(it.id); break;
      }
      p.drawn.push_back(it.id);
    }
    // An empty trailing batch costs a draw call for nothing.
    while (!p.batches.empty() && p.batches.back().count == 0) p.batches.pop_back();
  }

  // Screen pictures: one pass in pixel space over everything else.
  std::vector<std::pair<int, ObjectId>> pictures;
  for (ObjectId id : all) {
    const SceneObject& o = world.Get(id);
    if (o.picture && o.picture->enabled && world.ActiveInHierarchy(id)) pictures.emplace_back(o.picture->depth, id);
  }
  if (pictures.empty()) return;
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  CameraPass pass;
  pass.viewProjection = Mat4::Ortho(0, static_cast<float>(screen.width), 0, static_cast<float>(screen.height), -1, 1);
  pass.width = static_cast<float>(screen.width);
  pass.height = static_cast<float>(screen.height);
  pass.clear = CameraClear::Nothing;
  out.passes.push_back(std::move(pass));
  CameraPass& p = out.passes.back();
  builder.Begin(p);
  Mat4 identity;
  for (const auto& entry : pictures) {
    const ScreenPicture& pic = *world.Get(entry.second).picture;
    const Vec3 corners[4] = {{pic.x, pic.y, 0}, {pic.x + pic.width, pic.y, 0}, {pic.x + pic.width, pic.y + pic.height, 0},
                             {pic.x, pic.y + pic.height, 0}};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    builder.Quad(pic.texture, TextureFilter::Bilinear, BlendMode::Alpha, identity, corners, uvs, Premultiplied(pic.color));
    p.drawn.push_back(entry.second);
  }
}

}  // namespace engine
