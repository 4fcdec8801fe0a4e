/*
 * Provides textures that can be drawn into, along with a pool of scratch ones and a loader for
 * their JSON descriptions. A scratch texture moves from `lent` to `kept` when released and back
 * again when a request of the same size comes in. The pool owns it throughout, so callers hold
 * plain pointers and must stop using them after ReleaseTemporary.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"

namespace engine {
namespace {

// Scratch targets. Never destroyed: it may outlive the object table at exit.
struct TemporaryPool {
    std::vector<std::unique_ptr<RenderTexture>> lent;
    std::vector<std::unique_ptr<RenderTexture>> kept;  // given back, oldest first
    static constexpr std::size_t kMaxKept = 8;
};

TemporaryPool& pool() {
    // Allocated on first use and never deleted, so no destructor runs for it at exit.
    static TemporaryPool* p = new TemporaryPool;
    return *p;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : Texture("RenderTexture", width, height) {}

void RenderTexture::Clear(const Color& color) {
    const Color32 c = ToColor32(color);
    std::span<std::uint8_t> data = bytes();
    // With four equal bytes, as in (0, 0, 0, 0) or (255, 255, 255, 255), the whole buffer is one
    // repeated byte and a single memset does it.
    if (c.r == c.g && c.g == c.b && c.b == c.a) {
        std::memset(data.data(), c.r, data.size());
        return MarkChanged();
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width()) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
        data[i] = c.r;
        data[i + 1] = c.g;
        data[i + 2] = c.b;
        data[i + 3] = c.a;
    }
    // Row 0 now serves as the pattern, and the others are copied from it whole.
    for (int row = 1; row < height(); ++row)
        std::memcpy(&data[rowBytes * row], data.data(), rowBytes);
    MarkChanged();
}

RenderTexture* RenderTexture::GetTemporary(int width, int height) {
    CheckSize("RenderTexture::GetTemporary", width, height);
    TemporaryPool& p = pool();
    // Only an exact size match is reused; a larger texture would have the wrong dimensions for the
    // caller.
    auto it = std::find_if(p.kept.begin(), p.kept.end(),
                           [&](const auto& t) { return t->width() == width && t->height() == height; });
    std::unique_ptr<RenderTexture> texture;
    if (it != p.kept.end()) {
        texture = std::move(*it);
        p.kept.erase(it);
        // The texture still holds its last user's pixels.
        texture->Clear(Color::Clear());
    } else {
        texture = std::make_unique<RenderTexture>(width, height);
    }
    p.lent.push_back(std::move(texture));
    // The pointer is to the texture, not to the vector's element, so it stays valid when `lent`
    // grows or shifts.
    return p.lent.back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    TemporaryPool& p = pool();
    auto it = std::find_if(p.lent.begin(), p.lent.end(), [&](const auto& t) { return t.get() == texture; });
    // Null, a texture not from the pool and a second release all end here without effect.
    if (it == p.lent.end()) return;
    p.kept.push_back(std::move(*it));
    p.lent.erase(it);
    // A ninth kept texture pushes out the oldest, which is destroyed at that moment.
    if (p.kept.size() > TemporaryPool::kMaxKept) p.kept.erase(p.kept.begin());
}

std::unique_ptr<RenderTexture> RenderTexture::LoadDescription(const std::filesystem::path& file,
                                                              std::string& error) {
    // Depth-limited: the message below dumps what it got, and a dump of deep nesting recurses.
    const std::optional<nlohmann::json> parsed = JsonText::ParseFile(file, file.string(), error);
    if (!parsed) return nullptr;
    const nlohmann::json& data = *parsed;
    const char* expected = R"(expected {"width": <whole number>, "height": <whole number>})";
    // Exactly two keys are allowed, so an extra or misspelt one fails, and so does a fraction such
    // as 256.0.
    if (!data.is_object() || data.size() != 2 || !data.contains("width") || !data.contains("height") ||
        !data["width"].is_number_integer() || !data["height"].is_number_integer()) {
        std::string got = data.dump();
        // Cuts long input to 57 characters plus the dots, 60 in all.
        if (got.size() > 60) got = got.substr(0, 57) + "...";
        error = file.string() + ": " + expected + ", got " + got;
        return nullptr;
    }
    // Read wide so that the range check sees the real number: 4294967297 cut to 32 bits first
    // would pass as 1.
    const long long width = data["width"].get<long long>();
    const long long height = data["height"].get<long long>();
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        error = file.string() + ": a size of " + std::to_string(width) + " x " + std::to_string(height) +
                " is not possible (each side 1 to " + std::to_string(kMaxSize) + ")";
        return nullptr;
    }
    auto texture = std::make_unique<RenderTexture>(static_cast<int>(width), static_cast<int>(height));
    texture->SetName(file.stem().string());
    return texture;
}

}  // namespace engine
