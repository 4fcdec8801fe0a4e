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

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops every HistogramAnalysisController from a scene's objects: its training set is what the
// image-set builder makes, so the builder cannot load the scene with it.
void StripHistogram(json& objects) {
    if (!objects.is_array()) return;
    for (json& object : objects) {
        if (!object.is_object()) continue;
        if (object.contains("components") && object["components"].is_array()) {
            json& components = object["components"];
            components.erase(std::remove_if(components.begin(), components.end(),
                                            [](const json& c) {
                                                return c.is_object() &&
                                                       c.value("class", "") == "HistogramAnalysisController";
                                            }),
                             components.end());
        }
        if (object.contains("children")) StripHistogram(object["children"]);
    }
}

std::optional<std::string> PlaygroundText(bool withHistogram, std::string& error) {
    const std::filesystem::path file = engine::Paths::ResolveAsset(kPlaygroundScene);
    std::optional<std::string> text = ReadText(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    if (withHistogram) return text;
    json scene = json::parse(*text, nullptr, false);
    if (scene.is_discarded() || !scene.is_object()) {
        error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    if (scene.contains("objects")) StripHistogram(scene["objects"]);
    return scene.dump();
}

// The stroke with the most points is drawn last; the others keep their order.
std::vector<std::size_t> DrawingOrder(const std::vector<std::vector<glm::vec2>>& strokes) {
    std::vector<std::size_t> order;
    const auto longest = std::max_element(strokes.begin(), strokes.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const auto last = static_cast<std::size_t>(longest - strokes.begin());
    for (std::size_t i = 0; i < strokes.size(); ++i)
        if (i != last) order.push_back(i);
    order.push_back(last);
    return order;
}

template <class Call>
double SecondsOf(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the drawing camera sees of the draw surface, as the main camera shows it on screen.
struct ScreenView {
    engine::Rect rect;           // screen pixels, not yet cut to the screen
    float pixelsPerUnit = 0.0f;  // on screen, per world unit of the surface
};

std::optional<ScreenView> ViewOnScreen(const engine::Camera& main, const engine::Camera& drawing,
                                       std::string& error) {
    ScreenView view{engine::Rect{glm::vec2(std::numeric_limits<float>::max()),
                                 glm::vec2(std::numeric_limits<float>::lowest())}};
    glm::vec3 world[4];
    glm::vec2 screen[4];
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec2 viewport(corner & 1 ? 1.0f - kCornerInset : kCornerInset,
                                 corner & 2 ? 1.0f - kCornerInset : kCornerInset);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(drawing.ViewportPointToRay(viewport), hit)) {
            error = std::string(kPlaygroundScene) + ": the drawing camera's view corner (" +
                    std::to_string(corner & 1) + ", " + std::to_string(corner >> 1) +
                    ") shows no draw surface";
            return std::nullopt;
        }
        world[corner] = hit.point;
        screen[corner] = glm::vec2(main.WorldToScreenPoint(hit.point));
        view.rect.min = glm::min(view.rect.min, screen[corner]);
        view.rect.max = glm::max(view.rect.max, screen[corner]);
    }
    view.pixelsPerUnit = glm::distance(screen[0], screen[1]) / glm::distance(world[0], world[1]);
    return view;
}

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
    void Sample(std::uint64_t) override { engine::Input::SetPointer(down_, position_); }

private:
    bool down_ = false;
    glm::vec2 position_{0.0f};
};

StrokeReplay::StrokeReplay() : feed_(std::make_unique<PointerFeed>()) {}

StrokeReplay::~StrokeReplay() {
    world_.reset();
    engine::Input::Reset();
}

std::unique_ptr<StrokeReplay> StrokeReplay::Open(const ReplayOptions& options, std::string& error) {
    std::unique_ptr<StrokeReplay> replay(new StrokeReplay());
    auto clock = std::make_unique<engine::ManualClock>();
    replay->clock_ = clock.get();
    replay->world_ = std::make_unique<engine::World>(std::move(clock));
    engine::World& world = *replay->world_;
    StartGame(world);
    world.SetInputSource(replay->feed_.get());
    engine::Input::Reset();
    engine::Input::SetScreenSize(kScreen);

    const std::optional<std::string> scene = PlaygroundText(options.histogram, error);
    if (!scene) return nullptr;
    if (const engine::LoadResult loaded = world.LoadSceneFromText(*scene, kPlaygroundScene); !loaded) {
        error = loaded.error;
        return nullptr;
    }
    if (!replay->Attach(options, error) || !replay->MeasureDrawArea(error)) return nullptr;
    return replay;
}

bool StrokeReplay::Attach(const ReplayOptions& options, std::string& error) {
    capture_ = engine::Find<DrawController>();
    matrix_ = engine::Find<DrawRecognizerWithMatrix>();
    if (options.histogram) histogram_ = engine::Find<HistogramAnalysisController>();
    if (!capture_ || !matrix_ || (options.histogram && !histogram_)) {
        error = std::string(kPlaygroundScene) + ": needs a DrawController, a DrawRecognizerWithMatrix" +
                (options.histogram ? " and a HistogramAnalysisController" : "");
        return false;
    }
    if (!capture_->brush) {
        error = std::string(kPlaygroundScene) + ": the DrawController has no brush";
        return false;
    }
    letterFill_ = std::clamp(options.letterFill, 0.05f, 1.0f);
    protocol_ = options.protocol;
    frameSeconds_ = 1.0 / std::clamp(options.protocol == Protocol::Game ? options.rate : 60, 1, 1000);
    // The replay calls the recognizers itself, to time each one.
    capture_->OnDrawed.RemoveListener(matrix_.Get(), &DrawRecognizerWithMatrix::OnDrawed);
    if (histogram_)
        capture_->OnDrawed.RemoveListener(histogram_.Get(), &HistogramAnalysisController::OnDrawed);
    capture_->OnDrawed.AddListener(this, &StrokeReplay::OnDrawed);
    capture_->OnDrawFailed.AddListener(this, &StrokeReplay::OnDrawFailed);
    capture_->OnDrawSuccess.AddListener(this, &StrokeReplay::OnDrawSuccess);
    matrix_->OnClassificationCompleted.AddListener(this, &StrokeReplay::OnMatrixAnnounced);
    if (histogram_)
        histogram_->OnClassificationCompleted.AddListener(this, &StrokeReplay::OnHistogramAnnounced);
    return true;
}

bool StrokeReplay::MeasureDrawArea(std::string& error) {
    const engine::Camera* main = engine::Camera::main();
    const engine::Camera* drawing = nullptr;
    for (const engine::Camera* camera : engine::Camera::allEnabled())
        if (camera->targetTexture && camera->targetTexture == capture_->drawTexture) drawing = camera;
    if (!main || !drawing) {
        error =
            std::string(kPlaygroundScene) + ": needs a main camera and a camera rendering into drawTexture";
        return false;
    }
    const std::optional<ScreenView> view = ViewOnScreen(*main, *drawing, error);
    if (!view) return false;
    // Keep the whole brush inside, so the drawing camera sees every stroke to its edge.
    const float inset = BrushWidth(*capture_->brush) * 0.5f * view->pixelsPerUnit + kEdgeSlack;
    drawArea_ = engine::Rect{glm::max(view->rect.min, glm::vec2(0.0f)) + inset,
                             glm::min(view->rect.max, glm::vec2(kScreen)) - inset};
    if (drawArea_.width() <= 0.0f || drawArea_.height() <= 0.0f) {
        error = std::string(kPlaygroundScene) + ": the draw area on screen is narrower than the brush";
        return false;
    }
    return true;
}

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
    const float angle = glm::radians(variation.rotationDegrees);
    const float cosine = std::cos(angle), sine = std::sin(angle);
    std::vector<std::vector<glm::vec2>> varied;
    glm::vec2 variedLow(std::numeric_limits<float>::max()), variedHigh(std::numeric_limits<float>::lowest());
    for (const auto& stroke : sample.strokes) {
        auto& points = varied.emplace_back();
        for (const glm::vec2& p : stroke) {
            glm::vec2 q(p.x - middle.x, middle.y - p.y);
            q.x = (q.x + variation.slant * q.y) * variation.stretchX;
            q = glm::vec2(cosine * q.x - sine * q.y, sine * q.x + cosine * q.y);
            points.push_back(q);
            variedLow = glm::min(variedLow, q);
            variedHigh = glm::max(variedHigh, q);
        }
    }
    const glm::vec2 size = variedHigh - variedLow;
    const float longer = std::max(size.x, size.y);
    const float room = std::min(drawArea_.width(), drawArea_.height()) *
                       std::clamp(letterFill_ * variation.size, 0.05f, 1.0f);
    const float scale = longer > 0.0f ? room / longer : 0.0f;
    const glm::vec2 variedMiddle = (variedLow + variedHigh) * 0.5f, centre = drawArea_.center();
    for (auto& stroke : varied)
        for (glm::vec2& p : stroke)
            p = centre + (p - variedMiddle) * scale;
    return varied;
}

