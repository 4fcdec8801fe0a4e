#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

// RenderTexture: a pixel target a camera draws into (Camera::targetTexture) — width x height
// RGBA8, row 0 at the bottom, like every Texture. The engine draws into it on the processor
// (Rendering.h), so its pixels are the same with or without a window; the game reads them back
// through Texture2D::ReadPixels while it is the active target.
//
// As data, a render texture is an asset file of its own, "<name>.rendertexture", holding
// {"width": 512, "height": 512}. Every field that names the same asset path gets the same
// texture (the AssetStore loads it once per World), which is how the drawing camera and the
// stroke capture share one.
namespace engine {

class RenderTexture final : public Texture {
public:
    // A new target, every pixel transparent black. Throws std::invalid_argument outside 1..kMaxSize.
    RenderTexture(int width, int height);

    // The target ReadPixels reads from; empty means none (there is no screen to read headless).
    // Set it as the game does: `RenderTexture::active = drawTexture;`.
    static inline Ref<RenderTexture> active;

    // Drawing (the renderers). Writers of bytes() call MarkRendered when done.
    void Clear(const Color& color);
    std::span<std::uint8_t> pixels() { return bytes(); }
    void MarkRendered() { MarkChanged(); }

    // Scratch targets for one operation, kept for reuse. GetTemporary returns one of that size,
    // cleared to transparent black, owned by the engine; give it back with ReleaseTemporary.
    // Throws like the constructor.
    static RenderTexture* GetTemporary(int width, int height);
    static void ReleaseTemporary(RenderTexture* texture);  // null and unknown pointers are ignored

    // Reads a ".rendertexture" asset file; nullptr with `error` saying what is wrong.
    static std::unique_ptr<RenderTexture> LoadDescription(const std::filesystem::path& file,
                                                          std::string& error);
};

}  // namespace engine
