// The frame in passes: the light's shadow map (every mesh's depth from the light), clear to the
// scene's sky, opaque meshes (depth tested, back faces culled, lit and shadowed), world sprites and
// particles (blended, depth read but not written), the camera's blur if it has one, then the UI and
// the overlay in one batch each (sprites and glyphs share a shader; scroll-view clipping and radial
// fills are per-vertex data).
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

#if __has_include(<stb/stb_image_write.h>)
#include <stb/stb_image_write.h>
#else
#include <stb_image_write.h>
#endif

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/anim/BlendShapeMesh.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/render/Blur.h"
#include "engine/render/BlurRenderer.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlApi.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// The shadow map is looked up a little way out along the normal (uShadowNormalOffset metres, about
// a texel), which keeps lit surfaces from shadowing themselves where the light grazes them.
constexpr const char* kMeshVertex = R"(
uniform mat4 uViewProjection;
uniform vec4 uViewDepth;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
in vec3 aPosition;
in vec3 aNormal;
out vec3 vNormal;
out vec3 vShadow;
out float vDepth;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vec3 offset = normalize(vNormal) * uShadowNormalOffset;
  vShadow = (uLightViewProjection * vec4(world.xyz + offset, 1.0)).xyz * 0.5 + 0.5;
  vDepth = dot(uViewDepth, world);
  gl_Position = uViewProjection * world;
}
)";

// uShadow: the distance shadows reach (0: none) and one texel in shadow-map uv. Four filtered
// taps half a texel apart soften the edge over about three texels; past 90% of the distance the
// shadow fades out, so its end is never a line.
constexpr const char* kMeshFragment = R"(
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadow;
in vec3 vNormal;
in vec3 vShadow;
in float vDepth;
out vec4 fragColor;
float Lit() {
  if (uShadow.x <= 0.0 || vDepth > uShadow.x) return 1.0;
  if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
  float h = 0.5 * uShadow.y;
  float sum = texture(uShadowMap, vShadow + vec3(-h, -h, 0.0)) +
              texture(uShadowMap, vShadow + vec3(h, -h, 0.0)) +
              texture(uShadowMap, vShadow + vec3(-h, h, 0.0)) +
              texture(uShadowMap, vShadow + vec3(h, h, 0.0));
  float fade = clamp((vDepth - 0.9 * uShadow.x) / (0.1 * uShadow.x), 0.0, 1.0);
  return mix(sum * 0.25, 1.0, fade);
}
void main() {
  float lit = max(dot(normalize(vNormal), uToLight), 0.0);
  if (lit > 0.0) lit *= Lit();
  fragColor = vec4(uColor.rgb * (uAmbient + uLightColor * lit), 1.0);
}
)";

// Particles: the corner offset (already scaled by the particle's size) is added in view space,
// so every quad faces the camera.
constexpr const char* kParticleVertex = R"(
uniform mat4 uView;
uniform mat4 uProjection;
in vec3 aCenter;
in vec2 aCorner;
in vec2 aUv;
in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 p = uView * vec4(aCenter, 1.0);
  p.xy += aCorner;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * p;
}
)";

constexpr const char* kParticleFragment = R"(
uniform sampler2D uSprites;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uSprites, vUv) * vColor;
}
)";

// UI: aMode 0 = sprite, 1 = glyph (font coverage as alpha), 2 = sprite with a radial fill, whose
// aRadial holds the point in the disc (-1..1) and the start and sweep in degrees.
constexpr const char* kUiVertex = R"(
uniform vec2 uScreen;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec4 aClip;
in vec4 aRadial;
in float aMode;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec4 vRadial;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vClip = aClip;
  vRadial = aRadial;
  vMode = aMode;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
uniform sampler2D uSprites;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
in vec4 vClip;
in vec4 vRadial;
in float vMode;
out vec4 fragColor;
void main() {
  if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z ||
      gl_FragCoord.y > vClip.w) {
    discard;
  }
  vec4 sprite = texture(uSprites, vUv);
  float coverage = texture(uFont, vUv).r;
  if (vMode > 0.5 && vMode < 1.5) {
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
    return;
  }
  if (vMode > 1.5) {
    float angle = degrees(atan(vRadial.y, vRadial.x));
    float sweep = vRadial.w;
    float along = sweep >= 0.0 ? mod(angle - vRadial.z, 360.0) : mod(vRadial.z - angle, 360.0);
    if (along > abs(sweep)) discard;
  }
  fragColor = sprite * vColor;
}
)";

