/*
 * Turns a finished draw list into GL calls. Init must run first with a current context: it loads
 * the entry points, links two shader programs and makes the shared vertex buffer and a white
 * texture. Draw uploads the frame's vertices in one go, then walks the cameras and their batches,
 * choosing texture, blend mode and program for each, and last stores a copy that SameAsLastDrawn
 * compares with the next frame. Impl mirrors parts of the GL state, so that calls which would
 * change nothing are skipped. The mirror must agree with the context, so code that calls GL
 * directly has to restore or reset the matching field.
 */
#include "engine/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The GL entry points we use, looked up at run time so one binary serves
// both a GLES 2 and a desktop GL 3.3 context.
struct GlApi {
// One list expanded twice, so declaration and loading cannot drift apart: here it declares a
// pointer for each entry, and in Init it fills them. A new GL function needs just a new line here.
#define ENGINE_GL_FUNCS(X)                                                                                \
  X(void, ActiveTexture, (GLenum))                                                                        \
  X(void, AttachShader, (GLuint, GLuint))                                                                 \
  X(void, BindAttribLocation, (GLuint, GLuint, const GLchar*))                                            \
  X(void, BindBuffer, (GLenum, GLuint))                                                                   \
  X(void, BindTexture, (GLenum, GLuint))                                                                  \
  X(void, BlendFunc, (GLenum, GLenum))                                                                    \
  X(void, BufferData, (GLenum, GLsizeiptr, const void*, GLenum))                                          \
  X(void, Clear, (GLbitfield))                                                                            \
  X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                               \
  X(void, CompileShader, (GLuint))                                                                        \
  X(GLuint, CreateProgram, (void))                                                                        \
  X(GLuint, CreateShader, (GLenum))                                                                       \
  X(void, DeleteTextures, (GLsizei, const GLuint*))                                                       \
  X(void, Disable, (GLenum))                                                                              \
  X(void, DisableVertexAttribArray, (GLuint))                                                             \
  X(void, DrawArrays, (GLenum, GLint, GLsizei))                                                           \
  X(void, Enable, (GLenum))                                                                               \
  X(void, EnableVertexAttribArray, (GLuint))                                                              \
  X(void, GenBuffers, (GLsizei, GLuint*))                                                                 \
  X(void, GenTextures, (GLsizei, GLuint*))                                                                \
  X(GLenum, GetError, (void))                                                                             \
  X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                        \
  X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                         \
  X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                         \
  X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                          \
  X(const GLubyte*, GetString, (GLenum))                                                                  \
  X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                                   \
  X(void, LinkProgram, (GLuint))                                                                          \
  X(void, PixelStorei, (GLenum, GLint))                                                                   \
  X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                            \
  X(void, Scissor, (GLint, GLint, GLsizei, GLsizei))                                                      \
  X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                            \
  X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))       \
  X(void, TexParameteri, (GLenum, GLenum, GLint))                                                         \
  X(void, TexSubImage2D, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*))    \
  X(void, Uniform1i, (GLint, GLint))                                                                      \
  X(void, Uniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                         \
  X(void, UniformMatrix4fv, (GLint, GLsizei, GLboolean, const GLfloat*))                                  \
  X(void, UseProgram, (GLuint))                                                                           \
  X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))                  \
  X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))
// Pointers start as null and stay so until Init runs; a GL call before that would jump through
// null.
#define ENGINE_GL_DECLARE(ret, name, args) ret(*name) args = nullptr;
  ENGINE_GL_FUNCS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE
  void (*GenVertexArrays)(GLsizei, GLuint*) = nullptr;  // desktop core profile only
  void (*BindVertexArray)(GLuint) = nullptr;
};

