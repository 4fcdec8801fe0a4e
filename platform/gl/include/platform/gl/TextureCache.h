#pragma once

#include <cstdint>
#include <map>

#include "platform/gl/GL.h"

#include "engine/core/Object.h"

namespace engine {
class Texture;
}

// TextureCache: the GPU copies of the engine's textures (images and render textures shown by
// screen Images) and of the glyph atlas. A copy is uploaded again when its texture's version has
// moved on, and dropped once the texture is gone.
namespace platform {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const engine::Texture& texture);  // uploaded as it is now, with mip-maps
    GLuint GlyphAtlas();                         // the shared GlyphAtlas as it is now
    void DropDeadTextures();                     // once a frame

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;
        engine::ObjectHandle handle;
    };
    std::map<std::uint64_t, Entry> entries_;  // by handle (slot and generation)
    GLuint atlas_ = 0;
    std::uint64_t atlasVersion_ = 0;
    int atlasHeight_ = 0;
};

}  // namespace platform