struct UiVertex {
  glm::vec2 position;  // screen pixels
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec4 clip;  // min x, min y, max x, max y in pixels
  glm::vec4 radial;
  float mode;
};

struct ParticleVertex {
  glm::vec3 center;
  glm::vec2 corner;
  glm::vec2 uv;
  glm::vec4 color;
};

struct Attribute {
  const char* name;
  int components;
  std::size_t offset;
};

// Attribute locations follow the order of `attributes`.
template <std::size_t N>
GLuint Link(const char* vertex, const char* fragment, const std::array<Attribute, N>& attributes,
            bool es, std::string& error) {
  std::array<const char*, N> names;
  for (std::size_t i = 0; i < N; ++i)
    names[i] = attributes[i].name;
  return BuildProgram(vertex, "", fragment, names, es, error);
}

template <std::size_t N>
void SetAttributes(const std::array<Attribute, N>& attributes, std::size_t stride) {
  for (std::size_t i = 0; i < N; ++i) {
    gl::EnableVertexAttribArray(static_cast<GLuint>(i));
    gl::VertexAttribPointer(static_cast<GLuint>(i), attributes[i].components, GL_FLOAT, GL_FALSE,
                            static_cast<GLsizei>(stride),
                            reinterpret_cast<const void*>(attributes[i].offset));
  }
}

const std::array<Attribute, 2> kMeshAttributes = {{
    {"aPosition", 3, offsetof(MeshVertex, position)},
    {"aNormal", 3, offsetof(MeshVertex, normal)},
}};
const std::array<Attribute, 4> kParticleAttributes = {{
    {"aCenter", 3, offsetof(ParticleVertex, center)},
    {"aCorner", 2, offsetof(ParticleVertex, corner)},
    {"aUv", 2, offsetof(ParticleVertex, uv)},
    {"aColor", 4, offsetof(ParticleVertex, color)},
}};
const std::array<Attribute, 6> kUiAttributes = {{
    {"aPosition", 2, offsetof(UiVertex, position)},
    {"aUv", 2, offsetof(UiVertex, uv)},
    {"aColor", 4, offsetof(UiVertex, color)},
    {"aClip", 4, offsetof(UiVertex, clip)},
    {"aRadial", 4, offsetof(UiVertex, radial)},
    {"aMode", 1, offsetof(UiVertex, mode)},
}};

GLuint MakeTexture(GLenum internalFormat, GLenum format, int width, int height,
                   const std::uint8_t* pixels) {
  GLuint texture = 0;
  gl::GenTextures(1, &texture);
  gl::BindTexture(GL_TEXTURE_2D, texture);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

glm::vec4 ToVec(const Color& c, float alpha = 1.f) {
  return {c.r, c.g, c.b, c.a * alpha};
}

// What the frame is seen through: the main camera, or until the scene has one, a fixed view from
// behind and above the origin.
struct View {
  glm::mat4 view;
  glm::mat4 projection;
  LayerMask cullingMask;
};

View CurrentView(glm::ivec2 size) {
  if (const Camera* camera = Camera::Main()) {
    return {camera->ViewMatrix(), camera->ProjectionMatrix(), camera->cullingMask};
  }
  const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
  return {glm::lookAtLH(glm::vec3{0.f, 6.f, -8.f}, glm::vec3{0.f}, glm::vec3{0.f, 1.f, 0.f}),
          glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.3f, 1000.f), ~LayerMask{0}};
}

bool Visible(const Component& c, LayerMask mask) {
  return c.Enabled() && (mask & (LayerMask{1} << (c.Object().Layer() & 31))) != 0;
}

constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};
constexpr float kModeSprite = 0.f, kModeGlyph = 1.f, kModeRadial = 2.f;

}  // namespace

// One mesh of the frame, drawn into the shadow map and then lit.
struct MeshDraw {
  glm::mat4 model;
  glm::vec4 color;
  GLuint vao;
  GLsizei indexCount;
};

