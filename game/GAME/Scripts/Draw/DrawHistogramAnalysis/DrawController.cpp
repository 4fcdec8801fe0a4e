/*
 * Turns pointer input into line strokes and hands each finished stroke on as an image. Every frame
 * Update runs Drawing, which first settles a waiting letter and then treats the pointer as
 * pressed, released or held. Held frames add points through PointToMousePos, while a release
 * starts SaveTextureCoroutine, which tests the point count, captures at the end of the frame and
 * announces the result. `_pending` and `_joinUntil` link the coroutine back to Drawing: the
 * coroutine sets them, and the next press or FinishLetterWhenDue clears them. `_drawed` holds the
 * newest image and is set only in Capture.
 */
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <engine/core/Console.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <engine/render/RectInt.h>

#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"
#include "KelvoSDK/Scripts/Managers/InputRaycastUtils.h"

namespace GAME::Scripts::Draw::DrawHistogramAnalysis {
namespace {

using GAME::Scripts::Draw::Drawing::DrawUtils;

constexpr int kPointer = 0;                  // mouse button 0, the first touch on a touch screen
constexpr float kSamePointSquared = 1e-10f;  // the engine's vector equality
constexpr float kSavedPadding = 2.0f;        // saved drawings take the histogram recognizer's form
constexpr const char* kSaveFolder = "/_GAME/Datas/Draw/Dataset/Test/";

// The local date-time now as 100-nanosecond ticks since 1 January of the year 1, the count the
// saved file names carry, so that they sort by when they were drawn.
std::int64_t LocalTicksNow() {
    constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    // One tick is 100 ns, so nanoseconds are divided by 100 and seconds multiplied by 10,000,000.
    // A zone one hour ahead of UTC has tm_gmtoff 3600 and adds 36,000,000,000 ticks. The
    // broken-down time is needed for that offset alone.
    return kTicksAtUnixEpoch + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000;
}

// Whether any pixel belongs to the drawing; stops at the first one.
bool HasDrawnPixel(const engine::Texture2D& image) {
    // Four bytes per pixel, of which the fourth, alpha, is ignored: a black background counts as
    // empty whether it is opaque or transparent. The `i + 2` bound keeps the reads inside the data
    // and makes an empty image return false.
    const auto bytes = image.rawData();
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 4)
        if ((bytes[i] | bytes[i + 1] | bytes[i + 2]) != 0) return true;
    return false;
}

}  // namespace

DrawController::DrawController() {
    Invokable("SaveTexture", &DrawController::SaveTexture);
}

void DrawController::Awake() {
    const engine::RenderTexture* target = drawTexture.Get();
    // Without a drawTexture there is no size to allocate for. Nothing depends on this having run,
    // since FittedTarget and Capture make what they find absent or of the wrong size.
    if (!target) return;
    _fitted = std::make_shared<engine::RenderTexture>(target->width(), target->height());
    _firstImage = std::make_shared<engine::Texture2D>(target->width(), target->height());
}

void DrawController::Update() {
    Drawing();
}

using Assets::KelvoSDK::Scripts::InputRaycastUtils;

