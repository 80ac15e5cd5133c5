#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

using Item = DrawItem;

Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

class Builder {
 public:
  Builder(const World& w, const Resources& r, const Fonts& f, FrameDrawList& out) : w_(w), r_(r), f_(f), out_(out) {}

  // cull: drop what lies wholly outside the pass's view (orthographic
  // views: their clip space is the view-projection's image, w = 1).
  void Begin(CameraPass& pass, bool cull) {
    pass_ = &pass;
    cull_ = cull;
  }

  // Whether a local box under transform m can show in the current pass.
  bool Visible(const Mat4& m, Vec3 lo, Vec3 hi) const {
    if (!cull_) return true;
    const Mat4 mvp = pass_->viewProjection * m;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = 0; k < 8; ++k) {
      Vec3 p = mvp.MultiplyPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return maxX >= -1 && minX <= 1 && maxY >= -1 && minY <= 1;
  }

  void Quad(TextureId tex, TextureFilter filter, BlendMode blend, const Mat4& m, const Vec3 corners[4],
            const Vec2 uvs[4], Color c) {
    Use(tex, filter, blend);
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) Push(m.MultiplyPoint(corners[k]), uvs[k], c);
  }

  bool Renderer(ObjectId id) {
    const SceneObject& o = w_.Get(id);
    const MeshRenderer& mr = *o.renderer;
    Mat4 m = w_.LocalToWorld(id);
    const MeshBounds* bounds = nullptr;
    if (!mr.mesh) {
      if (!Visible(m, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0})) return false;
    } else {
      bounds = &BoundsOf(mr.mesh);
      if (!Visible(m, bounds->lo, bounds->hi)) return false;
    }
    Material fallback;
    const Material& mat = mr.material ? w_.GetMaterial(mr.material) : fallback;
    Color c = Premultiplied(mat.color);
    Vec2 off = mat.textureOffset, sc = mat.textureScale;
    // Texture coordinates count from the bottom like the game's; GL rows from the top.
    auto uv = [&](Vec2 t) { return Vec2{off.x + t.x * sc.x, 1.0f - (off.y + t.y * sc.y)}; };
    if (!mr.mesh) {
      const Vec3 corners[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
      const Vec2 uvs[4] = {uv({0, 0}), uv({1, 0}), uv({1, 1}), uv({0, 1})};
      Quad(mat.mainTexture, mat.filter, mat.blend, m, corners, uvs, c);
      return true;
    }
    const MeshData& mesh = w_.GetMesh(mr.mesh);
    Use(mat.mainTexture, mat.filter, mat.blend);
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasColor = mesh.colors.size() == mesh.vertices.size();
    const size_t indices = mesh.triangles.size() - mesh.triangles.size() % 3;
    const size_t chunkIndices = static_cast<size_t>(kMeshChunkTriangles) * 3;
    for (size_t chunk = 0, start = 0; start < indices; ++chunk, start += chunkIndices) {
      // A large mesh is drawn by the runs of triangles that meet the view.
      if (bounds->chunks.size() > 1 && !Visible(m, bounds->chunks[chunk].first, bounds->chunks[chunk].second)) continue;
      const size_t end = std::min(indices, start + chunkIndices);
      for (size_t t = start; t < end; ++t) {
        uint32_t vi = mesh.triangles[t];
        if (vi >= mesh.vertices.size()) continue;
        Color vc = c;
        if (hasColor) {
          Color p = Premultiplied(mesh.colors[vi]);
          vc = {c.r * p.r, c.g * p.g, c.b * p.b, c.a * p.a};
        }
        Push(m.MultiplyPoint(mesh.vertices[vi]), hasUv ? uv(mesh.uv[vi]) : Vec2{0, 0}, vc);
      }
    }
    return true;
  }

  bool Text(ObjectId id) {
    const SceneObject& o = w_.Get(id);
    const TextLabel& label = *o.text;
    const Font& font = f_.Get(label.font);
    if (!font.loaded() || label.text.empty()) return false;
    const TextBlock& block = LaidOut(id, label, font);
    if (block.quads.empty()) return false;
    Mat4 m = w_.LocalToWorld(id);
    {
      // The glyphs' box, grown by the outline and the shadow.
      Vec3 lo{1e30f, 1e30f, 0}, hi{-1e30f, -1e30f, 0};
      for (const GlyphQuad& q : block.quads) {
        lo.x = std::min(lo.x, q.x0), lo.y = std::min(lo.y, q.y0);
        hi.x = std::max(hi.x, q.x1), hi.y = std::max(hi.y, q.y1);
      }
      const float grow = std::max(label.outlineWidth, 0.0f);
      const Vec2 sh = label.shadowOffset;
      lo = {lo.x - grow + std::min(sh.x, 0.0f), lo.y - grow + std::min(sh.y, 0.0f), 0};
      hi = {hi.x + grow + std::max(sh.x, 0.0f), hi.y + grow + std::max(sh.y, 0.0f), 0};
      if (!Visible(m, lo, hi)) return false;
    }
    auto glyphs = [&](Vec2 offset, Color c) {
      for (const GlyphQuad& q : block.quads) {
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
    return true;
  }

  bool Particles(ObjectId id) {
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
    return true;
  }

 private:
  void Use(TextureId tex, TextureFilter filter, BlendMode blend) {
    auto& batches = pass_->batches;
    if (!batches.empty()) {
      DrawBatch& b = batches.back();
      if (b.texture == tex && b.filter == filter && b.blend == blend) return;
      if (b.count == 0) {
        b.texture = r_.GetTexture(tex) ? tex : TextureId{};
        b.filter = filter;
        b.blend = blend;
        b.opaqueTint = true;
        b.uniformTint = true;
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
    DrawBatch& b = pass_->batches.back();
    if (b.count == 0) b.tint = c;
    else if (b.uniformTint && (c.r != b.tint.r || c.g != b.tint.g || c.b != b.tint.b || c.a != b.tint.a))
      b.uniformTint = false;
    ++b.count;
    if (!(c.a >= 1)) b.opaqueTint = false;
  }

  // Mesh bounds, worked out again only when the mesh data is replaced.
  const MeshBounds& BoundsOf(MeshId id) {
    auto& all = out_.scratch.meshBounds;
    if (all.size() < id.index) all.resize(id.index);
    MeshBounds& b = all[id.index - 1];
    const uint64_t version = w_.MeshVersion(id);
    if (b.version == version) return b;
    const MeshData& mesh = w_.GetMesh(id);
    b.version = version;
    b.chunks.clear();
    b.lo = {0, 0, 0};
    b.hi = {0, 0, 0};
    bool any = false;
    const size_t indices = mesh.triangles.size() - mesh.triangles.size() % 3;
    const size_t chunkIndices = static_cast<size_t>(kMeshChunkTriangles) * 3;
    for (size_t start = 0; start < indices; start += chunkIndices) {
      Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      for (size_t t = start; t < std::min(indices, start + chunkIndices); ++t) {
        uint32_t vi = mesh.triangles[t];
        if (vi >= mesh.vertices.size()) continue;
        const Vec3 v = mesh.vertices[vi];
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
      }
      b.chunks.emplace_back(lo, hi);
      if (lo.x > hi.x) continue;  // no valid vertex in this run
      if (!any) b.lo = lo, b.hi = hi, any = true;
      b.lo = {std::min(b.lo.x, lo.x), std::min(b.lo.y, lo.y), std::min(b.lo.z, lo.z)};
      b.hi = {std::max(b.hi.x, hi.x), std::max(b.hi.y, hi.y), std::max(b.hi.z, hi.z)};
    }
    return b;
  }

  // The label's glyphs, laid out again only when its text or layout changed.
  const TextBlock& LaidOut(ObjectId id, const TextLabel& label, const Font& font) {
    auto& all = out_.scratch.texts;
    if (all.size() <= id.index) all.resize(id.index + 1);
    CachedText& t = all[id.index];
    if (t.generation != id.generation || t.laidOutWith != &font || t.text != label.text || t.font != label.font ||
        t.characterSize != label.characterSize || t.lineSpacing != label.lineSpacing || t.anchor != label.anchor ||
        t.alignment != label.alignment) {
      font.Layout(label, t.block);
      t.generation = id.generation;
      t.laidOutWith = &font;
      t.text = label.text;
      t.font = label.font;
      t.characterSize = label.characterSize;
      t.lineSpacing = label.lineSpacing;
      t.anchor = label.anchor;
      t.alignment = label.alignment;
    }
    return t.block;
  }

  const World& w_;
  const Resources& r_;
  const Fonts& f_;
  FrameDrawList& out_;
  CameraPass* pass_ = nullptr;
  bool cull_ = false;
};

// The next pass of the frame, reusing last frame's storage.
CameraPass& NextPass(FrameDrawList& out) {
  auto& n = out.scratch.passCount;
  if (n == out.passes.size()) out.passes.emplace_back();
  CameraPass& p = out.passes[n++];
  p.camera = ObjectId{};
  p.x = p.y = 0;
  p.batches.clear();
  p.drawn.clear();
  return p;
}

}  // namespace

size_t FrameDrawList::batchCount() const {
  size_t n = 0;
  for (const CameraPass& p : passes) n += p.batches.size();
  return n;
}

void BuildDrawList(const World& world, const Resources& resources, const Fonts& fonts, ScreenSize screen,
                   FrameDrawList& out) {
  out.vertices.clear();
  out.scratch.passCount = 0;
  Builder builder(world, resources, fonts, out);
  std::vector<Item>& items = out.scratch.items;
  for (ObjectId cam : CameraMath::CamerasInOrder(world)) {
    const Camera& c = *world.Get(cam).camera;
    CameraPass& p = NextPass(out);
    p.camera = cam;
    p.viewProjection = CameraMath::ViewProjection(world, cam, screen);
    CameraMath::PixelRect(c, screen, p.x, p.y, p.width, p.height);
    p.clear = c.clear;
    p.background = c.backgroundColor;
    const Vec3 camPos = world.Position(cam);
    const Quat toView = world.Rotation(cam).Inverse();

    items.clear();
    world.ForEachLive([&](ObjectId id, const SceneObject& o) {
      bool drawable = (o.renderer && o.renderer->enabled) || (o.text && o.text->enabled) ||
                      (o.particles && o.particles->enabled && !o.particles->live.empty());
      if (!drawable || !(c.cullingMask & (1u << (o.layer & 31))) || !world.ActiveInHierarchy(id)) return;
      float depth = toView.Rotate(world.Position(id) - camPos).z;
      // Objects moved beyond the camera's depth range are hidden.
      if (depth < c.nearClip || depth > c.farClip) return;
      if (o.renderer && o.renderer->enabled)
        items.push_back({id, depth, o.renderer->sortingOrder, o.serial, Item::Kind::Renderer});
      if (o.text && o.text->enabled)
        items.push_back({id, depth, o.text->sortingOrder, o.serial, Item::Kind::Text});
      if (o.particles && o.particles->enabled && !o.particles->live.empty())
        items.push_back({id, depth, 0, o.serial, Item::Kind::Particles});
    });
    // Back to front; equal depths by sorting order, then creation order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.depth != b.depth) return a.depth > b.depth;
      if (a.order != b.order) return a.order < b.order;
      if (a.serial != b.serial) return a.serial < b.serial;
      return a.kind < b.kind;
    });
    builder.Begin(p, c.orthographic);
    for (const Item& it : items) {
      bool drawn = false;
      switch (it.kind) {
        case Item::Kind::Renderer: drawn = builder.Renderer(it.id); break;
        case Item::Kind::Text: drawn = builder.Text(it.id); break;
        case Item::Kind::Particles: drawn = builder.Particles(it.id); break;
      }
      if (drawn) p.drawn.push_back(it.id);
    }
    // An empty trailing batch costs a draw call for nothing.
    while (!p.batches.empty() && p.batches.back().count == 0) p.batches.pop_back();
  }

  // Screen pictures: one pass in pixel space over everything else.
  auto& pictures = out.scratch.pictures;
  pictures.clear();
  world.ForEachLive([&](ObjectId id, const SceneObject& o) {
    if (!o.picture || !o.picture->enabled || !world.ActiveInHierarchy(id)) return;
    const ScreenPicture& pic = *o.picture;
    if (pic.x + pic.width < 0 || pic.x > screen.width || pic.y + pic.height < 0 || pic.y > screen.height) return;
    pictures.emplace_back(pic.depth, id);
  });
  if (!pictures.empty()) {
    std::sort(pictures.begin(), pictures.end(), [&world](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first < b.first;
      return world.Get(a.second).serial < world.Get(b.second).serial;
    });
    CameraPass& p = NextPass(out);
    p.viewProjection = Mat4::Ortho(0, static_cast<float>(screen.width), 0, static_cast<float>(screen.height), -1, 1);
    p.width = static_cast<float>(screen.width);
    p.height = static_cast<float>(screen.height);
    p.clear = CameraClear::Nothing;
    builder.Begin(p, false);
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
  out.passes.resize(out.scratch.passCount);
}

}  // namespace engine