struct Renderer::State {
  bool es = false;
  GLuint meshProgram = 0, particleProgram = 0, uiProgram = 0;
  GLint meshViewProjection = -1, meshViewDepth = -1, meshModel = -1, meshNormalMatrix = -1,
        meshColor = -1, meshToLight = -1, meshLightColor = -1, meshAmbient = -1,
        meshLightViewProjection = -1, meshShadowNormalOffset = -1, meshShadowMap = -1,
        meshShadow = -1;
  GLint particleView = -1, particleProjection = -1, particleSprites = -1;
  GLint uiScreen = -1, uiSprites = -1, uiFont = -1;

  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
  };
  std::array<GpuMesh, 5> meshes{};
  // Vertex buffers of the blend-shape meshes, refilled every frame: the frame's n-th drawn one
  // uses the n-th, which keeps its vertex array and memory for the next frame.
  struct DynamicMesh {
    GLuint vao = 0, vbo = 0;
    std::size_t capacity = 0;  // vertices
  };
  std::vector<DynamicMesh> dynamicMeshes;
  GLuint particleVao = 0, particleVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint spriteTexture = 0, fontTexture = 0;

  SpriteSheet sprites;
  std::unique_ptr<FontAtlas> font;
  // Made by the first frame that needs them (Make*); null when that failed, and then not tried
  // again: frames stay sharp, or have no shadows, or no particles.
  std::unique_ptr<BlurRenderer> blur;
  std::unique_ptr<ShadowMap> shadow;
  bool blurTried = false, shadowTried = false, particleTried = false;

  // Per-frame lists, kept between frames.
  UiDrawList uiList;
  std::vector<MeshRenderer*> meshRenderers;
  std::vector<BlendShapeMesh*> blendMeshes;
  std::vector<MeshDraw> meshDraws;
  std::vector<WorldSprite*> worldSprites;
  std::vector<ParticleEffect*> effects;
  std::vector<Blur*> blurs;
  std::vector<ParticleVertex> particleVertices;
  std::vector<UiVertex> uiVertices;

  ~State() {
    blur.reset();
    shadow.reset();
    for (GpuMesh& m : meshes) {
      gl::DeleteVertexArrays(1, &m.vao);
      gl::DeleteBuffers(1, &m.vbo);
      gl::DeleteBuffers(1, &m.ebo);
    }
    for (DynamicMesh& m : dynamicMeshes) {
      gl::DeleteVertexArrays(1, &m.vao);
      gl::DeleteBuffers(1, &m.vbo);
    }
    gl::DeleteVertexArrays(1, &particleVao);
    gl::DeleteBuffers(1, &particleVbo);
    gl::DeleteVertexArrays(1, &uiVao);
    gl::DeleteBuffers(1, &uiVbo);
    gl::DeleteTextures(1, &spriteTexture);
    gl::DeleteTextures(1, &fontTexture);
    gl::DeleteProgram(meshProgram);
    gl::DeleteProgram(particleProgram);
    gl::DeleteProgram(uiProgram);
  }

  // A quad given by its four corners (bottom left, bottom right, top right, top left) and the uv
  // at the bottom-left and top-right corners.
  void AddQuad(const std::array<glm::vec2, 4>& p, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
               glm::vec4 clip, float mode, glm::vec2 radialStartSweep = {}) {
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    const glm::vec2 disc[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
      uiVertices.push_back({p[i],
                            uvs[i],
                            color,
                            clip,
                            {disc[i].x, disc[i].y, radialStartSweep.x, radialStartSweep.y},
                            mode});
    }
  }

  // One line of text with its baseline starting at `origin`, through `map` (screen placement,
  // rotation included).
  template <class Map>
  void AddText(std::string_view text, float em, glm::vec2 origin, glm::vec4 color, glm::vec4 clip,
               Map&& map) {
    if (!font || em <= 0.f) return;
    font->Layout(text, em, [&](const GlyphQuad& q) {
      const glm::vec2 a = origin + q.min, b = origin + q.max;
      AddQuad({map(a), map({b.x, a.y}), map(b), map({a.x, b.y})}, q.uvMin, q.uvMax, color, clip,
              kModeGlyph);
    });
  }

  bool MakeBlur();
  bool MakeShadowMap();
  bool MakeParticleProgram();
  // Puts the sprites and glyphs met since the last upload into their textures (texture unit 0
  // is left holding the sprite sheet).
  void UploadNew();
  void CollectUi(const LoadedScenes& scenes, glm::ivec2 size);
  void CollectOverlay(std::span<const GuiDrawItem> items);
  void DrawUi(glm::ivec2 size);
  void CollectMeshes(const LoadedScenes& scenes, const View& view);
  bool AddBlendMesh(const BlendShapeMesh& mesh, std::size_t slot);
  void DrawShadowMap(const ShadowMap::Frame& frame);
  void DrawMeshes(const View& view, const SceneLighting& lighting, float shadowDistance,
                  const ShadowMap::Frame& shadowFrame);
  void DrawSprites(const LoadedScenes& scenes, const View& view);
};