void DrawController::Drawing() {
    // Before the isDraw test: a gate that closed meanwhile must not leave the letter on screen.
    FinishLetterWhenDue();
    if (!isDraw) return;
    // A press on a screen button (pause, say) is the button's: it must not also reach the gates
    // as a stroke too short to count.
    Press press = Press::None;
    if (engine::Input::GetMouseButtonDown(kPointer)) {
        press = Pressed();
        // Decided only in the frame of the press and then held, so a pointer that slides off a
        // button stays ignored until it comes up. The frame of the release returns as well, so
        // that release never starts a capture.
        _pressOnScreenUI = press == Press::Control;
    }
    if (_pressOnScreenUI) {
        if (!engine::Input::GetMouseButton(kPointer)) _pressOnScreenUI = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(kPointer)) {
        const bool onPad = press == Press::DrawPad;
        if (IsLetterOpen()) {
            JoinStroke();
            // One stroke begun on the pad is enough to make the whole joined letter the pad's,
            // even if a later stroke starts on the track.
            _letterOnDrawPad = _letterOnDrawPad || onPad;
        } else {
            ClearBrush();
            _letterOnDrawPad = onPad;
        }
        OnDrawStart.Invoke();
        return;
    }
    if (engine::Input::GetMouseButtonUp(kPointer)) {
        StartRoutine(SaveTextureCoroutine());
        // With joining on, the line must outlive the release, so emptying it is left to
        // FinishLetterWhenDue.
        if (joinInterval <= 0.0f) StartRoutine(ClearBrushCoroutine());
        return;
    }
    if (!engine::Input::GetMouseButton(kPointer)) return;
    PointToMousePos();
    const float now = engine::Time::time();
    // lastUpdateTime carries over from one stroke to the next, so a stroke's first held frame may
    // already capture. With an interval of 0.2 and a last capture at 3.0, the next comes in the
    // first held frame at 3.2 or later.
    if (isUpdateMode && now - lastUpdateTime >= updateInterval) {
        lastUpdateTime = now;
        StartRoutine(SaveTextureCoroutine());
    }
}

// Only the first hit decides. A pad covered by another graphic therefore counts as a control, as
// does a hit whose object is gone.
DrawController::Press DrawController::Pressed() const {
    const std::vector<engine::UIRaycastHit> hits = InputRaycastUtils::GetEventSystemRaycastResults();
    if (hits.empty()) return Press::Track;
    const engine::GameObject* topmost = hits.front().gameObject.Get();
    return topmost && topmost->CompareTag(kDrawPadTag) ? Press::DrawPad : Press::Control;
}

void DrawController::PointToMousePos() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        if (!_warnedNoCamera)
            engine::Console::LogWarning("DrawController on " + gameObject().Path() +
                                        ": there is no main camera (an enabled camera tagged MainCamera), so "
                                        "the pointer cannot draw");
        _warnedNoCamera = true;
        return;
    }
    const glm::vec2 screen = engine::Input::mousePosition();
    engine::RaycastHit hit;
    // A miss leaves lastPos and _lastScreen alone, so the next hit in the same stroke is joined to
    // the last point by a straight run of filled points.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit)) return;
    const glm::vec3 offset = hit.point - lastPos;
    // The limit is a squared distance, 1e-10 for 0.00001 units. Skipped moves are not lost:
    // lastPos stays put, so slow drift adds up until it passes the limit.
    if (glm::dot(offset, offset) < kSamePointSquared) return;
    // A move is cut into as many equal steps as spacings fit in it on screen, rounded: a small
    // move (under one and a half spacings) adds just its point, and a stroke's count follows its
    // length on screen however many frames it took. A stroke's first point is only itself:
    // lastPos may still hold where the previous stroke ended.
    const engine::LineRenderer* line = currentLineRenderer.Get();
    const glm::ivec2 size = engine::Input::screenSize();
    const float spacing = pointSpacing * static_cast<float>(std::max(1, std::min(size.x, size.y)));
    int steps = 1;
    // On a 1080 x 1920 screen the default spacing is 1080 / 120 = 9 pixels. A move of 40 pixels
    // gives 4.44, rounded to 4 steps: points at 1/4, 1/2 and 3/4 of the way, then the hit point. A
    // move of 13 pixels gives 1.44 and adds the hit point alone.
    if (line && line->positionCount() > 0 && spacing > 0.0f)
        steps = std::max(1, static_cast<int>(std::lround(glm::distance(screen, _lastScreen) / spacing)));
    const glm::vec3 from = lastPos;
    // `from` is a copy taken before the loop. The filled points are interpolated in world space,
    // not ray-cast, so over an uneven collider they lie on the chord between the two hits.
    for (int k = 1; k < steps; ++k)
        AddAPoint(from + offset * (static_cast<float>(k) / static_cast<float>(steps)));
    AddAPoint(hit.point);
    lastPos = hit.point;
    _lastScreen = screen;
}

