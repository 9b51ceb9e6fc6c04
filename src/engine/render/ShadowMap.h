// The directional light's shadow map: the scene's depth as the light sees it, over a square that
// covers the camera's view out to the scene's shadow distance. Meshes are drawn into it first;
// the lit pass then compares each pixel's depth from the light with it.
//
// Needs the renderer's GL context from Create() to destruction. Its target is made once; frames
// allocate nothing.
#pragma once

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class ShadowMap {
 public:
  static constexpr int kSide = 2048;  // depth texels, square

  // What the lit pass needs to read the map for one frame.
  struct Frame {
    glm::mat4 lightViewProjection{1.f};  // world to the light's clip space
    float texelMetres = 0.f;             // the width of one texel on the ground
  };

  // The light's view and projection for a camera (`view`, `projection` as Camera gives them)
  // whose view is covered out to `distance` metres: an ortho box around the bounding sphere of
  // that part of the view, its centre moved only in whole texels so that shadows stand still
  // while the camera moves, and reaching back towards the light for casters behind the view.
  // `lightDirection` is the way the light travels (need not be unit length).
  static Frame Fit(const glm::mat4& view, const glm::mat4& projection, glm::vec3 lightDirection,
                   float distance);

  // Null, with one warning, when the depth target or its shader cannot be made (frames are then
  // drawn without shadows).
  static std::unique_ptr<ShadowMap> Create(bool es);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds the map cleared, with its viewport and depth program, remembering the framebuffer bound
  // until now.
  void Begin(const Frame& frame);
  // One mesh into the map: its model matrix and vertex array, drawn as 16-bit indexed triangles.
  void Draw(const glm::mat4& model, unsigned vao, int indexCount);
  // Rebinds the framebuffer bound before Begin (its viewport is the caller's to set).
  void End();

  // The depth texture, set up for comparison sampling (sampler2DShadow, linear: 2 x 2 filtered).
  unsigned DepthTexture() const { return m_Depth; }

 private:
  ShadowMap() = default;

  unsigned m_Program = 0;
  int m_LightViewProjection = -1, m_Model = -1;
  unsigned m_Framebuffer = 0;
  unsigned m_Depth = 0;
  int m_Previous = 0;  // the framebuffer bound before Begin
};

}  // namespace engine
