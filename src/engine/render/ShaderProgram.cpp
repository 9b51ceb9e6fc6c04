/*
 * Turns GLSL text into a linked program: each stage is compiled, then both are linked, and the
 * first step to fail deletes what was made and returns 0.
 */
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

GLuint Compile(GLenum type, const char* prefix, const char* body, bool es, std::string& error) {
  const char* header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  // GLSL wants #version ahead of any other code, so the prefix's constants follow the header.
  const char* sources[] = {header, prefix, body};
  const GLuint shader = gl::CreateShader(type);
  gl::ShaderSource(shader, 3, sources, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildProgram(const char* vertex, const char* fragmentPrefix, const char* fragment,
                    std::span<const char* const> attributes, bool es, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, "", vertex, es, error);
  // Skipped after a vertex failure, so `error` keeps that log.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentPrefix, fragment, es, error) : 0;
  if (!fs) {
    if (vs) gl::DeleteShader(vs);
    return 0;
  }
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    // Locations take effect only at the next link, so they are bound before it; the first name
    // gets 0.
    gl::BindAttribLocation(program, static_cast<GLuint>(i), attributes[i]);
  }
  gl::LinkProgram(program);
  // Still attached, the shaders are only marked here and go with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = log;
    gl::DeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine
