/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms.
 * Build puts the version line for the running kind of GL before each source, so one source serves
 * both desktop GL and GL ES. When a step fails, the driver's log goes into the error text and the
 * objects made so far are deleted. The Set methods write to whichever program is in use, so Use
 * has to come before them.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace platform {
namespace {

// The version directive must come before everything else in a shader. GL ES has no default float
// precision in fragment shaders, so it is declared here.
std::string VersionHeader() {
    if (gl::IsDesktopGL()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero; at least one byte is kept, so an empty log
    // still gives a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const std::string text = VersionHeader() + source;
    const char* sources[] = {text.c_str()};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader attached to a program is only marked here and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    error = "shader program: " + InfoLog(program_, true);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

void GlProgram::Set(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) const {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, int value) const {
    glUniform1i(Uniform(name), value);
}

}  // namespace platform
