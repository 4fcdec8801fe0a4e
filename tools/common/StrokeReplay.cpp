/*
 * Replays recorded pen letters through the game's own capture scene, frame by frame, and gathers
 * what its recognizers answer. Opening a replay loads a scene cut down to its capture objects,
 * takes over the listeners between capture and recognizers, and measures where on screen a stroke
 * can be drawn. Each replay then fits a sample into that area and feeds it as pointer positions,
 * each frame setting the pointer, advancing a manual clock and running the world. The capture's
 * events come back during those frames and fill one shared result, which is cleared when the next
 * replay starts. The scene must be attached before the area is measured, and both must succeed
 * before anything is drawn.
 */
#include "StrokeReplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include <engine/data/Paths.h>
#include <engine/input/Input.h>
#include <engine/input/InputSource.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <engine/render/LineRenderer.h>

#include "GameStart.h"

namespace glyph_tools {
namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
using GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;
using json = nlohmann::json;

constexpr glm::ivec2 kScreen{540, 960};  // the game window's default, portrait
constexpr float kEdgeSlack = 2.0f;       // pixels kept free between the brush and the area's edge
// The drawing camera's view corners, a hair inside so that a surface exactly as large as the view
// is still hit.
constexpr float kCornerInset = 0.001f;

// Reads in binary so the bytes arrive unchanged. Nothing is returned only when the file cannot be
// opened; an empty file gives an empty string, which the caller's JSON parse then refuses.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The classes of the capture and its read-out: an object of the scene is kept when it or a child
// holds one.
bool HoldsCapture(const json& object) {
    static const char* const kClasses[] = {"Camera",
                                           "BoxCollider",
                                           "DrawController",
                                           "DrawRecognizerWithMatrix",
                                           "HistogramAnalysisController",
                                           "ClassificationText"};
    if (!object.is_object()) return false;
    // The object's own components are tried before its children. A match deep in the tree answers
    // for the top object, so the caller keeps that object whole, siblings of the match included.
    if (object.contains("components") && object["components"].is_array())
        for (const json& c : object["components"])
            for (const char* name : kClasses)
                if (c.is_object() && c.value("class", "") == name) return true;
    if (object.contains("children") && object["children"].is_array())
        for (const json& child : object["children"])
            if (HoldsCapture(child)) return true;
    return false;
}

// A plain screen overlay (a canvas of texts and images only), such as the refused stroke's label.
bool IsPlainOverlay(const json& object, bool top = true) {
    static const char* const kClasses[] = {"Canvas", "RectTransform", "Text", "Image"};
    // Every component in the tree must be one of these classes; a single other one, at any depth,
    // disqualifies the whole object.
    if (!object.is_object()) return false;
    bool canvas = false;
    if (object.contains("components") && object["components"].is_array())
        for (const json& c : object["components"]) {
            // A component that is no object, or has no class, gets an empty name, matches no
            // allowed class and so makes the overlay not plain.
            const std::string name = c.is_object() ? c.value("class", "") : "";
            if (std::none_of(std::begin(kClasses), std::end(kClasses),
                             [&](const char* k) { return name == k; }))
                return false;
            canvas = canvas || name == "Canvas";
        }
    if (object.contains("children") && object["children"].is_array())
        for (const json& child : object["children"])
            if (!IsPlainOverlay(child, false)) return false;
    // Only the top object needs a Canvas of its own; children pass without one. A top object with
    // no components is therefore refused.
    return !top || canvas;
}

// Whether any object holds a HistogramAnalysisController; with `strip`, drops every one instead:
// its training set is what the image-set builder makes, so the builder cannot load it.
bool FindHistogram(json& objects, bool strip) {
    bool found = false;
    if (!objects.is_array()) return false;
    for (json& object : objects) {
        if (!object.is_object()) continue;
        if (object.contains("components") && object["components"].is_array()) {
            json& components = object["components"];
            const auto isHistogram = [](const json& c) {
                return c.is_object() && c.value("class", "") == "HistogramAnalysisController";
            };
            // Looked for before the erase below, so the result tells what was there even when it
            // has just been stripped.
            found = found || std::any_of(components.begin(), components.end(), isHistogram);
            if (strip)
                components.erase(std::remove_if(components.begin(), components.end(), isHistogram),
                                 components.end());
        }
        // The recursive call stands left of the || on purpose: the other way round, a find in an
        // earlier object would skip it and leave controllers in the children unstripped.
        if (object.contains("children")) found = FindHistogram(object["children"], strip) || found;
    }
    return found;
}

// The scene file's capture: the objects that hold its cameras, surfaces, stroke capture and
// recognizers, as the file has them, and the plain overlays that show what it refuses; the other
// objects (level, crowd, panels) are left out, as they do not touch the capture. A Ground or track collider
// kept this way lies behind the draw surface, as in the game.
std::optional<std::string> CaptureSceneText(const std::string& path, bool withHistogram, std::string& error) {
    // Gives the reduced scene as JSON text, or nothing with `error` set. Only the objects list is
    // replaced; the scene's other top-level entries go through as they are.
    const std::filesystem::path file = engine::Paths::ResolveAsset(path);
    std::optional<std::string> text = ReadText(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // Parsed with exceptions off: broken JSON comes back as a discarded value, which the next test
    // turns into an error message.
    json scene = json::parse(*text, nullptr, false);
    if (scene.is_discarded() || !scene.is_object() || !scene.contains("objects") ||
        !scene["objects"].is_array()) {
        error = file.string() + ": not a scene (a JSON object with \"objects\")";
        return std::nullopt;
    }
    json kept = json::array();
    for (const json& object : scene["objects"])
        if (HoldsCapture(object) || IsPlainOverlay(object)) kept.push_back(object);
    // One call does either job: with the histogram wanted it only looks, without it it strips.
    // Scenes lacking a controller get one added below, so Attach can find it either way.
    const bool hasHistogram = FindHistogram(kept, !withHistogram);
    if (withHistogram && !hasHistogram)
        kept.push_back({{"name", "Histogram"},
                        {"components", json::array({{{"class", "HistogramAnalysisController"},
                                                     {"fields",
                                                      {{"trainData", "imagesets/histogram-train.json"},
                                                       {"compareQuarters", true}}}}})}});
    scene["objects"] = std::move(kept);
    return scene.dump();
}

// The stroke with the most points is drawn last; the others keep their order.
std::vector<std::size_t> DrawingOrder(const std::vector<std::vector<glm::vec2>>& strokes) {
    std::vector<std::size_t> order;
    // max_element gives the first of equally long strokes. Sizes 5, 9, 9 make stroke 1 the last,
    // for the order 0, 2, 1. The list must not be empty, as the last index is added regardless;
    // Replay returns before that can happen.
    const auto longest = std::max_element(strokes.begin(), strokes.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const auto last = static_cast<std::size_t>(longest - strokes.begin());
    for (std::size_t i = 0; i < strokes.size(); ++i)
        if (i != last) order.push_back(i);
    order.push_back(last);
    return order;
}

// A flick of `length` (at the start when negative) turned `turnDegrees` from the stroke's way there,
// drawn at the stroke's own pace at that end.
void AddHook(std::vector<glm::vec2>& stroke, float length, float turnDegrees) {
    if (stroke.size() < 3 || length == 0.0f) return;
    const bool atEnd = length > 0.0f;
    // A hook at the start is made by the same code as one at the end: the stroke is turned round,
    // extended at its back and turned round again. The turn angle is thus measured from the
    // outward direction at either end.
    if (!atEnd) std::reverse(stroke.begin(), stroke.end());
    const std::size_t n = stroke.size();
    // Direction and pace come from up to four steps back rather than from the last step alone,
    // which may be tiny or jittery.
    const std::size_t back = std::min<std::size_t>(n - 1, 4);
    glm::vec2 way = stroke[n - 1] - stroke[n - 1 - back];
    const float pace = glm::length(way) / static_cast<float>(back);
    // A pen resting at that end gives no direction to normalize and a pace that cannot be divided
    // by, so the stroke is left as it was, with the reversal undone first.
    if (glm::length(way) <= 0.0f || pace <= 0.0f) {
        if (!atEnd) std::reverse(stroke.begin(), stroke.end());
        return;
    }
    way = glm::normalize(way);
    const float turn = glm::radians(turnDegrees);
    const glm::vec2 flick(std::cos(turn) * way.x - std::sin(turn) * way.y,
                          std::sin(turn) * way.x + std::cos(turn) * way.y);
    const float total = std::abs(length);
    // Enough points to keep the stroke's own spacing, and at least two. With 8 units covered in 4
    // steps the pace is 2, so a flick of length 5 takes ceil(2.5) = 3 points, 5/3 apart.
    const int points = std::max(2, static_cast<int>(std::ceil(total / pace)));
    const glm::vec2 from = stroke.back();
    for (int k = 1; k <= points; ++k)
        stroke.push_back(from + flick * (total * static_cast<float>(k) / static_cast<float>(points)));
    if (!atEnd) std::reverse(stroke.begin(), stroke.end());
}

// The path averaged over a window of `seconds` of pen time about each point. The stroke is
// continued past each end by its own points turned about that end, so a straight end stays
// straight and where it was.
void RoundCorners(std::vector<glm::vec2>& stroke, float seconds) {
    // Half the window, in samples: a window of 6 sample intervals gives a reach of 3 and averages
    // 7 points. A reach of 0, or a stroke of fewer than three points, changes nothing.
    const int reach = static_cast<int>(std::lround(seconds * kSampleHz * 0.5));
    const int n = static_cast<int>(stroke.size());
    if (reach <= 0 || n < 3) return;
    // Index -1 gives 2 * front - stroke[1], and index n gives 2 * back - stroke[n - 2]. At an end
    // point the mirrored pairs cancel, so the average is the end itself as long as the reach is
    // shorter than the stroke; beyond that the index is held at the far end.
    const auto at = [&](int i) {
        if (i < 0) return 2.0f * stroke.front() - stroke[static_cast<std::size_t>(std::min(-i, n - 1))];
        if (i >= n)
            return 2.0f * stroke.back() - stroke[static_cast<std::size_t>(std::max(2 * (n - 1) - i, 0))];
        return stroke[static_cast<std::size_t>(i)];
    };
    // Kept apart from `stroke` until the end, because each average must read neighbours that have
    // not been smoothed yet.
    std::vector<glm::vec2> smoothed(stroke.size());
    for (int i = 0; i < n; ++i) {
        glm::vec2 sum(0.0f);
        for (int k = -reach; k <= reach; ++k)
            sum += at(i + k);
        smoothed[static_cast<std::size_t>(i)] = sum / static_cast<float>(2 * reach + 1);
    }
    stroke = std::move(smoothed);
}

// Measures real time on the steady clock. The world's own clock is advanced by hand and stands
// still during the call.
template <class Call>
double SecondsOf(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the drawing camera sees, at the draw surface, as the main camera shows it on screen.
struct ScreenView {
    engine::Rect rect;           // screen pixels, not yet cut to the screen
    float pixelsPerUnit = 0.0f;  // on screen, per world unit of the surface
};

// A ray through the middle of the drawing camera's view finds the surface. The view's corners are
// placed at that same depth and projected through the main camera, and their bounding box is the
// visible surface in screen pixels.
std::optional<ScreenView> ViewOnScreen(const engine::Camera& main, const engine::Camera& drawing,
                                       const std::string& scene, std::string& error) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(drawing.ViewportPointToRay(glm::vec2(0.5f)), hit)) {
        error = scene + ": the drawing camera's view shows no draw surface at its middle";
        return std::nullopt;
    }
    const float depth = drawing.WorldToViewportPoint(hit.point).z;
    // Starts inside out, with the largest minimum and the lowest maximum, so the first corner
    // replaces both.
    ScreenView view{engine::Rect{glm::vec2(std::numeric_limits<float>::max()),
                                 glm::vec2(std::numeric_limits<float>::lowest())}};
    glm::vec3 world[4];
    glm::vec2 screen[4];
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner picks left or right and bit 1 bottom or top. Corners 0 and 1 thus
        // differ only in x, and the edge between them gives the scale below.
        const glm::vec3 viewport(corner & 1 ? 1.0f - kCornerInset : kCornerInset,
                                 corner & 2 ? 1.0f - kCornerInset : kCornerInset, depth);
        world[corner] = drawing.ViewportToWorldPoint(viewport);
        screen[corner] = glm::vec2(main.WorldToScreenPoint(world[corner]));
        view.rect.min = glm::min(view.rect.min, screen[corner]);
        view.rect.max = glm::max(view.rect.max, screen[corner]);
    }
    view.pixelsPerUnit = glm::distance(screen[0], screen[1]) / glm::distance(world[0], world[1]);
    return view;
}

// The widest the brush's line gets, in world units. A brush without a line counts as 0, which
// leaves just kEdgeSlack as the inset.
float BrushWidth(const engine::GameObject& brush) {
    const auto* line = brush.GetComponentInChildren<engine::LineRenderer>(true);
    return line ? std::max(line->startWidth, line->endWidth) * line->widthMultiplier : 0.0f;
}

}  // namespace