std::unique_ptr<Renderer> Renderer::Create() {
  if (!gl::GetError || !gl::CreateShader) {
    Log::Error("Renderer: no GL context was made current (nothing is drawn)");
    return nullptr;
  }
  auto s = std::make_unique<State>();
  s->es = gl::IsEs();
  std::string error;
  // The programs every frame may use; the particles', the blur's and the shadow map's are made
  // by the first frame that needs them.
  s->meshProgram = Link(kMeshVertex, kMeshFragment, kMeshAttributes, s->es, error);
  if (s->meshProgram) s->uiProgram = Link(kUiVertex, kUiFragment, kUiAttributes, s->es, error);
  if (!s->uiProgram) {
    Log::Error("Renderer: a shader failed: " + error);
    return nullptr;
  }
  const auto uniform = [](GLuint program, const char* name) {
    return gl::GetUniformLocation(program, name);
  };
  s->meshViewProjection = uniform(s->meshProgram, "uViewProjection");
  s->meshModel = uniform(s->meshProgram, "uModel");
  s->meshNormalMatrix = uniform(s->meshProgram, "uNormalMatrix");
  s->meshColor = uniform(s->meshProgram, "uColor");
  s->meshToLight = uniform(s->meshProgram, "uToLight");
  s->meshLightColor = uniform(s->meshProgram, "uLightColor");
  s->meshAmbient = uniform(s->meshProgram, "uAmbient");
  s->meshViewDepth = uniform(s->meshProgram, "uViewDepth");
  s->meshLightViewProjection = uniform(s->meshProgram, "uLightViewProjection");
  s->meshShadowNormalOffset = uniform(s->meshProgram, "uShadowNormalOffset");
  s->meshShadowMap = uniform(s->meshProgram, "uShadowMap");
  s->meshShadow = uniform(s->meshProgram, "uShadow");
  s->uiScreen = uniform(s->uiProgram, "uScreen");
  s->uiSprites = uniform(s->uiProgram, "uSprites");
  s->uiFont = uniform(s->uiProgram, "uFont");

  for (std::size_t i = 0; i < s->meshes.size(); ++i) {
    const PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveShape>(i));
    State::GpuMesh& g = s->meshes[i];
    gl::GenVertexArrays(1, &g.vao);
    gl::BindVertexArray(g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &g.ebo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    SetAttributes(kMeshAttributes, sizeof(MeshVertex));
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  }
  gl::GenVertexArrays(1, &s->particleVao);
  gl::BindVertexArray(s->particleVao);
  gl::GenBuffers(1, &s->particleVbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, s->particleVbo);
  SetAttributes(kParticleAttributes, sizeof(ParticleVertex));
  gl::GenVertexArrays(1, &s->uiVao);
  gl::BindVertexArray(s->uiVao);
  gl::GenBuffers(1, &s->uiVbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, s->uiVbo);
  SetAttributes(kUiAttributes, sizeof(UiVertex));
  gl::BindVertexArray(0);

  // Both textures start empty: sprites and glyphs go in as frames first use them (UploadNew),
  // and nothing reads a texel that has not been put in.
  s->spriteTexture =
      MakeTexture(GL_RGBA8, GL_RGBA, SpriteSheet::kSide, SpriteSheet::kSide, nullptr);
  s->font = FontAtlas::Load(Font::Default().Path());
  // Without a font labels are skipped, but the sampler still needs a texture behind it.
  const std::uint8_t blank = 0;
  s->fontTexture = s->font ? MakeTexture(GL_R8, GL_RED, FontAtlas::kSide, FontAtlas::kSide, nullptr)
                           : MakeTexture(GL_R8, GL_RED, 1, 1, &blank);
  if (const GLenum e = gl::GetError(); e != GL_NO_ERROR) {
    Log::Error("Renderer: GL error " + std::to_string(e) + " while setting up (nothing is drawn)");
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(std::move(s)));
}

Renderer::Renderer(std::unique_ptr<State> state) : m_State(std::move(state)) {}
Renderer::~Renderer() = default;

