#pragma once

#include <string>

#include <glm/glm.hpp>
#include "platform/gl/GL.h"

// GlProgram: one linked vertex + fragment shader pair. The sources are written once for both
// OpenGL 3.3 core and OpenGL ES 3.0; Build puts the right #version line (and ES precisions) on top.
namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` holding the compiler's or linker's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }

    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Set(const char* name, const glm::mat4& value) const;
    void Set(const char* name, const glm::vec3& value) const;
    void Set(const char* name, int value) const;

private:
    GLuint program_ = 0;
};

}  // namespace platform
