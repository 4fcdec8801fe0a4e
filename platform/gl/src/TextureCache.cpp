/*
 * Keeps GL copies of engine textures and of the shared glyph atlas, and uploads again when the
 * version differs from the one last uploaded. Entries are found by object handle, so the cache
 * doesn't keep a texture alive; DropDeadTextures frees the copies whose objects have died. The GL
 * context must be current, for the destructor too.
 */
#include "platform/gl/TextureCache.h"

#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

namespace platform {
namespace {

std::uint64_t KeyOf(engine::ObjectHandle handle) {
    // Slot 3 with generation 2 gives 0x300000002, so the same slot under another generation gets
    // its own entry.
    return (static_cast<std::uint64_t>(handle.slot) << 32) | handle.generation;
}

GLuint NewTexture(GLint minFilter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace

TextureCache::~TextureCache() {
    for (const auto& [key, entry] : entries_)
        glDeleteTextures(1, &entry.name);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

GLuint TextureCache::Get(const engine::Texture& texture) {
    Entry& entry = entries_[KeyOf(texture.handle())];
    // A missing key is inserted with name 0, which GL never gives to a texture, so 0 marks an
    // entry still to be created.
    const bool fresh = entry.name == 0;
    if (fresh) {
        entry.name = NewTexture(GL_LINEAR_MIPMAP_LINEAR);
        entry.handle = texture.handle();
    }
    if (fresh || entry.version != texture.version()) {
        // Both keep rows from the bottom, so the bytes go up as they are.
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.rawData().data());
        // The minifying filter reads the smaller levels, so they must be rebuilt whenever level 0
        // changes.
        glGenerateMipmap(GL_TEXTURE_2D);
        entry.version = texture.version();
    }
    return entry.name;
}

GLuint TextureCache::GlyphAtlas() {
    const engine::GlyphAtlas& atlas = engine::GlyphAtlas::Shared();
    if (!atlas_) atlas_ = NewTexture(GL_LINEAR);
    if (atlasVersion_ != atlas.version()) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // Rows of one byte a pixel needn't be multiples of 4: at GL's default alignment a 510-wide
        // row would be read as 512 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new height needs new storage; otherwise the pixels are replaced in place.
        if (atlasHeight_ != atlas.height())
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         atlas.pixels().data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels().data());
        atlasVersion_ = atlas.version();
        atlasHeight_ = atlas.height();
    }
    return atlas_;
}

void TextureCache::DropDeadTextures() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (engine::Object::IsAlive(it->second.handle)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.name);
        it = entries_.erase(it);
    }
}

}  // namespace platform