void Renderer::RenderScene(const LoadedScenes& scenes, glm::ivec2 size) {
  State& s = *m_State;
  const RenderSettings* settings = RenderSettings::ForFrame(scenes);
  const SceneLighting lighting = settings ? settings->lighting : SceneLighting{};
  const View view = CurrentView(size);
  s.CollectMeshes(scenes, view);
  const bool shadows = QualitySettings::ShadowDistance() > 0.f;
  if (shadows && !s.meshDraws.empty()) s.MakeShadowMap();
  const float shadowDistance = shadows && s.shadow ? QualitySettings::ShadowDistance() : 0.f;
  ShadowMap::Frame shadowFrame;
  if (shadowDistance > 0.f) {
    shadowFrame =
        ShadowMap::Fit(view.view, view.projection, lighting.lightDirection, shadowDistance);
    s.DrawShadowMap(shadowFrame);
  }

  const Color& sky = lighting.skyColor;
  // A blur takes the 3D part into its own target and draws it back, blurred, before the UI.
  const Blur* blur = Blur::ForFrame(scenes, s.blurs);
  if (blur && !s.MakeBlur()) blur = nullptr;
  const bool blurred = blur && s.blur->BeginScene(*blur, size);
  gl::Viewport(0, 0, size.x, size.y);
  gl::DepthMask(GL_TRUE);
  // Premultiplied, like everything blended over it (see ReadPixels).
  gl::ClearColor(sky.r * sky.a, sky.g * sky.a, sky.b * sky.a, sky.a);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  s.DrawMeshes(view, lighting, shadowDistance, shadowFrame);
  s.DrawSprites(scenes, view);
  if (blurred) s.blur->EndScene(*blur);
  s.uiVertices.clear();
  s.CollectUi(scenes, size);
  s.DrawUi(size);
}

void Renderer::RenderOverlay(std::span<const GuiDrawItem> items, glm::ivec2 size) {
  State& s = *m_State;
  s.uiVertices.clear();
  s.CollectOverlay(items);
  s.DrawUi(size);
}

void Renderer::Render(const LoadedScenes& scenes, glm::ivec2 size,
                      std::span<const GuiDrawItem> overlay) {
  RenderScene(scenes, size);
  if (!overlay.empty()) RenderOverlay(overlay, size);
}

void Renderer::DrawAhead(std::int64_t budgetUs) {
  const auto start = std::chrono::steady_clock::now();
  while (m_State->sprites.DrawNext()) {
    // Counted in microseconds: a budget as large as the type holds overflows in nanoseconds.
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    if (spent.count() >= budgetUs) break;
  }
}

void Renderer::State::CollectMeshes(const LoadedScenes& scenes, const View& view) {
  meshDraws.clear();
  meshRenderers.clear();
  scenes.FindAll(meshRenderers);
  for (const MeshRenderer* m : meshRenderers) {
    if (!Visible(*m, view.cullingMask)) continue;
    const GpuMesh& g = meshes[static_cast<std::size_t>(m->shape)];
    meshDraws.push_back(
        {m->GetTransform().WorldMatrix(), ToVec(m->material.color), g.vao, g.indexCount});
  }
  blendMeshes.clear();
  scenes.FindAll(blendMeshes);
  std::size_t slot = 0;
  for (const BlendShapeMesh* m : blendMeshes) {
    if (!m->HasBaseMesh() || !Visible(*m, view.cullingMask)) continue;
    if (AddBlendMesh(*m, slot)) ++slot;
  }
  gl::BindVertexArray(0);
}

// Uploads the mesh's deformed vertices into dynamic buffer `slot` (made or grown on first need)
// and adds its draw; false when there is nothing to draw.
bool Renderer::State::AddBlendMesh(const BlendShapeMesh& mesh, std::size_t slot) {
  const std::vector<MeshVertex>& vertices = mesh.DeformedVertices();
  if (vertices.empty()) return false;
  if (slot == dynamicMeshes.size()) {
    DynamicMesh made;
    gl::GenVertexArrays(1, &made.vao);
    gl::BindVertexArray(made.vao);
    gl::GenBuffers(1, &made.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, made.vbo);
    SetAttributes(kMeshAttributes, sizeof(MeshVertex));
    dynamicMeshes.push_back(made);
  }
  DynamicMesh& d = dynamicMeshes[slot];
  const GpuMesh& base = meshes[static_cast<std::size_t>(mesh.BaseShape())];
  gl::BindVertexArray(d.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, d.vbo);
  const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex));
  if (vertices.size() > d.capacity) {
    gl::BufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_DYNAMIC_DRAW);
    d.capacity = vertices.size();
  } else {
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  }
  // The triangles are the base primitive's; the index buffer binding belongs to the vertex array.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, base.ebo);
  meshDraws.push_back(
      {mesh.GetTransform().WorldMatrix(), ToVec(mesh.material.color), d.vao, base.indexCount});
  return true;
}

