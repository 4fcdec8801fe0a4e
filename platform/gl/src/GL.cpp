#include "platform/gl/GL.h"

namespace platform::gl {

bool IsDesktopGL() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace platform::gl
