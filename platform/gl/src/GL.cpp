#include "platform/gl/GL.h"

#include <string>

namespace platform::gl {

bool IsDesktopGL() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

namespace {

std::string Text(GLenum name) {
    const GLubyte* value = glGetString(name);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
}

}  // namespace

std::string Description() {
    return Text(GL_VERSION) + ", " + Text(GL_RENDERER);
}

bool IsSoftwareRenderer() {
    const std::string renderer = Text(GL_RENDERER);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace platform::gl