ReplayResult StrokeReplay::Replay(const LetterSample& sample, const Variation& variation) {
    result_ = ReplayResult{};
    const auto strokes = ToScreen(sample, variation);
    if (strokes.empty()) return std::move(result_);
    if (protocol_ == Protocol::Game)
        ReplayGame(strokes);
    else
        ReplayComposite(strokes);
    return std::move(result_);
}

void StrokeReplay::ReplayGame(const std::vector<std::vector<glm::vec2>>& strokes) {
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const auto& stroke = strokes[k];
        if (stroke.empty()) continue;
        result_.status = CaptureStatus::NothingSeen;
        DrawStrokeTimed(stroke);
        Step(false, stroke.back());  // release: the capture, at the end of this frame
        Step(false, stroke.back());  // the line is emptied at the end of this one
        if (result_.status == CaptureStatus::Captured) {
            result_.acceptedStroke = static_cast<int>(k);
            return;
        }
        if (result_.status == CaptureStatus::TooShort) ++result_.refusedStrokes;
    }
    result_.status = result_.refusedStrokes > 0 ? CaptureStatus::TooShort : CaptureStatus::NothingSeen;
}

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
    for (engine::Ref<engine::GameObject>& kept : keptStrokes_)
        if (kept) engine::Destroy(*kept);
    keptStrokes_.clear();
}