const char* ToString(CaptureStatus status) {
    switch (status) {
        case CaptureStatus::Captured:
            return "captured";
        case CaptureStatus::TooShort:
            return "too short";
        case CaptureStatus::NothingSeen:
            return "nothing seen";
    }
    return "?";
}

const char* ToString(Protocol protocol) {
    return protocol == Protocol::Game ? "game" : "composite";
}

// Takes a bare name: "Game" becomes "scenes/Game.scene.json". Slashes, backslashes and dots are
// refused, so a name cannot point outside the scenes folder or bring its own extension.
std::optional<std::string> ScenePath(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return std::nullopt;
    return "scenes/" + name + ".scene.json";
}

// Matches exactly, case included, and accepts the same words that ToString gives for a Protocol.
std::optional<Protocol> ParseProtocol(const std::string& text) {
    if (text == "game") return Protocol::Game;
    if (text == "composite") return Protocol::Composite;
    return std::nullopt;
}

// The pointer as the replay sets it, handed to the frame loop at input sampling.
class StrokeReplay::PointerFeed final : public engine::InputSource {
public:
    void Set(bool down, glm::vec2 position) {
        down_ = down;
        position_ = position;
    }
    // Repeats the last position set for every frame sampled, so the pointer holds still until the
    // next Set.
    void Sample(std::uint64_t) override { engine::Input::SetPointer(down_, position_); }

private:
    bool down_ = false;
    glm::vec2 position_{0.0f};
};

