/*
 * Answers questions about the current GL context: desktop GL or not, what it calls itself, and
 * whether it draws in software. The strings come from the driver, so a context must be current.
 */
#include "platform/gl/GL.h"

#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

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
    // glGetString gives null on an error, which a std::string must not be built from.
    const GLubyte* value = glGetString(name);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
}

}  // namespace

std::string Description() {
    return Text(GL_VERSION) + ", " + Text(GL_RENDERER);
}

#ifdef __EMSCRIPTEN__
// WebGL names itself "WebKit WebGL"; the device behind it is in the debug renderer extension.
EM_JS(char*, UnmaskedRenderer, (), {
    var gl = typeof GLctx == "undefined" ? null : GLctx;
    var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
    return stringToNewUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "");
});
#endif

bool IsSoftwareRenderer() {
#ifdef __EMSCRIPTEN__
    // stringToNewUTF8 allocates the result, so it is copied and then freed here.
    char* unmasked = UnmaskedRenderer();
    const std::string renderer = unmasked;
    free(unmasked);
#else
    const std::string renderer = Text(GL_RENDERER);
#endif
    // A case-sensitive search anywhere in the name; an empty or unknown name counts as hardware.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace platform::gl