void StrokeReplay::Step(bool down, glm::vec2 position) {
    feed_->Set(down, position);
    clock_->Advance(frameSeconds_);
    world_->Frame();
}

void StrokeReplay::DrawStroke(const std::vector<glm::vec2>& stroke) {
    Step(true, stroke.front());  // the press adds no point
    for (const glm::vec2& point : stroke)
        Step(true, point);
}

void StrokeReplay::DrawStrokeTimed(const std::vector<glm::vec2>& stroke) {
    Step(true, stroke.front());  // the press adds no point
    const double duration = static_cast<double>(stroke.size() - 1) / kSampleHz;
    for (int frame = 1;; ++frame) {
        const double t = frame * frameSeconds_;
        if (t >= duration) {
            Step(true, stroke.back());
            return;
        }
        const double at = t * kSampleHz;
        const auto i = static_cast<std::size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(i));
        Step(true, stroke[i] + (stroke[i + 1] - stroke[i]) * f);
    }
}

void StrokeReplay::LiftUnseen(glm::vec2 position) {
    capture_->isDraw = false;
    Step(false, position);
    capture_->isDraw = true;
}

void StrokeReplay::KeepStroke() {
    const engine::LineRenderer* live = capture_->currentLineRenderer.Get();
    if (!live) return;
    engine::GameObject& copy = engine::Instantiate(*capture_->brush);
    if (auto* line = copy.GetComponentInChildren<engine::LineRenderer>(true))
        line->SetPositions(live->GetPositions());
    keptStrokes_.emplace_back(&copy);
}

void StrokeReplay::OnDrawed(engine::Texture2D& image) {
    result_.status = CaptureStatus::Captured;
    result_.capture = std::make_unique<engine::Texture2D>(image);
    announced_.reset();
    const double matrixSeconds = SecondsOf([&] { matrix_->OnDrawed(image); });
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