void DrawController::AddAPoint(const glm::vec3& pointPos) {
    engine::LineRenderer* line = currentLineRenderer.Get();
    if (!line) return;
    const int count = line->positionCount();
    line->SetPositionCount(count + 1);
    line->SetPosition(count, pointPos);
}

void DrawController::ClearBrush() {
    // A living line is emptied and reused, so the brush is instantiated again only when the line
    // is absent or destroyed.
    if (engine::LineRenderer* line = currentLineRenderer.Get()) {
        line->SetPositionCount(0);
        return;
    }
    if (!brush) {
        engine::Console::LogError("DrawController on " + gameObject().Path() +
                                  ": brush is not set, so strokes cannot be drawn");
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*brush);
    currentLineRenderer = copy.GetComponentInChildren<engine::LineRenderer>(true);
    if (!currentLineRenderer)
        engine::Console::LogError("DrawController on " + gameObject().Path() + ": the brush " +
                                  brush->name() + " carries no LineRenderer, so strokes cannot be drawn");
}

void DrawController::SaveTexture() {
    StartRoutine(SaveTextureCoroutine());
}

// Summing over all strokes lets short ones count together: with a threshold of 15, strokes of 10
// and 8 points fail singly but pass as a letter of 18.
int DrawController::LetterPointCount() const {
    int count = currentLineRenderer ? currentLineRenderer->positionCount() : 0;
    for (const engine::Ref<engine::GameObject>& earlier : _earlier)
        if (earlier)
            if (const auto* line = earlier->GetComponentInChildren<engine::LineRenderer>(true))
                count += line->positionCount();
    return count;
}

void DrawController::FinishLetterWhenDue() {
    // Unscaled time keeps the wait running while game time is slowed or stopped.
    if (_pending == Pending::None || engine::Time::unscaledTime() < _joinUntil) return;
    // The state is reset before any listener runs, so a listener asking IsLetterOpen already sees
    // the letter as closed, and the outcome cannot be announced twice. Pending::Nothing passes
    // both branches but still gets the emptying and OnDrawEnd.
    const Pending outcome = std::exchange(_pending, Pending::None);
    if (outcome == Pending::Success)
        OnDrawSuccess.Invoke();
    else if (outcome == Pending::Failure)
        OnDrawFailed.Invoke();
    ClearLetter();
    OnDrawEnd.Invoke();
}

void DrawController::JoinStroke() {
    // Stops the countdown, which would otherwise run out in the middle of the new stroke and empty
    // the letter under the finger.
    _pending = Pending::None;
    engine::LineRenderer* line = currentLineRenderer.Get();
    if (!line || !brush) {
        ClearBrush();
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*brush);
    // The old points move to the copy while currentLineRenderer stays the live line, so AddAPoint
    // needs no knowledge of joining.
    if (auto* kept = copy.GetComponentInChildren<engine::LineRenderer>(true))
        kept->SetPositions(line->GetPositions());
    _earlier.emplace_back(&copy);
    line->SetPositionCount(0);
}

void DrawController::ClearLetter() {
    ClearBrush();
    for (engine::Ref<engine::GameObject>& earlier : _earlier)
        if (earlier) engine::Destroy(*earlier);
    _earlier.clear();
}

