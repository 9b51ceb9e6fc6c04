// The shadow map's fit to the view and its depth pass. Casters are drawn with their front faces
// culled: the depth stored is that of the far side of each closed mesh, so lit surfaces never
// shadow themselves, and the ground plane (one-sided, facing the light) casts nothing.
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

constexpr const char* kDepthVertex = R"(
uniform mat4 uLightViewProjection;
uniform mat4 uModel;
in vec3 aPosition;
void main() {
  gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

// How far behind the covered sphere, towards the light, casters still reach it: in radii.
constexpr float kCasterReachRadii = 2.f;

}  // namespace

ShadowMap::Frame ShadowMap::Fit(const glm::mat4& view, const glm::mat4& projection,
                                glm::vec3 lightDirection, float distance) {
  // The eight corners of the view from the near plane out to `distance` along the view axis.
  const glm::mat4 toView = glm::inverse(projection);
  const glm::mat4 toWorld = glm::inverse(view);
  std::array<glm::vec3, 8> corners;
  glm::vec3 centre{0.f};
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? 1.f : -1.f, y = (i & 2) ? 1.f : -1.f;
    glm::vec4 nearPoint = toView * glm::vec4(x, y, -1.f, 1.f);
    glm::vec4 farPoint = toView * glm::vec4(x, y, 1.f, 1.f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    // View depth is linear along the edge, so the point at `distance` is a plain mix.
    const float t = std::clamp((distance - nearPoint.z) / (farPoint.z - nearPoint.z), 0.f, 1.f);
    const glm::vec4 reach = nearPoint + (farPoint - nearPoint) * t;
    corners[i] = glm::vec3(toWorld * glm::vec4(glm::vec3(nearPoint), 1.f));
    corners[i + 4] = glm::vec3(toWorld * glm::vec4(glm::vec3(reach), 1.f));
  }
  for (const glm::vec3& c : corners)
    centre += c / 8.f;
  float radius = 0.f;
  for (const glm::vec3& c : corners)
    radius = std::max(radius, glm::length(c - centre));
  // Rounded up, so that float noise as the camera moves never changes the texel size.
  radius = std::max(std::ceil(radius * 16.f) / 16.f, 1.f / 16.f);

  const float length = glm::length(lightDirection);
  const glm::vec3 forward = length > 1e-6f ? lightDirection / length : glm::vec3{0.f, -1.f, 0.f};
  const glm::vec3 up =
      std::abs(forward.y) > 0.99f ? glm::vec3{0.f, 0.f, 1.f} : glm::vec3{0.f, 1.f, 0.f};
  // The light's axes at the world origin; the box is placed in them, so that snapping its centre
  // to whole texels keeps every texel over the same patch of ground.
  const glm::mat4 lightView = glm::lookAtLH(glm::vec3{0.f}, forward, up);
  glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.f));
  const float texel = 2.f * radius / static_cast<float>(kSide);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const glm::mat4 lightProjection =
      glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                      c.z - radius * (1.f + kCasterReachRadii), c.z + radius);
  return {lightProjection * lightView, texel};
}

std::unique_ptr<ShadowMap> ShadowMap::Create(bool es) {
  std::unique_ptr<ShadowMap> m(new ShadowMap());
  std::string error;
  const char* const attributes[] = {"aPosition"};
  m->m_Program = BuildProgram(kDepthVertex, "", kDepthFragment, attributes, es, error);
  if (!m->m_Program) {
    Log::Warning("Shadows: the depth shader failed (drawn without shadows): " + error);
    return nullptr;
  }
  m->m_LightViewProjection = gl::GetUniformLocation(m->m_Program, "uLightViewProjection");
  m->m_Model = gl::GetUniformLocation(m->m_Program, "uModel");

  gl::GenTextures(1, &m->m_Depth);
  gl::BindTexture(GL_TEXTURE_2D, m->m_Depth);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSide, kSide, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::BindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  gl::GenFramebuffers(1, &m->m_Framebuffer);
  gl::BindFramebuffer(GL_FRAMEBUFFER, m->m_Framebuffer);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m->m_Depth, 0);
  const GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (const GLenum e = gl::GetError(); !complete || e != GL_NO_ERROR) {
    Log::Warning("Shadows: the depth target could not be made (drawn without shadows), GL error " +
                 std::to_string(e));
    return nullptr;
  }
  return m;
}

ShadowMap::~ShadowMap() {
  gl::DeleteFramebuffers(1, &m_Framebuffer);
  gl::DeleteTextures(1, &m_Depth);
  gl::DeleteProgram(m_Program);
}

void ShadowMap::Begin(const Frame& frame) {
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_Previous);
  gl::BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
  gl::Viewport(0, 0, kSide, kSide);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Disable(GL_BLEND);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // A little more depth on steep faces, where one texel spans the most depth.
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.f, 2.f);
  gl::UseProgram(m_Program);
  gl::UniformMatrix4fv(m_LightViewProjection, 1, GL_FALSE,
                       glm::value_ptr(frame.lightViewProjection));
}

void ShadowMap::Draw(const glm::mat4& model, unsigned vao, int indexCount) {
  // See PrimitiveMesh: outward faces are clockwise, and a mirrored object turns them round.
  gl::FrontFace(glm::determinant(glm::mat3(model)) < 0.f ? GL_CCW : GL_CW);
  gl::UniformMatrix4fv(m_Model, 1, GL_FALSE, glm::value_ptr(model));
  gl::BindVertexArray(vao);
  gl::DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void ShadowMap::End() {
  gl::BindVertexArray(0);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::CullFace(GL_BACK);
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_Previous));
}

}  // namespace engine
