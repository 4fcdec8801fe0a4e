# Debian's header-only libraries as imported targets. find_package looks inside the emscripten
# sysroot only, and /usr/include itself cannot go on the include path (its C library headers would
# shadow emscripten's), so one folder of links holds just the libraries the code includes.
set(GLYPH_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${GLYPH_WEB_HEADERS})
foreach(library glm nlohmann stb tweeny)
  if(EXISTS /usr/include/${library} AND NOT EXISTS ${GLYPH_WEB_HEADERS}/${library})
    file(CREATE_LINK /usr/include/${library} ${GLYPH_WEB_HEADERS}/${library} SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS ${GLYPH_WEB_HEADERS}/glm/glm.hpp OR NOT EXISTS ${GLYPH_WEB_HEADERS}/nlohmann/json.hpp)
  message(FATAL_ERROR "glm and nlohmann/json headers are missing: run scripts/setup-deps --web")
endif()

function(glyph_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${GLYPH_WEB_HEADERS})
endfunction()
glyph_header_library(glm::glm)
glyph_header_library(nlohmann_json::nlohmann_json)
glyph_header_library(stb::stb)
# The engine links Threads for its cross-thread queue; in the browser everything is one thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