StrokeReplay::StrokeReplay() : feed_(std::make_unique<PointerFeed>()) {}

// The world goes first because it was given plain pointers to the settings and the feed; the feed,
// a member, outlives this body. The input state is shared by the whole process and is cleared
// last.
StrokeReplay::~StrokeReplay() {
    world_.reset();
    settings_.reset();
    engine::Input::Reset();
}

// Returns a replay ready to draw, or null with `error` set; a half-opened one is destroyed on the
// way out.
std::unique_ptr<StrokeReplay> StrokeReplay::Open(const ReplayOptions& options, std::string& error) {
    std::unique_ptr<StrokeReplay> replay(new StrokeReplay());
    auto clock = std::make_unique<engine::ManualClock>();
    // The world takes ownership of the clock in the next statement; this plain pointer stays for
    // Step to advance it and is valid as long as the world is.
    replay->clock_ = clock.get();
    replay->world_ = std::make_unique<engine::World>(std::move(clock));
    engine::World& world = *replay->world_;
    replay->settings_ = engine::SettingsStore::InMemory();
    world.SetSettings(replay->settings_.get());
    StartGame(world);
    world.SetInputSource(replay->feed_.get());
    engine::Input::Reset();
    engine::Input::SetScreenSize(kScreen);

    const std::optional<std::string> path = ScenePath(options.scene);
    if (!path) {
        error = "\"" + options.scene + "\" is not a scene name (Game, DrawPlayground)";
        return nullptr;
    }
    replay->scenePath_ = *path;
    const std::optional<std::string> scene = CaptureSceneText(*path, options.histogram, error);
    if (!scene) return nullptr;
    if (const engine::LoadResult loaded = world.LoadSceneFromText(*scene, *path); !loaded) {
        error = loaded.error;
        return nullptr;
    }
    // Attach must come first: MeasureDrawArea reads the draw texture and the brush of the capture
    // it finds.
    if (!replay->Attach(options, error) || !replay->MeasureDrawArea(error)) return nullptr;
    return replay;
}

