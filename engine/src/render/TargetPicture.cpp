/*
 * Keeps a camera's target texture up to date with the least drawing. Each Render reads the view
 * and the visible lines into next_, compares them with shown_, draws as the comparison asks, and
 * swaps the two so that this reading becomes the reference for the following one. The comparison
 * holds only while the target is the same texture at the version noted after the last drawing.
 */
#include "render/TargetPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void TargetPicture::Render(const Camera& camera) {
    RenderTexture* target = camera.targetTexture.Get();
    if (!target) return;
    Look(camera, *target);
    switch (Compare(*target)) {
        case Change::None:
            break;
        case Change::Growth:
            DrawGrowth(camera, *target);
            break;
        case Change::Whole:
            DrawWhole(camera, *target);
            break;
    }
    // Swapping hands the old entries back to Look, which overwrites them and reuses their storage.
    std::swap(shown_, next_);
    shownCount_ = nextCount_;
    shownView_ = nextView_;
    target_ = target;
    // Read after drawing, so that the picture's own drawing is not taken for somebody else's write
    // in the next frame.
    version_ = target->version();
}

void TargetPicture::Look(const Camera& camera, const RenderTexture& target) {
    nextView_ = {camera.worldToCameraMatrix(),
                 camera.projectionMatrix(),
                 ClearsTarget(camera),
                 ToColor32(camera.backgroundColor),
                 camera.nearClipPlane,
                 camera.farClipPlane,
                 target.width(),
                 target.height()};
    nextCount_ = 0;
    LineRenderer::allEnabledInto(lines_);
    for (const LineRenderer* line : lines_) {
        // One bit per layer: a line on layer 3 is tested against 1 << 3 = 8.
        if (!(camera.cullingMask & (1u << line->gameObject().layer()))) continue;
        if (nextCount_ == next_.size()) next_.emplace_back();
        Line& drawn = next_[nextCount_++];
        drawn.style = LineStyle::Of(*line);
        line->WorldPositionsInto(drawn.world);
    }
}

TargetPicture::Change TargetPicture::Compare(const RenderTexture& target) const {
    if (target_.Get() != &target || target.version() != version_) return Change::Whole;
    if (!(nextView_ == shownView_) || nextCount_ != shownCount_) return Change::Whole;
    bool grew = false;
    for (std::size_t k = 0; k < nextCount_; ++k) {
        const Line& was = shown_[k];
        const Line& is = next_[k];
        // The size test must come before std::equal, which reads as many points from the new line
        // as the old one had. Points A B turning into A B C count as growth; A D C means a whole
        // redraw.
        if (!(was.style == is.style) || is.world.size() < was.world.size() ||
            !std::equal(was.world.begin(), was.world.end(), is.world.begin()))
            return Change::Whole;
        if (is.world.size() == was.world.size()) continue;
        if (!GrowsInPlace(k)) return Change::Whole;
        grew = true;
    }
    return grew ? Change::Growth : Change::None;
}

bool TargetPicture::GrowsInPlace(std::size_t line) const {
    const Line& grown = next_[line];
    if (!grown.style.uniform()) return false;
    // Its width is read at each point's share of the length: with a length that does not add up,
    // the segments drawn before would not be drawn again.
    float length = 0.0f;
    for (std::size_t i = 1; i < grown.world.size(); ++i)
        length += glm::distance(grown.world[i - 1], grown.world[i]);
    if (!std::isfinite(length)) return false;
    // New segments land on top of the lines drawn after this one. That shows unless those have the
    // same single colour, or fewer than two points and so no segment.
    for (std::size_t k = line + 1; k < nextCount_; ++k) {
        const Line& later = next_[k];
        if (later.world.size() >= 2 && (later.style.start != grown.style.start || !later.style.uniform()))
            return false;
    }
    return true;
}

void TargetPicture::DrawWhole(const Camera& camera, RenderTexture& target) const {
    if (nextView_.clears) target.Clear(camera.backgroundColor);
    for (std::size_t k = 0; k < nextCount_; ++k)
        RasterizeWorldLine(camera, next_[k].world, next_[k].style, target);
    target.MarkRendered();
}

void TargetPicture::DrawGrowth(const Camera& camera, RenderTexture& target) const {
    // Growth is reported only when both counts match, so shown_[k] exists for each k. A line that
    // went from 3 points to 5 passes 3, the number already drawn.
    for (std::size_t k = 0; k < nextCount_; ++k)
        if (next_[k].world.size() > shown_[k].world.size())
            RasterizeWorldLine(camera, next_[k].world, next_[k].style, target, shown_[k].world.size());
    target.MarkRendered();
}

}  // namespace engine