// The shader bodies use the old GLSL words (attribute, varying, texture2D, gl_FragColor). Link
// puts a header in front that keeps them for GLES or maps them to the 3.30 core words by macro, so
// a body must keep to what both dialects accept.
const char* kVertexBody = R"(
uniform mat4 uViewProjection;
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Premultiplied texels times a premultiplied tint; a tint above 1 brightens.
const char* kFragmentBody = R"(
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// The same for a batch drawn in one colour: the tint is a constant, which
// software rasterisers turn into a much cheaper per-pixel path than a
// colour interpolated from the vertices.
const char* kTintedVertexBody = R"(
uniform mat4 uViewProjection;
attribute vec3 aPosition;
attribute vec2 aUv;
varying vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Must stay the same formula as kFragmentBody with uTint in place of vColor, or a batch would
// change colour when its uniformTint flag flips.
const char* kTintedFragmentBody = R"(
uniform sampler2D uTexture;
uniform vec4 uTint;
varying vec2 vUv;
void main() {
  gl_FragColor = texture2D(uTexture, vUv) * uTint;
}
)";

const char* kGlesVertexHeader = "#version 100\n";
// GLSL ES has no default float precision in fragment shaders, so without the precision line the
// varyings would not compile.
const char* kGlesFragmentHeader = "#version 100\nprecision mediump float;\n";
// `varying` maps to `out` here and to `in` in the fragment header, since 3.30 core names the
// direction from each stage's own side.
const char* kCoreVertexHeader = "#version 330 core\n#define attribute in\n#define varying out\n";
const char* kCoreFragmentHeader =
    "#version 330 core\n#define varying in\n#define texture2D texture\n#define gl_FragColor fragColor\n"
    "out vec4 fragColor;\n";

// Rows asked for per band when a texture is uploaded. For a 2048 × 2048 RGBA picture a band is
// 2048 × 64 × 4 bytes = 512 KiB, where the whole would be 16 MiB.
constexpr int kUploadBandRows = 64;

}  // namespace

struct GlRenderer::Impl {
  GlApi gl;
  // Chooses the shader headers and the format of two-channel textures; set by Init before anything
  // reads it.
  bool gles = true;
  // A linked program with its uniform locations. GL gives -1 for a uniform the program lacks, as
  // with uTint in vertexColoured, and ignores writes to location -1.
  struct Program {
    GLuint id = 0;
    GLint uViewProjection = -1;
    GLint uTexture = -1;
    GLint uTint = -1;
    const float* viewProjection = nullptr;  // last set, within one Draw
  };
  Program vertexColoured, tinted;
  // The program in use as far as Impl knows; null means unknown, so the next Use selects one.
  Program* current = nullptr;
  // The value uTint holds in the tinted program. The negative start lies outside the normal colour
  // range, so the first tint of a frame differs and gets sent.
  Color tint{-1, -1, -1, -1};