// Finds the scene's capture and recognizers, applies the options and puts this object between
// them. Fails, naming the scene, when a needed component or the brush is missing.
bool StrokeReplay::Attach(const ReplayOptions& options, std::string& error) {
    capture_ = engine::Find<DrawController>();
    matrix_ = engine::Find<DrawRecognizerWithMatrix>();
    if (options.histogram) histogram_ = engine::Find<HistogramAnalysisController>();
    if (!capture_ || !matrix_ || (options.histogram && !histogram_)) {
        error = scenePath_ + ": needs a DrawController, a DrawRecognizerWithMatrix" +
                (options.histogram ? " and a HistogramAnalysisController" : "");
        return false;
    }
    if (!capture_->brush) {
        error = scenePath_ + ": the DrawController has no brush";
        return false;
    }
    // The gates switch the Game scene's capture on; here every stroke is drawn over a gate.
    capture_->isDraw = true;
    // Without the option the scene's own interval stays. A negative one becomes 0, which the
    // replay treats as no joining.
    if (options.joinInterval) capture_->joinInterval = std::max(*options.joinInterval, 0.0f);
    letterFill_ = std::clamp(options.letterFill, 0.05f, 1.0f);
    // A height of 0 or below means no fixed height; ToScreen then sizes letters by letterFill_.
    letterHeight_ = std::max(options.letterHeight, 0.0f);
    protocol_ = options.protocol;
    // The rate option counts only for the game protocol, held between 1 and 1000 frames a second;
    // the composite protocol always steps at 60.
    frameSeconds_ = 1.0 / std::clamp(options.protocol == Protocol::Game ? options.rate : 60, 1, 1000);
    // The replay calls the recognizers itself, to time each one.
    capture_->OnDrawed.RemoveListener(matrix_.Get(), &DrawRecognizerWithMatrix::OnDrawed);
    if (histogram_)
        capture_->OnDrawed.RemoveListener(histogram_.Get(), &HistogramAnalysisController::OnDrawed);
    // With their own listeners removed, the recognizers run only when this OnDrawed calls them.
    // Their answers return through the completion events hooked up below.
    capture_->OnDrawed.AddListener(this, &StrokeReplay::OnDrawed);
    capture_->OnDrawFailed.AddListener(this, &StrokeReplay::OnDrawFailed);
    capture_->OnDrawSuccess.AddListener(this, &StrokeReplay::OnDrawSuccess);
    matrix_->OnClassificationCompleted.AddListener(this, &StrokeReplay::OnMatrixAnnounced);
    if (histogram_)
        histogram_->OnClassificationCompleted.AddListener(this, &StrokeReplay::OnHistogramAnnounced);
    return true;
}