// Runs for releases, periodic captures and SaveTexture alike. What tells them apart is whether the
// button is still held: while it is, OnDrawed may be announced, but no outcome is set or invoked.
engine::Routine DrawController::SaveTextureCoroutine() {
    // A finished stroke's outcome waits for the letter's next stroke when strokes may join.
    const auto finish = [this](Pending outcome) {
        if (joinInterval <= 0.0f) {
            if (outcome != Pending::Nothing)
                (outcome == Pending::Success ? OnDrawSuccess : OnDrawFailed).Invoke();
            return;
        }
        _pending = outcome;
        _joinUntil = engine::Time::unscaledTime() + joinInterval;
    };
    const int count = LetterPointCount();
    if (count <= triggerPointThresh) {
        if (!engine::Input::GetMouseButton(kPointer)) finish(Pending::Failure);
        co_return;
    }
    co_await engine::EndOfFrame();
    // Nothing to announce, but a letter kept for joining must still be emptied in time.
    const auto nothing = [&] {
        if (!engine::Input::GetMouseButton(kPointer)) finish(Pending::Nothing);
    };
    // The fitted render is tried first; the plain copy of drawTexture is the fallback, and only
    // its failure ends the capture.
    if (!CaptureFitted() && !CaptureDrawTexture()) {
        nothing();
        co_return;
    }
    if (!HasDrawnPixel(*_drawed)) {
        engine::Console::LogWarning("DrawController on " + gameObject().Path() +
                                    ": the capture holds no drawn pixel (the drawing camera saw none of the "
                                    "stroke); nothing was classified");
        nothing();
        co_return;
    }
    if (savePNG) StorePNG(*_drawed);
    // Keeps the image alive through the announcement even if a listener starts another capture.
    const std::shared_ptr<engine::Texture2D> capture = _drawed;
    OnDrawed.Invoke(*capture);
    if (!engine::Input::GetMouseButton(kPointer)) finish(Pending::Success);
}

engine::Routine DrawController::ClearBrushCoroutine() {
    // The first wait ends with the release frame, whose capture still needs the line; the second
    // ends one frame later, when the line may go.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    ClearBrush();
    OnDrawEnd.Invoke();
}

bool DrawController::CaptureDrawTexture() {
    engine::RenderTexture* target = drawTexture.Get();
    if (!target) {
        engine::Console::LogError("DrawController on " + gameObject().Path() +
                                  ": drawTexture is not set, so nothing can be captured");
        return false;
    }
    Capture(*target);
    return true;
}

void DrawController::Capture(engine::RenderTexture& target) {
    // The active render texture is shared by all rendering code, so it is put back once the pixels
    // are read.
    const engine::Ref<engine::RenderTexture> previous = engine::RenderTexture::active;
    engine::RenderTexture::active = &target;
    std::shared_ptr<engine::Texture2D> image = _drawed ? std::move(_drawed) : std::move(_firstImage);
    // A use count above 1 means someone still holds the image, such as a SaveTextureCoroutine in
    // the midst of announcing it. Writing over it would change the picture under that holder, so a
    // new one is made.
    if (!image || image.use_count() != 1 || image->width() != target.width() ||
        image->height() != target.height())
        image = std::make_shared<engine::Texture2D>(target.width(), target.height());
    image->ReadPixels(engine::RectInt{0, 0, target.width(), target.height()}, 0, 0);
    image->Apply();
    engine::RenderTexture::active = previous;
    _drawed = std::move(image);
}

