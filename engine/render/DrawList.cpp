#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Item = DrawItem;

Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// A point of the material's quad part, given in the part's own 0..1
// parameters, in the unit quad's local space (centred on the object).
Vec3 PartCorner(const Material& mat, float tx, float ty) {
  const Vec2 lo = mat.quadPartMin, hi = mat.quadPartMax;
  return {lo.x + (hi.x - lo.x) * tx - 0.5f, lo.y + (hi.y - lo.y) * ty - 0.5f, 0};
}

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
    Material fallback;
    const Material& mat = mr.material ? w_.GetMaterial(mr.material) : fallback;
    const MeshBounds* bounds = nullptr;
    if (!mr.mesh) {
      if (!Visible(m, PartCorner(mat, 0, 0), PartCorner(mat, 1, 1))) return false;
    } else {
      bounds = &BoundsOf(mr.mesh);
      if (!Visible(m, bounds->lo, bounds->hi)) return false;
    }
    Color c = Premultiplied(mat.color);
    Vec2 off = mat.textureOffset, sc = mat.textureScale;
    // Texture coordinates count from the bottom like the game's; GL rows from the top.
    auto uv = [&](Vec2 t) { return Vec2{off.x + t.x * sc.x, 1.0f - (off.y + t.y * sc.y)}; };
    if (!mr.mesh) {
      const Texture* tex = r_.GetTexture(mat.mainTexture);
      if (tex && !tex->coverage.empty() && Splittable(mat) && out_.cellOptimisations) {
        CoveredQuad(*tex, mat, m, c);
        return true;
      }
      const Vec3 corners[4] = {PartCorner(mat, 0, 0), PartCorner(mat, 1, 0), PartCorner(mat, 1, 1),
                               PartCorner(mat, 0, 1)};
      const Vec2 uvs[4] = {uv({0, 0}), uv({1, 0}), uv({1, 1}), uv({0, 1})};
      Quad(mat.mainTexture, mat.filter, mat.blend, m, corners, uvs, c);
      return true;
    }
    const MeshData& mesh = w_.GetMesh(mr.mesh);
    if (mesh.disjointQuads && out_.cellOptimisations && mat.blend == BlendMode::Alpha && c.a >= 1 &&
        mesh.colors.empty() && mesh.uv.size() == mesh.vertices.size() && mesh.vertices.size() % 4 == 0 &&
        mesh.triangles.size() == mesh.vertices.size() / 4 * 6) {
      const Texture* tex = r_.GetTexture(mat.mainTexture);
      if (tex && tex->blocksX > 0) {
        SplitQuads(*tex, mesh, *bounds, mat, m, c, uv);
        return true;
      }
    }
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
  // A tile map's rectangles, each drawn as a blended top and an opaque body
  // below the first row of opaque blocks that runs to its bottom edge
  // (whole fill tiles are all body); the bodies after every top, unblended.
  template <class Uv>
  void SplitQuads(const Texture& tex, const MeshData& mesh, const MeshBounds& bounds, const Material& mat,
                  const Mat4& m, Color c, const Uv& uv) {
    auto& bodies = out_.scratch.bodies;
    bodies.clear();
    const size_t quadsPerChunk = kMeshChunkTriangles / 2;
    const size_t quads = mesh.vertices.size() / 4;
    bool usedBlend = false;
    for (size_t chunk = 0, q0 = 0; q0 < quads; ++chunk, q0 += quadsPerChunk) {
      if (bounds.chunks.size() > 1 && !Visible(m, bounds.chunks[chunk].first, bounds.chunks[chunk].second)) continue;
      for (size_t q = q0; q < std::min(quads, q0 + quadsPerChunk); ++q) {
        const Vec3* v = &mesh.vertices[q * 4];
        const float split = BodyStart(tex, uv(mesh.uv[q * 4]), uv(mesh.uv[q * 4 + 2]));
        if (split > 0) {
          if (!usedBlend) Use(mat.mainTexture, mat.filter, mat.blend);
          usedBlend = true;
          QuadPart(m, v, mesh.uv.data() + q * 4, 0, split, c, uv);
        }
        if (split < 1) bodies.push_back({q, split});
      }
    }
    if (bodies.empty()) return;
    Use(mat.mainTexture, mat.filter, BlendMode::Opaque);
    for (const auto& b : bodies) QuadPart(m, &mesh.vertices[b.first * 4], mesh.uv.data() + b.first * 4, b.second, 1, c, uv);
  }

  // Where the opaque body of a map rectangle starts, as a part of its height
  // from the top (1: none), from its top-left and bottom-right uv (GL rows
  // from the top): below the first row of opaque blocks that runs to its
  // bottom edge, where bilinear filtering reads only that run's texels.
  static float BodyStart(const Texture& tex, Vec2 tl, Vec2 br) {
    auto blockOpaque = [&](int x, int y) { return tex.opaqueBlocks[static_cast<size_t>(y) * tex.blocksX + x] != 0; };
    // The texels bilinear filtering reads for the rectangle (rows from the top), and their blocks.
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    auto texel = [](float t, int n) { return std::clamp(static_cast<int>(std::floor(t)), 0, n - 1); };
    const int bx0 = texel(std::min(tl.x, br.x) * tw - 0.5f, tex.width) / kOpaqueBlock;
    const int bx1 = texel(std::max(tl.x, br.x) * tw + 0.5f, tex.width) / kOpaqueBlock;
    const int by0 = texel(tl.y * th - 0.5f, tex.height) / kOpaqueBlock;
    const int by1 = texel(br.y * th + 0.5f, tex.height) / kOpaqueBlock;
    int top = by1 + 1;  // the first block row of the opaque run that reaches the bottom
    if (tl.y < br.y)
      while (top > by0) {
        bool all = true;
        for (int x = bx0; x <= bx1 && all; ++x) all = blockOpaque(x, top - 1);
        if (!all) break;
        --top;
      }
    float split = 1;
    if (top == by0) split = 0;
    else if (top <= by1) split = ((top * kOpaqueBlock + 0.5f) / th - tl.y) / (br.y - tl.y);
    return split;
  }

  // The rows [t0, t1] (parts of the height from the top) of a mesh rectangle.
  template <class Uv>
  void QuadPart(const Mat4& m, const Vec3* v, const Vec2* tuv, float t0, float t1, Color c, const Uv& uv) {
    auto lerp3 = [](Vec3 a, Vec3 b, float t) { return t <= 0 ? a : t >= 1 ? b : a + (b - a) * t; };
    auto lerp2 = [](Vec2 a, Vec2 b, float t) { return t <= 0 ? a : t >= 1 ? b : Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const Vec3 p[4] = {lerp3(v[0], v[3], t0), lerp3(v[1], v[2], t0), lerp3(v[1], v[2], t1), lerp3(v[0], v[3], t1)};
    const Vec2 u[4] = {lerp2(tuv[0], tuv[3], t0), lerp2(tuv[1], tuv[2], t0), lerp2(tuv[1], tuv[2], t1),
                       lerp2(tuv[0], tuv[3], t1)};
    static const int order[6] = {0, 1, 2, 2, 3, 0};
    for (int k : order) Push(m.MultiplyPoint(p[k]), uv(u[k]), c);
  }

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

  // A sprite's picture shown within the texture, so that its cells can be
  // found: offset and scale keep the shown part inside the texture.
  static bool Splittable(const Material& mat) {
    const Vec2 o = mat.textureOffset, s = mat.textureScale;
    return mat.blend != BlendMode::Additive && s.x > 0 && s.y > 0 && o.x >= 0 && o.y >= 0 && o.x + s.x <= 1 &&
           o.y + s.y <= 1;
  }

  // The split points of the shown part [o, o + s] along the texture's cell
  // boundaries, in the quad's 0..1 parameter; `fromTop` counts cells from
  // the top (texture rows) while o counts from the bottom.
  static int Splits(float o, float s, bool fromTop, float* t, int* cell) {
    int n = 0;
    t[n++] = 0;
    for (int k = 1; k < kCoverageGrid; ++k) {
      const float edge = static_cast<float>(k) / kCoverageGrid;
      const float at = fromTop ? 1.0f - edge : edge;
      const float p = (at - o) / s;
      if (p > 0 && p < 1) t[n++] = p;
    }
    t[n++] = 1;
    if (fromTop) std::sort(t, t + n);
    for (int i = 0; i + 1 < n; ++i) {
      const float mid = o + (t[i] + t[i + 1]) * 0.5f * s;
      const int c = static_cast<int>((fromTop ? 1.0f - mid : mid) * kCoverageGrid);
      cell[i] = std::clamp(c, 0, kCoverageGrid - 1);
    }
    return n;
  }

  // A sprite drawn by the cells of its picture that show anything: wholly
  // transparent cells are left out, wholly opaque ones are drawn without
  // blending, and cells hidden behind an opaque picture drawn later are not
  // drawn at all.
  void CoveredQuad(const Texture& tex, const Material& mat, const Mat4& m, Color c) {
    const Vec2 off = mat.textureOffset, sc = mat.textureScale;
    auto uv = [&](Vec2 t) { return Vec2{off.x + t.x * sc.x, 1.0f - (off.y + t.y * sc.y)}; };
    float tx[kCoverageGrid + 1], ty[kCoverageGrid + 1];
    int cx[kCoverageGrid], cy[kCoverageGrid];
    const int nx = Splits(off.x, sc.x, false, tx, cx), ny = Splits(off.y, sc.y, true, ty, cy);
    const bool canSkipBlend = mat.blend == BlendMode::Alpha && c.a >= 1;
    const Mat4 mvp = pass_->viewProjection * m;
    struct Run {
      float x0, y0, x1, y1;
    };
    Run opaque[kCoverageGrid * kCoverageGrid];
    int opaqueRuns = 0;
    bool usedBlend = false;
    for (int j = 0; j + 1 < ny; ++j) {
      // What each cell of the row shows: nothing when empty or behind a later opaque picture.
      CellCoverage shown[kCoverageGrid];
      for (int i = 0; i + 1 < nx; ++i) {
        shown[i] = tex.coverage[static_cast<size_t>(cy[j] * kCoverageGrid + cx[i])];
        if (shown[i] != CellCoverage::Empty && Hidden(mvp, mat, tx[i], ty[j], tx[i + 1], ty[j + 1]))
          shown[i] = CellCoverage::Empty;
      }
      for (int i = 0; i + 1 < nx;) {
        const CellCoverage kind = shown[i];
        int k = i + 1;
        while (k + 1 < nx && shown[k] == kind) ++k;
        const Run run{tx[i], ty[j], tx[k], ty[j + 1]};
        i = k;
        if (kind == CellCoverage::Empty) continue;
        if (kind == CellCoverage::Opaque && canSkipBlend) {
          opaque[opaqueRuns++] = run;
          continue;
        }
        if (!usedBlend) Use(mat.mainTexture, mat.filter, mat.blend);
        usedBlend = true;
        RunQuad(m, mat, run.x0, run.y0, run.x1, run.y1, uv, c);
      }
    }
    // The opaque cells after the others: they do not overlap, so the order
    // within the sprite does not matter.
    if (opaqueRuns > 0) Use(mat.mainTexture, mat.filter, BlendMode::Opaque);
    for (int r = 0; r < opaqueRuns; ++r)
      RunQuad(m, mat, opaque[r].x0, opaque[r].y0, opaque[r].x1, opaque[r].y1, uv, c);
  }

  template <class Uv>
  void RunQuad(const Mat4& m, const Material& mat, float x0, float y0, float x1, float y1, const Uv& uv, Color c) {
    const Vec3 corners[4] = {PartCorner(mat, x0, y0), PartCorner(mat, x1, y0), PartCorner(mat, x1, y1),
                             PartCorner(mat, x0, y1)};
    const Vec2 uvs[4] = {uv({x0, y0}), uv({x1, y0}), uv({x1, y1}), uv({x0, y1})};
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) Push(m.MultiplyPoint(corners[k]), uvs[k], c);
  }

 public:
  // Opaque rectangles (clip space) of pictures later in the pass than the
  // item being built: what they cover need not be drawn.
  using Occluder = FrameDrawList::Scratch::Occluder;
  std::vector<Occluder>* occluders = nullptr;
  size_t currentItem = 0;

  // The part [x0, x1] × [y0, y1] of the material's quad part (0..1
  // parameters) lies wholly behind an opaque picture that is drawn later.
  bool Hidden(const Mat4& mvp, const Material& mat, float x0, float y0, float x1, float y1) const {
    if (!occluders || occluders->empty()) return false;
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    for (int k = 0; k < 4; ++k) {
      Vec3 p = mvp.MultiplyPoint(PartCorner(mat, k & 1 ? x1 : x0, k & 2 ? y1 : y0));
      lx = std::min(lx, p.x), hx = std::max(hx, p.x), ly = std::min(ly, p.y), hy = std::max(hy, p.y);
    }
    // Only the part inside the view matters.
    lx = std::max(lx, -1.0f), ly = std::max(ly, -1.0f), hx = std::min(hx, 1.0f), hy = std::min(hy, 1.0f);
    if (lx >= hx || ly >= hy) return true;
    for (const Occluder& o : *occluders)
      if (o.item > currentItem && o.x0 <= lx && o.y0 <= ly && o.x1 >= hx && o.y1 >= hy) return true;
    return false;
  }

  // The opaque bodies of a tile map drawn upright, in clip space, merged
  // into rectangles as large as they make (rows first, then rows of equal
  // width), appended to out for item `item`.
  void MapOccluders(ObjectId id, size_t item, std::vector<Occluder>& out) {
    const SceneObject& o = w_.Get(id);
    if (!o.renderer || !o.renderer->mesh || !o.renderer->material) return;
    const MeshData& mesh = w_.GetMesh(o.renderer->mesh);
    const Material& mat = w_.GetMaterial(o.renderer->material);
    const Texture* tex = r_.GetTexture(mat.mainTexture);
    if (!mesh.disjointQuads || !tex || tex->blocksX == 0 || mat.blend != BlendMode::Alpha || mat.color.a < 1 ||
        !mesh.colors.empty() || mesh.uv.size() != mesh.vertices.size() || mesh.vertices.size() % 4 != 0)
      return;
    const Mat4 m = w_.LocalToWorld(id);
    const Mat4 mvp = pass_->viewProjection * m;
    if (mvp.m[1] != 0 || mvp.m[4] != 0) return;
    const MeshBounds& bounds = BoundsOf(o.renderer->mesh);
    const Vec2 off = mat.textureOffset, sc = mat.textureScale;
    auto uv = [&](Vec2 t) { return Vec2{off.x + t.x * sc.x, 1.0f - (off.y + t.y * sc.y)}; };
    auto& rects = out_.scratch.mapRects;
    rects.clear();
    const size_t quadsPerChunk = kMeshChunkTriangles / 2, quads = mesh.vertices.size() / 4;
    for (size_t chunk = 0, q0 = 0; q0 < quads; ++chunk, q0 += quadsPerChunk) {
      if (bounds.chunks.size() > 1 && !Visible(m, bounds.chunks[chunk].first, bounds.chunks[chunk].second)) continue;
      for (size_t q = q0; q < std::min(quads, q0 + quadsPerChunk); ++q) {
        const float split = BodyStart(*tex, uv(mesh.uv[q * 4]), uv(mesh.uv[q * 4 + 2]));
        if (split >= 1) continue;
        const Vec3* v = &mesh.vertices[q * 4];
        const Vec3 a = mvp.MultiplyPoint(split <= 0 ? v[0] : v[0] + (v[3] - v[0]) * split), b = mvp.MultiplyPoint(v[2]);
        rects.push_back({item, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
      }
    }
    // Neighbours share their edges up to rounding.
    constexpr float kTouch = 1e-5f;
    auto near = [](float p, float q) { return std::fabs(p - q) <= kTouch; };
    auto merge = [&](auto before, auto joins, auto join) {
      std::sort(rects.begin(), rects.end(), before);
      size_t n = 0;
      for (size_t i = 0; i < rects.size(); ++i) {
        if (n > 0 && joins(rects[n - 1], rects[i])) join(rects[n - 1], rects[i]);
        else rects[n++] = rects[i];
      }
      rects.resize(n);
    };
    merge([](const Occluder& p, const Occluder& q) { return p.y0 != q.y0 ? p.y0 < q.y0 : p.y1 != q.y1 ? p.y1 < q.y1 : p.x0 < q.x0; },
          [&](const Occluder& p, const Occluder& q) { return near(p.y0, q.y0) && near(p.y1, q.y1) && near(p.x1, q.x0); },
          [](Occluder& p, const Occluder& q) { p.x1 = q.x1; });
    merge([](const Occluder& p, const Occluder& q) { return p.x0 != q.x0 ? p.x0 < q.x0 : p.x1 != q.x1 ? p.x1 < q.x1 : p.y0 < q.y0; },
          [&](const Occluder& p, const Occluder& q) { return near(p.x0, q.x0) && near(p.x1, q.x1) && near(p.y1, q.y0); },
          [](Occluder& p, const Occluder& q) { p.y1 = q.y1; });
    out.insert(out.end(), rects.begin(), rects.end());
  }

  // The opaque rectangle of an item's picture in clip space, if it has one
  // and is drawn upright.
  bool OccluderOf(ObjectId id, Occluder& out) const {
    const SceneObject& o = w_.Get(id);
    if (!o.renderer || o.renderer->mesh || !o.renderer->material) return false;
    const Material& mat = w_.GetMaterial(o.renderer->material);
    const Texture* tex = r_.GetTexture(mat.mainTexture);
    if (!tex || tex->occluderX1 <= tex->occluderX0 || !Splittable(mat) || mat.color.a < 1) return false;
    const Mat4 mvp = pass_->viewProjection * w_.LocalToWorld(id);
    // Upright: x on screen depends on x alone, y on y alone.
    if (mvp.m[1] != 0 || mvp.m[4] != 0) return false;
    const Vec2 off = mat.textureOffset, sc = mat.textureScale;
    const float n = kCoverageGrid;
    // Texture cells to the quad's parameters (rows count from the top).
    float u0 = (tex->occluderX0 / n - off.x) / sc.x, u1 = (tex->occluderX1 / n - off.x) / sc.x;
    float v0 = ((1 - tex->occluderY1 / n) - off.y) / sc.y, v1 = ((1 - tex->occluderY0 / n) - off.y) / sc.y;
    u0 = std::max(u0, 0.0f), v0 = std::max(v0, 0.0f), u1 = std::min(u1, 1.0f), v1 = std::min(v1, 1.0f);
    if (u0 >= u1 || v0 >= v1) return false;
    const Vec3 a = mvp.MultiplyPoint(PartCorner(mat, u0, v0)), b = mvp.MultiplyPoint(PartCorner(mat, u1, v1));
    out.x0 = std::min(a.x, b.x), out.x1 = std::max(a.x, b.x);
    out.y0 = std::min(a.y, b.y), out.y1 = std::max(a.y, b.y);
    return true;
  }

 private:
  // Mesh bounds, worked out again only when the mesh data is replaced.
  const MeshBounds& BoundsOf(MeshId id) {
    auto& all = out_.scratch.meshBounds;
    if (all.size() < id.index) all.resize(id.index);
    MeshBounds& b = all[id.index - 1];
    const uint64_t version = w_.MeshVersion(id);
    const MeshData& mesh = w_.GetMesh(id);
    // The data's address too: a restored snapshot can bring back a version
    // number with other data behind it.
    if (b.version == version && b.data == &mesh) return b;
    b.version = version;
    b.data = &mesh;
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

// What a camera sees that draws: renderers, texts and live particles on its
// layers, within its depth range.
void GatherItems(const World& world, ObjectId cam, const Camera& c, std::vector<Item>& items) {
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
    if (o.text && o.text->enabled) items.push_back({id, depth, o.text->sortingOrder, o.serial, Item::Kind::Text});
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
}

// Pictures with an opaque part hide what lies behind it.
void FindOccluders(Builder& builder, const std::vector<Item>& items, std::vector<Builder::Occluder>& occluders) {
  for (size_t i = 0; i < items.size(); ++i) {
    Builder::Occluder o;
    if (items[i].kind != Item::Kind::Renderer) continue;
    if (builder.OccluderOf(items[i].id, o)) {
      o.item = i;
      occluders.push_back(o);
    }
    builder.MapOccluders(items[i].id, i, occluders);
  }
}

void DrawCameraPass(const World& world, ObjectId cam, ScreenSize screen, Builder& builder, FrameDrawList& out) {
  const Camera& c = *world.Get(cam).camera;
  CameraPass& p = NextPass(out);
  p.camera = cam;
  p.viewProjection = CameraMath::ViewProjection(world, cam, screen);
  CameraMath::PixelRect(c, screen, p.x, p.y, p.width, p.height);
  p.clear = c.clear;
  p.background = c.backgroundColor;

  std::vector<Item>& items = out.scratch.items;
  GatherItems(world, cam, c, items);
  builder.Begin(p, c.orthographic);
  auto& occluders = out.scratch.occluders;
  occluders.clear();
  if (c.orthographic && out.cellOptimisations) FindOccluders(builder, items, occluders);
  builder.occluders = &occluders;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    builder.currentItem = i;
    bool drawn = false;
    switch (it.kind) {
      case Item::Kind::Renderer: drawn = builder.Renderer(it.id); break;
      case Item::Kind::Text: drawn = builder.Text(it.id); break;
      case Item::Kind::Particles: drawn = builder.Particles(it.id); break;
    }
    if (drawn) p.drawn.push_back(it.id);
  }
  builder.occluders = nullptr;
  // An empty trailing batch costs a draw call for nothing.
  while (!p.batches.empty() && p.batches.back().count == 0) p.batches.pop_back();
}

// Screen pictures: one pass in pixel space over everything else.
void DrawScreenPictures(const World& world, ScreenSize screen, Builder& builder, FrameDrawList& out) {
  auto& pictures = out.scratch.pictures;
  pictures.clear();
  world.ForEachLive([&](ObjectId id, const SceneObject& o) {
    if (!o.picture || !o.picture->enabled || !world.ActiveInHierarchy(id)) return;
    const ScreenPicture& pic = *o.picture;
    if (pic.x + pic.width < 0 || pic.x > screen.width || pic.y + pic.height < 0 || pic.y > screen.height) return;
    pictures.emplace_back(pic.depth, id);
  });
  if (pictures.empty()) return;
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
  for (ObjectId cam : CameraMath::CamerasInOrder(world)) DrawCameraPass(world, cam, screen, builder, out);
  DrawScreenPictures(world, screen, builder, out);
  out.passes.resize(out.scratch.passCount);
}

}  // namespace engine