// Works out the screen rectangle in which strokes may lie. ToScreen relies on it having a positive
// width and height.
bool StrokeReplay::MeasureDrawArea(std::string& error) {
    const engine::Camera* main = engine::Camera::main();
    const engine::Camera* drawing = nullptr;
    // The drawing camera is the one that renders into the texture the capture reads; if several
    // do, the last one listed is taken.
    for (const engine::Camera* camera : engine::Camera::allEnabled())
        if (camera->targetTexture && camera->targetTexture == capture_->drawTexture) drawing = camera;
    if (!main || !drawing) {
        error = scenePath_ + ": needs a main camera and a camera rendering into drawTexture";
        return false;
    }
    const std::optional<ScreenView> view = ViewOnScreen(*main, *drawing, scenePath_, error);
    if (!view) return false;
    // Keep the whole brush inside, so the drawing camera sees every stroke to its edge.
    const float inset = BrushWidth(*capture_->brush) * 0.5f * view->pixelsPerUnit + kEdgeSlack;
    // Cut to the screen first, then shrunk. With a view from -20 to 560 across the 540 pixel
    // screen and an inset of 12, x runs from 12 to 528.
    drawArea_ = engine::Rect{glm::max(view->rect.min, glm::vec2(0.0f)) + inset,
                             glm::min(view->rect.max, glm::vec2(kScreen)) - inset};
    if (drawArea_.width() <= 0.0f || drawArea_.height() <= 0.0f) {
        error = scenePath_ + ": the draw area on screen is narrower than the brush";
        return false;
    }
    // Tries each corner as a pointer position, since a stroke there must meet a collider. Only the
    // corners are probed, not the space between them.
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec2 at(corner & 1 ? drawArea_.max.x : drawArea_.min.x,
                           corner & 2 ? drawArea_.max.y : drawArea_.min.y);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(main->ScreenPointToRay(at), hit)) {
            error = scenePath_ + ": the draw area's corner (" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + ") on screen meets no draw surface";
            return false;
        }
    }
    return true;
}

