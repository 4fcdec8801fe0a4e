#pragma once

// GL.h: the one place that says where the OpenGL declarations come from. The desktop build loads
// them through libepoxy (OpenGL 3.3 core or GLES 3, whichever the window got); the browser build
// has WebGL 2, which is GLES 3 by another name. Every GL file of the platform includes this header,
// never a GL header of its own.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace platform::gl {

// True on desktop OpenGL, false on GLES 3 and WebGL 2: shaders pick their version line by it.
bool IsDesktopGL();

// "version, renderer" of the current context, as the driver names them ("?" for one it does not).
std::string Description();
// True when the context draws on the processor (Mesa's llvmpipe, softpipe or swrast; SwiftShader):
// every sample is paid for in processor time there.
bool IsSoftwareRenderer();

}  // namespace platform::gl
