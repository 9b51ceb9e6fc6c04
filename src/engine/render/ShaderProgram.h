// Building the renderer's shader programs: the same sources run on OpenGL 3.3 core and on
// OpenGL ES 3.0, with the version header chosen here.
#pragma once

#include <span>
#include <string>

#include "engine/render/GlApi.h"

namespace engine {

// Compiles and links a program from a vertex and a fragment shader; the fragment shader may be
// preceded by `fragmentPrefix` (constants that make variants of one source). Attribute locations
// follow the order of `attributes`. 0, with the compiler's or linker's log in `error`, on failure.
GLuint BuildProgram(const char* vertex, const char* fragmentPrefix, const char* fragment,
                    std::span<const char* const> attributes, bool es, std::string& error);

}  // namespace engine