bool Renderer::State::MakeBlur() {
  if (!blurTried) blur = BlurRenderer::Create(es);
  blurTried = true;
  return blur != nullptr;
}

bool Renderer::State::MakeShadowMap() {
  if (!shadowTried) shadow = ShadowMap::Create(es);
  shadowTried = true;
  return shadow != nullptr;
}

bool Renderer::State::MakeParticleProgram() {
  if (particleTried) return particleProgram != 0;
  particleTried = true;
  std::string error;
  particleProgram = Link(kParticleVertex, kParticleFragment, kParticleAttributes, es, error);
  if (!particleProgram) {
    Log::Error("Renderer: the particle shader failed (particles are not drawn): " + error);
    return false;
  }
  particleView = gl::GetUniformLocation(particleProgram, "uView");
  particleProjection = gl::GetUniformLocation(particleProgram, "uProjection");
  particleSprites = gl::GetUniformLocation(particleProgram, "uSprites");
  return true;
}

void Renderer::State::UploadNew() {
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font && font->ChangedRows().count > 0) {
    const FontAtlas::Rows rows = font->ChangedRows();
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, fontTexture);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, FontAtlas::kSide, rows.count, GL_RED,
                      GL_UNSIGNED_BYTE,
                      font->Pixels() + static_cast<std::size_t>(rows.first) * FontAtlas::kSide);
    font->TakeChangedRows();
  }
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, spriteTexture);
  for (const SpriteSheet::Picture& p : sprites.Drawn()) {
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, p.low.x, p.low.y, p.size.x, p.size.y, GL_RGBA,
                      GL_UNSIGNED_BYTE, p.rgba.data());
  }
  sprites.TakeDrawn();
}

void Renderer::State::DrawShadowMap(const ShadowMap::Frame& frame) {
  shadow->Begin(frame);
  for (const MeshDraw& d : meshDraws)
    shadow->Draw(d.model, d.vao, d.indexCount);
  shadow->End();
}

void Renderer::State::DrawMeshes(const View& view, const SceneLighting& lighting,
                                 float shadowDistance, const ShadowMap::Frame& shadowFrame) {
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::Disable(GL_BLEND);
  gl::UseProgram(meshProgram);
  const glm::mat4 viewProjection = view.projection * view.view;
  gl::UniformMatrix4fv(meshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The view matrix's third row: a world point's depth along the view axis.
  const glm::vec4 viewDepth{view.view[0][2], view.view[1][2], view.view[2][2], view.view[3][2]};
  gl::Uniform4fv(meshViewDepth, 1, glm::value_ptr(viewDepth));
  const glm::vec3 toLight = -glm::normalize(lighting.lightDirection);
  gl::Uniform3fv(meshToLight, 1, glm::value_ptr(toLight));
  const glm::vec3 light{lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b};
  const glm::vec3 ambient{lighting.ambientColor.r, lighting.ambientColor.g,
                          lighting.ambientColor.b};
  gl::Uniform3fv(meshLightColor, 1, glm::value_ptr(light));
  gl::Uniform3fv(meshAmbient, 1, glm::value_ptr(ambient));
  gl::UniformMatrix4fv(meshLightViewProjection, 1, GL_FALSE,
                       glm::value_ptr(shadowFrame.lightViewProjection));
  gl::Uniform1f(meshShadowNormalOffset, 1.5f * shadowFrame.texelMetres);
  const GLfloat shadowParameters[2] = {shadowDistance, 1.f / ShadowMap::kSide};
  gl::Uniform2fv(meshShadow, 1, shadowParameters);
  // Unit 1 always holds a depth texture with comparison on when there is one, so the shadow
  // sampler never reads another kind.
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, shadow ? shadow->DepthTexture() : 0);
  gl::Uniform1i(meshShadowMap, 1);
  gl::ActiveTexture(GL_TEXTURE0);
  for (const MeshDraw& d : meshDraws) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
    // A mirrored object (an odd number of negative scales) turns its winding inside out; see
    // PrimitiveMesh: outward faces are clockwise in our left-handed world.
    gl::FrontFace(glm::determinant(glm::mat3(d.model)) < 0.f ? GL_CCW : GL_CW);
    gl::UniformMatrix4fv(meshModel, 1, GL_FALSE, glm::value_ptr(d.model));
    gl::UniformMatrix3fv(meshNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    gl::Uniform4fv(meshColor, 1, glm::value_ptr(d.color));
    gl::BindVertexArray(d.vao);
    gl::DrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
  gl::BindVertexArray(0);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, 0);
  gl::ActiveTexture(GL_TEXTURE0);
}