// Turns a sample into screen strokes. The steps depend on their order: slant, stretch and taper
// act on the upright letter, then come rotation, rounding and hook, and last the fit into the draw
// area, so no variation can push the letter out of it.
std::vector<std::vector<glm::vec2>> StrokeReplay::ToScreen(const LetterSample& sample,
                                                           const Variation& variation) const {
    // The sample turned upward (tablet y grows downward) and varied about its middle.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& stroke : sample.strokes)
        for (const glm::vec2& p : stroke) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    const glm::vec2 middle = (low + high) * 0.5f;
    const float height = high.y - low.y;
    const float angle = glm::radians(variation.rotationDegrees);
    const float cosine = std::cos(angle), sine = std::sin(angle);
    std::vector<std::vector<glm::vec2>> varied;
    glm::vec2 variedLow(std::numeric_limits<float>::max()), variedHigh(std::numeric_limits<float>::lowest());
    for (const auto& stroke : sample.strokes) {
        auto& points = varied.emplace_back();
        for (const glm::vec2& p : stroke) {
            glm::vec2 q(p.x - middle.x, middle.y - p.y);
            // Slant comes before stretch, so the stretch widens the lean as well: x 5, y 10, slant
            // 0.2 and stretch 1.5 give (5 + 2) * 1.5 = 10.5.
            q.x = (q.x + variation.slant * q.y) * variation.stretchX;
            // q.y / height runs from -0.5 at the bottom to 0.5 at the top, so a taper of 0.2 makes
            // the top 0.9 and the bottom 1.1 times as wide. A letter without height has no such
            // ratio and is left alone.
            if (height > 0.0f) q.x *= 1.0f - variation.taper * q.y / height;
            q = glm::vec2(cosine * q.x - sine * q.y, sine * q.x + cosine * q.y);
            points.push_back(q);
        }
        // Rounded one stroke at a time, so separate strokes do not blend, and before the bounds
        // are taken, as rounding draws corners inward.
        RoundCorners(points, variation.rounding);
        for (const glm::vec2& q : points) {
            variedLow = glm::min(variedLow, q);
            variedHigh = glm::max(variedHigh, q);
        }
    }
    // Only the stroke with the most points gets the hook. Its length is a fraction of the varied
    // letter's longer side, so the bounds must be known beforehand and are widened again
    // afterwards.
    if (variation.hook != 0.0f && !varied.empty()) {
        auto longest = std::max_element(varied.begin(), varied.end(),
                                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
        AddHook(*longest, variation.hook * std::max(variedHigh.x - variedLow.x, variedHigh.y - variedLow.y),
                variation.hookTurn);
        for (const glm::vec2& q : *longest) {
            variedLow = glm::min(variedLow, q);
            variedHigh = glm::max(variedHigh, q);
        }
    }
    const glm::vec2 size = variedHigh - variedLow;
    const float longer = std::max(size.x, size.y);
    float scale = 0.0f;
    if (letterHeight_ > 0.0f && size.y > 0.0f) {
        // At the height asked, as long as the whole letter stays inside the area.
        scale = letterHeight_ * variation.size / size.y;
        // In an area of 500 x 400, a letter 200 wide and 100 tall at height 300 would scale by 3
        // and be 600 wide, so the scale drops to 2.5. A letter with no width skips this limit,
        // which would divide by zero.
        if (size.x > 0.0f) scale = std::min(scale, drawArea_.width() / size.x);
        scale = std::min(scale, drawArea_.height() / size.y);
    } else {
        // The letter's longer side fills a share of the area's shorter side: area 500 x 400, fill
        // 0.5 and size 1.2 give 0.6 * 400 = 240 pixels. The cap at 1 keeps it inside.
        const float room = std::min(drawArea_.width(), drawArea_.height()) *
                           std::clamp(letterFill_ * variation.size, 0.05f, 1.0f);
        // A sample that is a single spot has no size to scale; 0 puts all its points at the area's
        // centre.
        scale = longer > 0.0f ? room / longer : 0.0f;
    }
    // Centred by the varied bounds, because a slant or hook moves the middle away from the
    // sample's own.
    const glm::vec2 variedMiddle = (variedLow + variedHigh) * 0.5f, centre = drawArea_.center();
    for (auto& stroke : varied)
        for (glm::vec2& p : stroke)
            p = centre + (p - variedMiddle) * scale;
    return varied;
}

// Runs one sample and hands over its result. The listeners write to result_ while frames run, so
// it is reset first to keep the previous letter's answers out.
ReplayResult StrokeReplay::Replay(const LetterSample& sample, const Variation& variation) {
    result_ = ReplayResult{};
    // Speed multiplies the time in DrawStrokeTimed and divides it in PenUpSeconds. At 0 the first
    // would never reach the stroke's end, hence the lower bound.
    speed_ = std::clamp(static_cast<double>(variation.speed), 0.1, 10.0);
    const auto strokes = ToScreen(sample, variation);
    if (strokes.empty()) return std::move(result_);
    if (protocol_ == Protocol::Game)
        ReplayGame(strokes);
    else
        ReplayComposite(strokes);
    return std::move(result_);
}

// Draws the strokes in the order written and stops at the first letter the capture accepts;
// strokes after that are not drawn.
void StrokeReplay::ReplayGame(const std::vector<std::vector<glm::vec2>>& strokes) {
    // The average pace on the surface, in screen pixels per second of pen time. PenUpSeconds uses
    // it for the way through the air.
    double length = 0.0, seconds = 0.0;
    for (const auto& stroke : strokes) {
        for (std::size_t i = 1; i < stroke.size(); ++i)
            length += glm::distance(stroke[i - 1], stroke[i]);
        seconds += static_cast<double>(stroke.size()) / kSampleHz;
    }
    penPixelsPerSecond_ = seconds > 0.0 ? length / seconds : 0.0;
    int first = -1;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const auto& stroke = strokes[k];
        if (stroke.empty()) continue;
        // No open letter means this stroke begins a new one. The status is reset too, so an
        // earlier refusal is not counted again for this stroke.
        if (!capture_->IsLetterOpen()) {
            first = static_cast<int>(k);
            result_.status = CaptureStatus::NothingSeen;
        }
        DrawStrokeTimed(stroke);
        Step(false, stroke.back());  // release: the capture, at the end of this frame
        // Without joining the line is emptied at the end of the next frame; with it, the letter
        // waits for the next stroke, pressed once the pen has come through the air.
        const bool last = k + 1 == strokes.size();
        // After the last stroke the wait is twice the join interval plus a second, long enough for
        // the interval to run out. Between strokes it is the pen's travel time, and without
        // joining it is a single frame.
        PenUp(last ? stroke.back() : strokes[k + 1].front(),
              capture_->joinInterval > 0.0f
                  ? (last ? 2.0 * capture_->joinInterval + 1.0 : PenUpSeconds(strokes, k))
                  : frameSeconds_);
        // The letter is still waiting for more strokes, so there is no verdict to read yet.
        if (capture_->IsLetterOpen()) continue;
        if (result_.drawSuccess) {
            result_.status = CaptureStatus::Captured;
            // Together with firstStroke this gives the range of strokes in the accepted letter:
            // strokes 0 and 1 joined give first 0 and accepted 1.
            result_.acceptedStroke = static_cast<int>(k);
            result_.firstStroke = first;
            return;
        }
        if (result_.status == CaptureStatus::TooShort) ++result_.refusedStrokes;
    }
    // Reached only when nothing was accepted. A single refused stroke is enough to report too
    // short rather than nothing seen.
    result_.status = result_.refusedStrokes > 0 ? CaptureStatus::TooShort : CaptureStatus::NothingSeen;
}