bool DrawController::CaptureFitted() {
    engine::Camera* drawing = nullptr;
    for (engine::Camera* camera : engine::Camera::allEnabled())
        if (camera->targetTexture && camera->targetTexture == drawTexture) drawing = camera;
    // The fit scales x and y in view space, which matches size on screen only without perspective.
    if (!drawing || !drawing->orthographic) return false;
    struct Kept {
        engine::LineRenderer* line;
        std::vector<glm::vec3> positions;
        float startWidth, endWidth, widthMultiplier;
    };
    std::vector<Kept> kept;
    std::vector<std::vector<glm::vec3>> inView;  // each line's points in the camera's view space
    const glm::mat4 toView = drawing->worldToCameraMatrix();
    // Starting from the reversed extremes makes the first point set both corners.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (engine::LineRenderer* line : engine::LineRenderer::allEnabled()) {
        // The mask holds one bit per layer: layer 5 is tested with 1 << 5 = 32. Lines skipped here
        // are neither measured nor moved.
        if (line->positionCount() < 1 || !(drawing->cullingMask & (1u << line->gameObject().layer())))
            continue;
        kept.push_back({line, line->GetPositions(), line->startWidth, line->endWidth, line->widthMultiplier});
        auto& points = inView.emplace_back();
        for (const glm::vec3& world : line->WorldPositions()) {
            const glm::vec3 view = glm::vec3(toView * glm::vec4(world, 1.0f));
            points.push_back(view);
            low = glm::min(low, glm::vec2(view));
            high = glm::max(high, glm::vec2(view));
        }
    }
    if (kept.empty()) return false;
    // The letter keeps its proportions; its longer side becomes captureFill of the view's shorter
    // side, its middle the view's middle, so the recognizers see every letter at one size.
    const float viewShorter = 2.0f * drawing->orthographicSize * std::min(1.0f, drawing->aspect());
    const float letter = std::max(high.x - low.x, high.y - low.y);
    const float fitted = std::clamp(captureFill, 0.05f, 1.0f) * viewShorter;
    // With orthographicSize 5 and aspect 0.5 the shorter side is 2 * 5 * 0.5 = 5, and a fill of
    // 0.7 makes `fitted` 3.5. A letter 7 units long is scaled by 0.5, and a captureBrush of 0.16
    // gives a width of 0.56. A letter without extent, a single dot, keeps scale 1 to avoid
    // dividing by zero and is only centred.
    const float scale = letter > 1e-6f ? fitted / letter : 1.0f;
    const glm::vec2 middle = (low + high) * 0.5f;
    const glm::mat4 toWorld = glm::inverse(toView);
    const float width = std::max(captureBrush, 0.0f) * fitted;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        engine::LineRenderer& line = *kept[k].line;
        // The points were measured in world space, but SetPositions takes them in the line's own
        // space, so a line not using world space needs the way back through its transform.
        const glm::mat4 toLine = line.useWorldSpace ? glm::mat4(1.0f) : line.transform().worldToLocalMatrix();
        std::vector<glm::vec3> moved;
        moved.reserve(inView[k].size());
        for (const glm::vec3& view : inView[k]) {
            const glm::vec2 xy = (glm::vec2(view) - middle) * scale;
            // view.z is kept, so each point stays at its depth from the camera.
            moved.push_back(glm::vec3(toLine * toWorld * glm::vec4(xy, view.z, 1.0f)));
        }
        line.SetPositions(moved);
        line.startWidth = line.endWidth = width;
        line.widthMultiplier = 1.0f;
    }
    engine::RenderTexture& scratch = FittedTarget(*drawing);
    const engine::Ref<engine::RenderTexture> shown = drawing->targetTexture;
    drawing->targetTexture = &scratch;
    drawing->Render();
    drawing->targetTexture = shown;
    Capture(scratch);
    // Must undo everything changed above, on every line in `kept`; a value left out would show in
    // the player's own stroke from the next frame on.
    for (const Kept& k : kept) {
        k.line->SetPositions(k.positions);
        k.line->startWidth = k.startWidth;
        k.line->endWidth = k.endWidth;
        k.line->widthMultiplier = k.widthMultiplier;
    }
    return true;
}

// Requires a camera with a targetTexture, which is dereferenced unchecked; CaptureFitted picks
// only such cameras.
engine::RenderTexture& DrawController::FittedTarget(const engine::Camera& drawing) {
    const engine::RenderTexture& shown = *drawing.targetTexture;
    if (!_fitted || _fitted->width() != shown.width() || _fitted->height() != shown.height())
        _fitted = std::make_shared<engine::RenderTexture>(shown.width(), shown.height());
    // A camera that keeps its colours draws the fitted letter over what its texture shows.
    if (drawing.clearFlags == engine::CameraClearFlags::Depth ||
        drawing.clearFlags == engine::CameraClearFlags::Nothing) {
        const auto& raw = shown.rawData();
        // The copy relies on both textures having the same size, which the check above has just
        // ensured.
        std::copy(raw.begin(), raw.end(), _fitted->pixels().begin());
    }
    return *_fitted;
}

void DrawController::StorePNG(const engine::Texture2D& capture) const {
    // Cropping comes first so that the padding is measured from the letter's edge and not from the
    // edge of the whole capture.
    const auto cropped = DrawUtils::CropActiveArea(capture);
    const auto padded = DrawUtils::ExpandTexture(*cropped, kSavedPadding, engine::Color::Clear());
    DrawUtils::WritePNG(*padded, "drawed" + std::to_string(LocalTicksNow()), kSaveFolder);
}

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