  // Compiles and links one program and leaves it in use. On failure it returns false, with the GL
  // log in `error`.
  bool Link(Program& p, const char* vertexBody, const char* fragmentBody, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, gles ? kGlesVertexHeader : kCoreVertexHeader, vertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, gles ? kGlesFragmentHeader : kCoreFragmentHeader, fragmentBody, error);
    if (!fs) return false;
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, vs);
    gl.AttachShader(p.id, fs);
    // Locations take effect at link time, so they are bound before LinkProgram. Both programs get
    // the same slots, which lets Draw set the vertex pointers once for both. The tinted program
    // has no aColor, and GL accepts binding a name that is not there.
    gl.BindAttribLocation(p.id, 0, "aPosition");
    gl.BindAttribLocation(p.id, 1, "aUv");
    gl.BindAttribLocation(p.id, 2, "aColor");
    gl.LinkProgram(p.id);
    GLint ok = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
      error = std::string("shaders did not link: ") + log;
      return false;
    }
    p.uViewProjection = gl.GetUniformLocation(p.id, "uViewProjection");
    p.uTexture = gl.GetUniformLocation(p.id, "uTexture");
    p.uTint = gl.GetUniformLocation(p.id, "uTint");
    // Uniform1i writes to the program in use, hence UseProgram first. The sampler stays on texture
    // unit 0, the unit that Draw and DrawSplash make active.
    gl.UseProgram(p.id);
    gl.Uniform1i(p.uTexture, 0);
    return true;
  }

  // Selects a program and gives it the camera matrix. Uniforms belong to a program, so each one
  // remembers its own last matrix: after a switch the other may still hold the previous camera's.
  void Use(Program& p, const Mat4& viewProjection) {
    if (current != &p) {
      gl.UseProgram(p.id);
      current = &p;
    }
    // Compares addresses, not numbers. That works within one Draw, where each pass keeps its
    // matrix in place, but an address kept beyond that could later hold other values, so Draw and
    // DrawSplash clear it.
    if (p.viewProjection != viewProjection.m) {
      gl.UniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, viewProjection.m);
      p.viewProjection = viewProjection.m;
    }
  }
  GLuint vbo = 0;
  GLuint vao = 0;
  // A single white texel, bound when a batch has no usable texture: white times the tint gives the
  // plain tint.
  GLuint white = 0;
  // What the GPU holds for one resource texture. The filter is a setting of the GL texture object,
  // not of a draw, so a picture drawn with both filters in a frame has it switched between
  // batches.
  struct Tex {
    GLuint id = 0;
    uint64_t version = 0;
    TextureFilter filter = TextureFilter::Bilinear;
  };
  // Keyed by the index part of the TextureId; the version in the entry tells whether the contents
  // are still current.
  std::unordered_map<uint32_t, Tex> textures;

  // Returns the shader, or 0 with the GL log in `error`.
  GLuint Compile(GLenum type, const char* header, const char* body, std::string& error) {
    GLuint s = gl.CreateShader(type);
    // GL joins the two strings in order. The header comes first because #version must precede the
    // code. Null lengths mean that both strings end at their zero byte.
    const char* src[2] = {header, body};
    gl.ShaderSource(s, 2, src, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string("shader did not compile: ") + log;
      return 0;
    }
    return s;
  }

  // The GL texture of a resource texture, uploaded on first use straight
  // from its decoded texels. Leaves it bound.
  GLuint TextureFor(Resources& r, TextureId id, TextureFilter filter, RenderStats& stats) {
    const Texture* t = r.GetTexture(id);
    // No texture, or an id that no longer resolves: the batch still draws, in its tint alone.
    if (!t) return Bind(white, stats);
    Tex& tex = textures[id.index];
    if (tex.version != t->version) {
      tex.version = t->version;  // tried once per version, drawn or not
      // Two bytes per texel, grey then alpha, as Font::Adopt makes for glyph atlases; other
      // textures are taken as RGBA.
      const bool la = t->format == TexelFormat::LuminanceAlpha8;
      const int w = t->width, h = t->height;
      // Bands of rows straight from the decoder into the texture: a large
      // picture is never whole in memory outside the GPU.
      bool uploaded = r.UseRows(id, kUploadBandRows, [&](const uint8_t* px, int y0, int rows) {
        // The GL name is made when the first rows arrive, so a picture that yields none keeps id 0
        // and falls back to white. A later version reuses the name.
        if (tex.id == 0) gl.GenTextures(1, &tex.id);
        Bind(tex.id, stats);
        // Rows are tightly packed. With GL's default alignment of 4, a two-channel picture 3
        // texels wide (6 bytes a row) would be read in steps of 8 and come out skewed.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (!la && y0 == 0 && rows == h) {
          gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        } else if (!la) {
          // The first band allocates the full size without data, then each band fills its own
          // rows. With h = 150 and bands of 64, y0 is 0, 64 and 128, and the last band has 22
          // rows.
          if (y0 == 0) gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
          gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, px);
        } else if (gles) {
          gl.TexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, w, h, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, px);
        } else {
          // Core profiles have no luminance: two channels read back as (r, r, r, g).
          gl.TexImage2D(GL_TEXTURE_2D, 0, 0x822B /* GL_RG8 */, w, h, 0, 0x8227 /* GL_RG */, GL_UNSIGNED_BYTE, px);
          // Swizzling makes the shader see grey in r, g and b and the second channel in a, just as
          // GL_LUMINANCE_ALPHA does on GLES, so the same fragment body serves both.
          gl.TexParameteri(GL_TEXTURE_2D, 0x8E42 /* SWIZZLE_R */, 0x1903 /* RED */);
          gl.TexParameteri(GL_TEXTURE_2D, 0x8E43 /* SWIZZLE_G */, 0x1903);
          gl.TexParameteri(GL_TEXTURE_2D, 0x8E44 /* SWIZZLE_B */, 0x1903);
          gl.TexParameteri(GL_TEXTURE_2D, 0x8E45 /* SWIZZLE_A */, 0x1904 /* GREEN */);
        }
        if (y0 + rows < h) return;  // the rest of the settings once, with the last band
        // GLES 2 samples a texture whose sides are not powers of two as black unless it is clamped
        // and unmipmapped. Clamping also keeps the opposite edge from bleeding in.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        ++stats.textureUploads;
      });
      // Records the opposite of the wanted filter on purpose: the comparison below then fails and
      // sets the filter on the GL texture, which a fresh one needs since GL's default minifying
      // filter expects mipmaps.
      if (uploaded) tex.filter = filter == TextureFilter::Point ? TextureFilter::Bilinear : TextureFilter::Point;
      else if (tex.id == 0) return Bind(white, stats);
    }
    // Reached with id 0 when an earlier attempt at this same version gave no texture; it is not
    // decoded again each frame.
    if (tex.id == 0) return Bind(white, stats);
    // On frames without an upload this is the call that binds the texture. After an upload it is
    // already bound and this costs nothing.
    Bind(tex.id, stats);
    if (tex.filter != filter) {
      // Atlases are never mipmapped: cells touch and would bleed.
      GLint f = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
      tex.filter = filter;
    }
    return tex.id;
  }

  // Colours are premultiplied, so the source factor is ONE. Alpha gives src + dst × (1 - a):
  // half-transparent red (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5). Additive gives src +
  // dst.
  void SetBlend(BlendMode mode) {
    if (blendKnown && mode == blend) return;
    if (mode == BlendMode::Opaque) {
      gl.Disable(GL_BLEND);
    } else {
      // Going between Alpha and Additive changes just the factors; blending has to be switched on
      // after Opaque or when the state is unknown.
      if (!blendKnown || blend == BlendMode::Opaque) gl.Enable(GL_BLEND);
      gl.BlendFunc(GL_ONE, mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    blend = mode;
    blendKnown = true;
  }
  BlendMode blend = BlendMode::Alpha;
  // False means that `blend` may not match the context, so the next SetBlend issues its calls
  // whatever the mode.
  bool blendKnown = false;

  // Binds through the mirror and counts real changes. It assumes texture unit 0 is active and that
  // direct BindTexture calls update `bound` as well.
  GLuint Bind(GLuint id, RenderStats& stats) {
    if (id != bound) {
      gl.BindTexture(GL_TEXTURE_2D, id);
      bound = id;
      ++stats.textureBinds;
    }
    return id;
  }
  GLuint bound = 0;

  // What the last Draw drew, to tell an unchanged frame.
  struct Last {
    // False until the first Draw has finished, so that the first frame is not taken for a repeat.
    bool valid = false;
    ScreenSize screen;
    std::vector<DrawVertex> vertices;
    std::vector<CameraPass> passes;     // without their drawn lists
    // One flat list over all passes; SameAsLastDrawn walks it with a single running index, so the
    // order here must match its loops.
    std::vector<uint64_t> textureVersions;  // of each batch, in order
  } last;
  // Copies field by field with assign and resize, which reuse the storage of the last frame. A
  // field that starts to affect the picture must be copied here and compared in SameAsLastDrawn.
  void Remember(const FrameDrawList& frame, const Resources& r, ScreenSize screen) {
    last.valid = true;
    last.screen = screen;
    last.vertices.assign(frame.vertices.begin(), frame.vertices.end());
    last.passes.resize(frame.passes.size());
    last.textureVersions.clear();
    for (size_t i = 0; i < frame.passes.size(); ++i) {
      const CameraPass& p = frame.passes[i];
      CameraPass& q = last.passes[i];
      q.viewProjection = p.viewProjection;
      q.x = p.x, q.y = p.y, q.width = p.width, q.height = p.height;
      q.clear = p.clear;
      q.background = p.background;
      q.batches.assign(p.batches.begin(), p.batches.end());
      for (const DrawBatch& b : p.batches) {
        const Texture* t = r.GetTexture(b.texture);
        // A batch without a texture pushes 0 instead of being skipped, which keeps one entry per
        // batch.
        last.textureVersions.push_back(t ? t->version : 0);
      }
    }
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header just
// declares the type.
GlRenderer::~GlRenderer() = default;

// Call with the context current. It stops at the first failure and returns false with the reason
// in `error`; drawing relies on it having returned true.
bool GlRenderer::Init(void* (*getProc)(const char*), bool gles, std::string& error) {
  Impl& m = *impl_;
  m.gles = gles;
  GlApi& gl = m.gl;
// The `return false` inside the macro leaves Init itself, so the error names the first function
// not found.
#define ENGINE_GL_LOAD(ret, name, args)                                        \
  gl.name = reinterpret_cast<ret(*) args>(getProc("gl" #name));                \
  if (!gl.name) {                                                              \
    error = "GL function gl" #name " is missing";                              \
    return false;                                                              \
  }
  ENGINE_GL_FUNCS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
  if (!gles) {
    // Looked up apart from the list because plain GLES 2 lacks them. A core profile refuses vertex
    // attribute setup without a bound vertex array, so one is made and stays bound for good.
    gl.GenVertexArrays = reinterpret_cast<void (*)(GLsizei, GLuint*)>(getProc("glGenVertexArrays"));
    gl.BindVertexArray = reinterpret_cast<void (*)(GLuint)>(getProc("glBindVertexArray"));
    if (!gl.GenVertexArrays || !gl.BindVertexArray) {
      error = "GL 3.3 without vertex arrays";
      return false;
    }
    gl.GenVertexArrays(1, &m.vao);
    gl.BindVertexArray(m.vao);
  }
  if (!m.Link(m.vertexColoured, kVertexBody, kFragmentBody, error)) return false;
  if (!m.Link(m.tinted, kTintedVertexBody, kTintedFragmentBody, error)) return false;
  gl.GenBuffers(1, &m.vbo);
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  gl.GenTextures(1, &m.white);
  gl.BindTexture(GL_TEXTURE_2D, m.white);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The white texture was bound directly, so the mirror is set by hand.
  m.bound = m.white;
  return true;
}

std::string GlRenderer::description() const {
  const GlApi& gl = impl_->gl;
  auto str = [&](GLenum e) {
    const GLubyte* s = gl.GetString(e);
    // GetString gives null on failure, for instance without a current context, and a std::string
    // must not be built from null.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

void GlRenderer::Draw(const FrameDrawList& frame, Resources& resources, ScreenSize screen) {
  Impl& m = *impl_;
  GlApi& gl = m.gl;
  stats_ = RenderStats{};
  stats_.vertices = static_cast<int>(frame.vertices.size());
  // Start with nothing assumed about programs and uniforms. The matrix pointers must go in any
  // case: a frame list reuses its storage, so a new camera matrix can sit at the same address as
  // the last one.
  m.current = nullptr;
  m.vertexColoured.viewProjection = m.tinted.viewProjection = nullptr;
  m.tint = {-1, -1, -1, -1};
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  m.blendKnown = false;
  gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  // One upload of the whole frame; re-specifying the buffer lets the driver
  // hand out fresh storage instead of waiting on last frame's draws.
  size_t bytes = frame.vertices.size() * sizeof(DrawVertex);
  // Skipped for an empty frame; with no vertices there is nothing for a batch to read.
  if (bytes > 0) gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), frame.vertices.data(), GL_STREAM_DRAW);
  const GLsizei stride = sizeof(DrawVertex);
  gl.EnableVertexAttribArray(0);
  gl.EnableVertexAttribArray(1);
  gl.EnableVertexAttribArray(2);
  // Each pointer call records the buffer bound at that moment, so the vertex buffer must be bound
  // before these. Offsets come from DrawVertex, and its fields must stay floats to match GL_FLOAT.
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, r)));

  // Clear ignores the viewport but obeys the scissor, so this is what confines a camera's
  // background to its own rectangle.
  gl.Enable(GL_SCISSOR_TEST);
  bool clearedOnce = false;
  for (const CameraPass& pass : frame.passes) {
    GLint x = static_cast<GLint>(pass.x), y = static_cast<GLint>(pass.y);
    GLsizei w = static_cast<GLsizei>(pass.width), h = static_cast<GLsizei>(pass.height);
    gl.Viewport(x, y, w, h);
    gl.Scissor(x, y, w, h);
    // Other clear modes leave the pixels as they are, so such a camera draws over what earlier
    // passes left.
    if (pass.clear == CameraClear::SolidColor) {
      gl.ClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
      gl.Clear(GL_COLOR_BUFFER_BIT);
      clearedOnce = true;
    }
    for (const DrawBatch& b : pass.batches) {
      if (b.count == 0) continue;
      // Comes before the blend choice and may upload; the draw below samples whatever it left
      // bound.
      m.TextureFor(resources, b.texture, b.filter, stats_);
      BlendMode blend = b.blend;
      if (blend == BlendMode::Alpha && b.opaqueTint && frame.cellOptimisations) {
        // Opaque texels under an opaque tint cover what is behind them
        // whatever the blend: skipping it spares reading the framebuffer.
        const Texture* t = resources.GetTexture(b.texture);
        // No texture means the white texel, which is opaque too. With source alpha at 1 or more,
        // clamped to 1, the Alpha formula becomes src + dst × 0, which is the same as no blending.
        if (!b.texture || (t && t->opaque)) blend = BlendMode::Opaque;
      }
      m.SetBlend(blend);
      if (b.uniformTint) {
        m.Use(m.tinted, pass.viewProjection);
        const Color& c = b.tint;
        // Uniforms survive a program switch, so a tint is sent again just when it differs from the
        // last one sent to the tinted program.
        if (c.r != m.tint.r || c.g != m.tint.g || c.b != m.tint.b || c.a != m.tint.a) {
          gl.Uniform4f(m.tinted.uTint, c.r, c.g, c.b, c.a);
          m.tint = c;
        }
      } else {
        m.Use(m.vertexColoured, pass.viewProjection);
      }
      gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
      ++stats_.drawCalls;
    }
  }
  // Must be off before the clear below, which would otherwise be cut to the last camera's
  // rectangle.
  gl.Disable(GL_SCISSOR_TEST);
  m.Remember(frame, resources, screen);
  if (!clearedOnce && frame.passes.empty()) {
    // No camera: show black rather than whatever the buffer held.
    gl.Viewport(0, 0, screen.width, screen.height);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
  }
}

// Needs a successful Init, but no earlier Draw. The background is cleared first, so a missing
// picture or a size of zero or less still leaves a plain coloured screen.
void GlRenderer::DrawSplash(ScreenSize screen, Color background, const uint8_t* rgba, int width, int height,
                            int side) {
  Impl& m = *impl_;
  GlApi& gl = m.gl;
  gl.Disable(GL_SCISSOR_TEST);
  gl.Viewport(0, 0, screen.width, screen.height);
  gl.ClearColor(background.r, background.g, background.b, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  if (!rgba || width <= 0 || height <= 0 || side <= 0 || screen.width <= 0 || screen.height <= 0) return;
  GLuint tex = 0;
  gl.GenTextures(1, &tex);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, tex);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Whole pixels in clip space, so a picture drawn at its own size is not resampled.
  const float x0 = static_cast<float>((screen.width - side) / 2), y0 = static_cast<float>((screen.height - side) / 2);
  // Pixels from the top left to clip space, where y points up. On an 800 × 600 screen with side
  // 200, x runs from 300 to 500, giving -0.25 to 0.25, and the top at y = 200 gives 1/3.
  auto cx = [&](float x) { return x * 2 / screen.width - 1; };
  auto cy = [&](float y) { return 1 - y * 2 / screen.height; };
  const float l = cx(x0), r = cx(x0 + side), t = cy(y0), b = cy(y0 + side);
  const DrawVertex quad[6] = {{l, t, 0, 0, 0, 1, 1, 1, 1}, {r, t, 0, 1, 0, 1, 1, 1, 1}, {r, b, 0, 1, 1, 1, 1, 1, 1},
                              {l, t, 0, 0, 0, 1, 1, 1, 1}, {r, b, 0, 1, 1, 1, 1, 1, 1}, {l, b, 0, 0, 1, 1, 1, 1, 1}};
  gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  const GLsizei stride = sizeof(DrawVertex);
  gl.EnableVertexAttribArray(0);
  gl.EnableVertexAttribArray(1);
  // The tinted program reads no vertex colour, and slot 2 may have no pointer yet if no frame has
  // been drawn. Draw enables it again.
  gl.DisableVertexAttribArray(2);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
  // The corners are already in clip space, so the identity matrix passes them through.
  m.Use(m.tinted, Mat4::Identity());
  gl.Uniform4f(m.tinted.uTint, 1, 1, 1, 1);
  m.tint = {1, 1, 1, 1};
  m.blendKnown = false;
  m.SetBlend(BlendMode::Alpha);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  // Rebinding before the delete keeps `bound` true. GL would otherwise fall back to texture 0 and
  // could hand the freed name to a later texture, which Bind would then take for already bound.
  gl.BindTexture(GL_TEXTURE_2D, m.white);
  m.bound = m.white;
  gl.DeleteTextures(1, &tex);
  m.current = nullptr;
  // The identity matrix was a temporary, so the address stored by Use no longer points to
  // anything.
  m.tinted.viewProjection = nullptr;
}

// Checks the cheap sizes first, then contents. Matching sizes also guard the reads that follow:
// passes and batches are indexed in both lists, and k stays within textureVersions.
bool GlRenderer::SameAsLastDrawn(const FrameDrawList& frame, const Resources& r, ScreenSize screen) const {
  const Impl::Last& last = impl_->last;
  if (!last.valid || last.screen.width != screen.width || last.screen.height != screen.height ||
      last.vertices.size() != frame.vertices.size() || last.passes.size() != frame.passes.size())
    return false;
  // Compares bytes, so 0 and -0 count as different; that costs one needless redraw, not a stale
  // screen. DrawVertex is all floats and leaves no padding to upset this.
  if (!frame.vertices.empty() &&
      std::memcmp(last.vertices.data(), frame.vertices.data(), frame.vertices.size() * sizeof(DrawVertex)) != 0)
    return false;
  size_t k = 0;
  for (size_t i = 0; i < frame.passes.size(); ++i) {
    const CameraPass &p = frame.passes[i], &q = last.passes[i];
    // The background counts just when the camera clears with it, and its alpha is left out because
    // Draw clears with alpha 1.
    if (std::memcmp(p.viewProjection.m, q.viewProjection.m, sizeof p.viewProjection.m) != 0 || p.x != q.x ||
        p.y != q.y || p.width != q.width || p.height != q.height || p.clear != q.clear ||
        (p.clear == CameraClear::SolidColor &&
         (p.background.r != q.background.r || p.background.g != q.background.g || p.background.b != q.background.b)) ||
        p.batches.size() != q.batches.size())
      return false;
    for (size_t j = 0; j < p.batches.size(); ++j, ++k) {
      const DrawBatch &a = p.batches[j], &b = q.batches[j];
      const Texture* t = r.GetTexture(a.texture);
      // The uniform tint is not compared: it repeats the vertex colours, which matched above. The
      // version catches a texture whose id stayed the same while its contents changed.
      if (a.texture != b.texture || a.filter != b.filter || a.blend != b.blend || a.first != b.first ||
          a.count != b.count || a.opaqueTint != b.opaqueTint || (t ? t->version : 0) != last.textureVersions[k])
        return false;
    }
  }
  return true;
}

// Reads the current framebuffer. GL delivers the bottom row first, so rows are copied in reverse:
// with a height of 3, output row 0 comes from raw row 2.
bool GlRenderer::ReadPixels(ScreenSize s, std::vector<uint8_t>& rgba) {
  GlApi& gl = impl_->gl;
  if (s.width <= 0 || s.height <= 0) return false;
  std::vector<uint8_t> raw(static_cast<size_t>(s.width) * s.height * 4);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  size_t row = static_cast<size_t>(s.width) * 4;
  for (int y = 0; y < s.height; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(s.height - 1 - y) * row], row);
  // Blending can leave any alpha in the framebuffer; 255 keeps a saved picture from looking
  // see-through.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return gl.GetError() == GL_NO_ERROR;
}

}  // namespace engine