// The lift plus the gap at the pen's average pace, all divided by the speed. A gap of 300 pixels
// at 600 a second adds 0.5 s to kLiftSeconds, and speed 2 halves the sum. `after` must not be the
// last stroke.
double StrokeReplay::PenUpSeconds(const std::vector<std::vector<glm::vec2>>& strokes,
                                  std::size_t after) const {
    const double way = glm::distance(strokes[after].back(), strokes[after + 1].front());
    return (kLiftSeconds + (penPixelsPerSecond_ > 0.0 ? way / penPixelsPerSecond_ : 0.0)) / speed_;
}

// Runs frames with the pointer up until the time is filled: 0.05 s at 0.02 s a frame takes three.
// With joining it returns as soon as the letter closes.
void StrokeReplay::PenUp(glm::vec2 position, double seconds) {
    // The pen comes down on the first frame after `seconds`, unless the letter was closed before.
    for (double up = 0.0; up < seconds; up += frameSeconds_) {
        Step(false, position);
        if (capture_->joinInterval > 0.0f && !capture_->IsLetterOpen()) return;
    }
}

// Gets all strokes into one capture. Each earlier stroke is lifted without a capture and left
// standing as a brush copy, and only the release of the last, longest stroke triggers the capture.
void StrokeReplay::ReplayComposite(const std::vector<std::vector<glm::vec2>>& strokes) {
    const std::vector<std::size_t> order = DrawingOrder(strokes);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto& stroke = strokes[order[k]];
        DrawStroke(stroke);
        if (k + 1 == order.size()) break;
        LiftUnseen(stroke.back());
        KeepStroke();
    }
    Step(false, strokes[order.back()].back());  // release: the capture, at the end of this frame
    Step(false, strokes[order.back()].back());  // the line is emptied at the end of this one
    // With joining on, the release leaves the letter open, so frames go on until the interval has
    // run out and the capture is made.
    if (capture_->IsLetterOpen()) PenUp(strokes[order.back()].back(), 2.0 * capture_->joinInterval + 1.0);
    // The copies may go only after the capture has been taken, and must go before the next sample
    // or they would show in its image.
    for (engine::Ref<engine::GameObject>& kept : keptStrokes_)
        if (kept) engine::Destroy(*kept);
    keptStrokes_.clear();
}

