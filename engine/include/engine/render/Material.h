#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

// Material: how a mesh's surface looks — one colour, whose alpha below 1 makes it see-through.
// Materials are shared: every renderer that names the same asset draws with the same one, so a
// change shows on all of them; MeshRenderer::material() gives a renderer a copy of its own.
//
// As data, a material is an asset file "<name>.mat" holding {"color": [r, g, b, a]} (or
// "#rrggbb" / "#rrggbbaa"); the AssetStore owns the loaded ones.
namespace engine {

class Material final : public Object {
public:
    Material() = default;
    explicit Material(const Color& tint) : color(tint) {}
    Material(const Material& other) : Object(other), color(other.color), name_(other.name_) {}

    Color color = Color::White();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Reads a ".mat" asset file; nullptr with `error` naming the file and the problem.
    static std::unique_ptr<Material> LoadDescription(const std::filesystem::path& file, std::string& error);

private:
    std::string name_;
};

}  // namespace engine