void Renderer::State::DrawSprites(const LoadedScenes& scenes, const View& view) {
  particleVertices.clear();
  const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // World sprites are quads placed in the world already: their corner offsets are zero.
  worldSprites.clear();
  scenes.FindAll(worldSprites);
  const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
  for (const WorldSprite* sprite : worldSprites) {
    if (!Visible(*sprite, view.cullingMask)) continue;
    const SpriteSheet::Cell& cell = sprites.Use(sprite->sprite);
    const std::array<glm::vec3, 4> quad = sprite->WorldCorners(eye);
    const glm::vec4 color = ToVec(sprite->color);
    for (int i : {0, 1, 2, 0, 2, 3})
      particleVertices.push_back({quad[i], glm::vec2{0.f}, cell.ToSheet(corners[i] + 0.5f), color});
  }
  effects.clear();
  scenes.FindAll(effects);
  for (const ParticleEffect* effect : effects) {
    if (!Visible(*effect, view.cullingMask) || effect->Particles().empty()) continue;
    const SpriteSheet::Cell& cell = sprites.Use("circle");
    for (const Particle& p : effect->Particles()) {
      const glm::vec4 color = ToVec(p.color);
      for (int i : {0, 1, 2, 0, 2, 3}) {
        particleVertices.push_back(
            {p.position, corners[i] * p.size, cell.ToSheet(corners[i] + 0.5f), color});
      }
    }
  }
  if (particleVertices.empty() || !MakeParticleProgram()) return;
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  UploadNew();
  gl::UseProgram(particleProgram);
  gl::UniformMatrix4fv(particleView, 1, GL_FALSE, glm::value_ptr(view.view));
  gl::UniformMatrix4fv(particleProjection, 1, GL_FALSE, glm::value_ptr(view.projection));
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, spriteTexture);
  gl::Uniform1i(particleSprites, 0);
  gl::BindVertexArray(particleVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, particleVbo);
  gl::BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particleVertices.size() * sizeof(ParticleVertex)),
                 particleVertices.data(), GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices.size()));
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
}

void Renderer::State::CollectUi(const LoadedScenes& scenes, glm::ivec2 size) {
  uiList.Collect(scenes, size);
  for (const UiDrawItem& item : uiList.Items()) {
    const glm::vec4 clip = item.clipped
                               ? glm::vec4{item.clip.x, item.clip.y, item.clip.x + item.clip.width,
                                           item.clip.y + item.clip.height}
                               : kNoClip;
    // Unrotated screen points to rotated ones: bilinear over the element's turned corners (exact
    // for a turned rectangle, which is a parallelogram).
    const Rect& r = item.rect;
    const auto& c = item.corners;
    const auto map = [&](glm::vec2 p) {
      if (r.width == 0.f || r.height == 0.f) return p;
      const glm::vec2 t = (p - r.Min()) / glm::vec2{r.width, r.height};
      const glm::vec2 bottom = c[0] + (c[1] - c[0]) * t.x;
      const glm::vec2 top = c[3] + (c[2] - c[3]) * t.x;
      return bottom + (top - bottom) * t.y;
    };
    const glm::vec4 color = ToVec(item.color, item.alpha);
    if (item.kind == UiDrawItem::Kind::Image) {
      const ImageVisiblePart& v = item.visible;
      if (v.rect.width <= 0.f || v.rect.height <= 0.f) continue;
      const SpriteSheet::Cell& cell = sprites.Use(item.image->sprite);
      const std::array<glm::vec2, 4> quad = {map(v.rect.Min()), map({v.rect.Max().x, v.rect.y}),
                                             map(v.rect.Max()), map({v.rect.x, v.rect.Max().y})};
      if (v.radial) {
        if (v.sweepDegrees == 0.f) continue;
        const bool full = std::abs(v.sweepDegrees) >= 360.f;
        AddQuad(quad, cell.uvMin, cell.uvMax, color, clip, full ? kModeSprite : kModeRadial,
                {v.startDegrees, v.sweepDegrees});
      } else {
        AddQuad(quad, cell.ToSheet(v.uv.Min()), cell.ToSheet(v.uv.Max()), color, clip, kModeSprite);
      }
    } else if (font) {
      const Rect& t = item.textRect;
      const float em = t.height / font->LineHeightPerEm();
      AddText(item.label->text, em, {t.x, t.y + t.height - font->AscentPerEm() * em}, color, clip,
              map);
    }
  }
}