// One frame of the game. Pointer and clock are set first because the frame samples both; events
// raised in it have reached result_ by the time this returns.
void StrokeReplay::Step(bool down, glm::vec2 position) {
    feed_->Set(down, position);
    clock_->Advance(frameSeconds_);
    world_->Frame();
}

// One frame per recorded point, whatever the variation's speed, so a stroke of n points takes n +
// 1 frames with the press.
void StrokeReplay::DrawStroke(const std::vector<glm::vec2>& stroke) {
    Step(true, stroke.front());  // the press adds no point
    for (const glm::vec2& point : stroke)
        Step(true, point);
}

// Resamples the stroke at the replay's frame rate, as a game polling a moving finger would see it.
// The stroke must have at least one point.
void StrokeReplay::DrawStrokeTimed(const std::vector<glm::vec2>& stroke) {
    Step(true, stroke.front());                                                  // the press adds no point
    const double duration = static_cast<double>(stroke.size() - 1) / kSampleHz;  // pen time
    for (int frame = 1;; ++frame) {
        // Counted from the frame number rather than added up, so rounding does not build up over a
        // long stroke.
        const double t = frame * frameSeconds_ * speed_;
        // The final frame lands exactly on the last point, however the frames fall. A single-point
        // stroke has duration 0 and ends here at once.
        if (t >= duration) {
            Step(true, stroke.back());
            return;
        }
        const double at = t * kSampleHz;
        const auto i = static_cast<std::size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(i));
        // Linear between neighbouring points: a position of 3.25 lies a quarter of the way from
        // point 3 to point 4.
        Step(true, stroke[i] + (stroke[i + 1] - stroke[i]) * f);
    }
}

// With isDraw off for the release frame, the capture does not take the stroke as finished; it is
// back on for the next press.
void StrokeReplay::LiftUnseen(glm::vec2 position) {
    capture_->isDraw = false;
    Step(false, position);
    capture_->isDraw = true;
}

// Copies the live line's points into a new brush object, so the stroke stays in view while the
// capture's own line goes on to the next one. Without a live line nothing is kept.
void StrokeReplay::KeepStroke() {
    const engine::LineRenderer* live = capture_->currentLineRenderer.Get();
    if (!live) return;
    engine::GameObject& copy = engine::Instantiate(*capture_->brush);
    if (auto* line = copy.GetComponentInChildren<engine::LineRenderer>(true))
        line->SetPositions(live->GetPositions());
    keptStrokes_.emplace_back(&copy);
}

// Called when the capture has an image, with the recognizers run from here one after the other.
// The image is copied into the result, which outlives this call.
void StrokeReplay::OnDrawed(engine::Texture2D& image) {
    result_.status = CaptureStatus::Captured;
    result_.capture = std::make_unique<engine::Texture2D>(image);
    // Both recognizers announce into this one field, so it is cleared before each run; otherwise a
    // silent recognizer would seem to repeat the previous answer.
    announced_.reset();
    const double matrixSeconds = SecondsOf([&] { matrix_->OnDrawed(image); });
    // If the matrix recognizer announces no letter, its similarities, template and cells are not
    // recorded either.
    if (announced_) {
        result_.matrix = Recognition{*announced_, matrixSeconds};
        result_.matrixSimilarities = matrix_->similarityGroupList;
        result_.matrixSimilarity = matrix_->GetSimilarity(*announced_);
        if (const auto* winner = matrix_->WinningTemplate())
            result_.matrixTemplate = winner->gameObject().name();
        if (!matrix_->ResizeList().empty())
            result_.matrixCells = std::make_unique<engine::Texture2D>(*matrix_->ResizeList().front());
    }
    if (!histogram_) return;
    announced_.reset();
    const double histogramSeconds = SecondsOf([&] { histogram_->OnDrawed(image); });
    if (announced_) result_.histogram = Recognition{*announced_, histogramSeconds};
}

void StrokeReplay::OnDrawFailed() {
    result_.status = CaptureStatus::TooShort;
}
// The game protocol needs this as well as an image before it counts a letter as accepted; the
// composite protocol goes by the status alone.
void StrokeReplay::OnDrawSuccess() {
    result_.drawSuccess = true;
}
void StrokeReplay::OnMatrixAnnounced(DrawTypes letter) {
    announced_ = letter;
}
void StrokeReplay::OnHistogramAnnounced(DrawTypes letter) {
    announced_ = letter;
}

}  // namespace glyph_tools
