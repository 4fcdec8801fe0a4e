#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "render/LineRasterizer.h"

// TargetPicture: what one camera last drew into its target texture, so that the frame's render
// step redraws only what changed since. A stroke's line gains a point or two a frame while the
// rest of the picture stays; drawing the whole letter again every frame cost the gate frames
// more than anything else they did.
//   - Nothing changed (the camera, its target and every line it draws are as they were, and
//     nobody wrote to the target since): the picture stays, and so does the texture's version, so
//     a GPU copy of it is not sent again.
//   - Lines only gained points: only their new segments are drawn. That gives the pixels a whole
//     redraw would only where neither the order of drawing nor the line's length shows: a line of
//     one width and one colour, every line drawn after it having that colour too.
//   - Anything else: the whole picture, exactly as RasterizeCamera draws it.
namespace engine {

class TargetPicture {
public:
    void Render(const Camera& camera);

private:
    // What the camera itself adds to the picture.
    struct View {
        glm::mat4 toView{1.0f};
        glm::mat4 projection{1.0f};
        bool clears = false;
        Color32 background;
        float nearPlane = 0.0f;
        float farPlane = 0.0f;
        int width = 0;
        int height = 0;
        friend bool operator==(const View&, const View&) = default;
    };
    struct Line {
        LineStyle style;
        std::vector<glm::vec3> world;
    };
    enum class Change { None, Growth, Whole };

    void Look(const Camera& camera, const RenderTexture& target);  // into next_
    Change Compare(const RenderTexture& target) const;
    bool GrowsInPlace(std::size_t line) const;
    void DrawWhole(const Camera& camera, RenderTexture& target) const;
    void DrawGrowth(const Camera& camera, RenderTexture& target) const;

    View shownView_, nextView_;
    // The lines drawn, in drawing order; the vectors keep their storage from frame to frame, so
    // only the first *Count_ entries are in use.
    std::vector<Line> shown_, next_;
    std::size_t shownCount_ = 0, nextCount_ = 0;
    std::vector<LineRenderer*> lines_;  // the enabled lines, read into kept storage
    Ref<RenderTexture> target_;         // what was drawn into, and its version right after
    std::uint64_t version_ = 0;
};

}  // namespace engine