void Renderer::State::CollectOverlay(std::span<const GuiDrawItem> items) {
  const SpriteSheet::Cell& white = sprites.Use("");
  const auto same = [](glm::vec2 p) { return p; };
  for (const GuiDrawItem& item : items) {
    const GuiRect& r = item.rect;
    const float em = item.style.fontSize;
    if (item.kind == GuiDrawItem::Kind::Button) {
      Color back = item.style.background;
      if (item.pressed) back = Lerp(back, Color::White().WithAlpha(back.a), 0.3f);
      AddQuad({glm::vec2{r.x, r.y},
               {r.x + r.width, r.y},
               {r.x + r.width, r.y + r.height},
               {r.x, r.y + r.height}},
              white.uvMin, white.uvMax, ToVec(back), kNoClip, kModeSprite);
    }
    if (!font || item.text.empty()) continue;
    // Buttons centre their text; labels start at the left edge. Both centre vertically.
    const float width = item.kind == GuiDrawItem::Kind::Button
                            ? font->Layout(item.text, em, [](const GlyphQuad&) {})
                            : 0.f;
    const float lineTop = r.y + r.height * 0.5f + font->LineHeightPerEm() * em * 0.5f;
    const float x = item.kind == GuiDrawItem::Kind::Button ? r.x + (r.width - width) * 0.5f : r.x;
    // A button's text stays inside it: a narrow screen must not run labels into each other.
    const glm::vec4 clip = item.kind == GuiDrawItem::Kind::Button
                               ? glm::vec4{r.x, r.y, r.x + r.width, r.y + r.height}
                               : kNoClip;
    AddText(item.text, em, {x, lineTop - font->AscentPerEm() * em}, ToVec(item.style.text), clip,
            same);
  }
}

void Renderer::State::DrawUi(glm::ivec2 size) {
  if (uiVertices.empty()) return;
  gl::Viewport(0, 0, size.x, size.y);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  // Straight-alpha colour; the destination alpha gathers coverage so a transparent sky stays
  // correct in captures.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  UploadNew();
  gl::UseProgram(uiProgram);
  const GLfloat screen[2] = {static_cast<float>(size.x), static_cast<float>(size.y)};
  gl::Uniform2fv(uiScreen, 1, screen);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, spriteTexture);
  gl::Uniform1i(uiSprites, 0);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, fontTexture);
  gl::Uniform1i(uiFont, 1);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(uiVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                 uiVertices.data(), GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices.size()));
  gl::BindVertexArray(0);
  gl::Enable(GL_DEPTH_TEST);
}

void Renderer::ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& out) {
  out.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  // Blending leaves colour premultiplied by the gathered alpha; a PNG wants it straight. Opaque
  // pixels (every pixel over an opaque sky) are unchanged.
  for (std::size_t i = 0; i < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    if (a == 0 || a == 255) continue;
    for (int k = 0; k < 3; ++k)
      out[i + k] = static_cast<std::uint8_t>(std::min(255u, (out[i + k] * 255u + a / 2) / a));
  }
}

bool Renderer::CapturePng(const std::filesystem::path& file, glm::ivec2 size) {
  std::vector<std::uint8_t> pixels;
  ReadPixels(size, pixels);
  stbi_flip_vertically_on_write(1);
  const int ok =
      stbi_write_png(file.string().c_str(), size.x, size.y, 4, pixels.data(), size.x * 4);
  if (!ok) {
    Log::Error("Could not write the screenshot " + file.string());
    return false;
  }
  return true;
}

}  // namespace engine
