// Matrix recognition as a player who has taught the game their letters meets it: the Game scene's
// letter templates plus a full set of taught ones (every letter drawn on the teach screen as often
// as it asks), on one stroke capture of the game's size (512 x 512), and in the same run the floor,
// a memcpy of the capture's bytes. The recognition starts from the capture as the stroke capture
// announces it, so it includes the scan for the drawn area. Targets: at most 0.3 ms and at most
// 6 x the floor. The taught templates are all made from that one capture: what they show does not
// change what a recognition costs, only which letter it announces.
//
//   taught_bench [benchmark flags]
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/data/Paths.h>
#include <engine/render/Texture2D.h>

#include <engine/store/SettingsStore.h>
#include "RecognitionTiming.h"

#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GameStart.h"
#include "Tools/TaughtLetters.h"

namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;
using glyph::TaughtLetters;

constexpr int kCaptureSize = 512;
constexpr const char* kScene = "scenes/Game.scene.json";
constexpr float kBrushRadius = 22.0f;  // a stroke 44 pixels wide, thick enough to fill template cells
constexpr double kTargetMs = 0.3, kTargetFloors = 6.0;

// An "S" of about 190 x 360 pixels drawn with a round brush, as the drawing camera renders one.
std::unique_ptr<engine::Texture2D> StrokeCapture() {
    auto capture = std::make_unique<engine::Texture2D>(kCaptureSize, kCaptureSize);
    std::vector<std::pair<float, float>> points;
    constexpr float kDegree = 3.14159265f / 180.0f, kRadius = 85.0f;
    for (float a = 20.0f; a <= 270.0f; a += 1.0f)
        points.emplace_back(256.0f + kRadius * std::cos(a * kDegree),
                            335.0f + kRadius * std::sin(a * kDegree));
    for (float a = 90.0f; a >= -160.0f; a -= 1.0f)
        points.emplace_back(256.0f + kRadius * std::cos(a * kDegree),
                            165.0f + kRadius * std::sin(a * kDegree));
    for (const auto& [cx, cy] : points)
        for (int y = static_cast<int>(cy - kBrushRadius); y <= static_cast<int>(cy + kBrushRadius); ++y)
            for (int x = static_cast<int>(cx - kBrushRadius); x <= static_cast<int>(cx + kBrushRadius); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= kBrushRadius * kBrushRadius)
                    capture->SetPixel(x, y, engine::Color::White());
    capture->Apply();
    return capture;
}

// The Game scene's template list, as its DrawRecognizerWithMatrix names it.
std::vector<std::string> TemplatePaths() {
    const auto file = engine::Paths::ResolveAsset(kScene);
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> paths;
    const auto visit = [&](const auto& self, const nlohmann::json& objects) -> void {
        if (!objects.is_array()) return;
        for (const nlohmann::json& object : objects) {
            if (!object.is_object()) continue;
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
                if (component.is_object() && component.value("class", "") == "DrawRecognizerWithMatrix")
                    for (const nlohmann::json& path :
                         component["fields"].value("drawMatrixData", nlohmann::json::array()))
                        if (path.is_string()) paths.push_back(path.get<std::string>());
            self(self, object.value("children", nlohmann::json::array()));
        }
    };
    if (scene.is_object()) visit(visit, scene.value("objects", nlohmann::json::array()));
    if (paths.empty()) throw std::runtime_error(file.string() + ": lists no letter template");
    return paths;
}

struct Scene {
    Scene()
        : store(engine::SettingsStore::InMemory()),
          world(std::make_unique<engine::ManualClock>()),
          capture(StrokeCapture()) {
        StartGame(world, engine::EngineSystems::Headless);
        world.SetSettings(store.get());
        auto& object = engine::GameObject::Create("Recognizer");
        matrix = &object.AddComponent<DrawRecognizerWithMatrix>();
        for (const std::string& path : TemplatePaths()) {
            std::string error;
            engine::GameObject* root = world.assets().LoadTemplate(path, &error);
            if (!root) throw std::runtime_error(error);
            matrix->drawMatrixData.emplace_back(root->GetComponent<DrawMatrixData>());
        }
        shipped = matrix->drawMatrixData.size();
        auto& taught = object.AddComponent<TaughtLetters>();
        taught.recognizer = matrix;
        // Stored as the teach screen stores them and loaded as a later launch loads them: Teach
        // keeps no copy of a drawing the game already reads, and the bench wants them all.
        const std::optional<TaughtLetters::Grid> cells = matrix->InkCells(*capture, TaughtLetters::kCells);
        if (!cells) throw std::runtime_error("the capture has no ink to teach");
        for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k)
            for (int sample = 0; sample < TaughtLetters::kSamplesPerLetter; ++sample)
                store->SetString(TaughtLetters::Key(static_cast<DrawTypes>(k), sample),
                                 TaughtLetters::Encode(static_cast<DrawTypes>(k), *cells));
        taught.Load();
        if (taught.Count() != GAME::Scripts::Data::kDrawTypeCount * TaughtLetters::kSamplesPerLetter)
            throw std::runtime_error("the stored templates did not all load");
    }
    ~Scene() { world.SetSettings(nullptr); }

    std::unique_ptr<engine::SettingsStore> store;
    engine::World world;
    std::unique_ptr<engine::Texture2D> capture;
    DrawRecognizerWithMatrix* matrix = nullptr;
    std::size_t shipped = 0;
};

Scene* scene = nullptr;

void Floor(benchmark::State& state) {
    recognition_timing::CopyCapture(state, *scene->capture);
}

void MatrixRecognitionWithTaught(benchmark::State& state) {
    recognition_timing::Recognize(state, *scene->matrix, *scene->capture);
    state.SetLabel("announced " + ToString(scene->matrix->id) + ", " +
                   std::to_string(scene->matrix->drawMatrixData.size()) + " templates");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::Console::SetTerminalEnabled(false);
    Scene made;
    scene = &made;

    benchmark::RegisterBenchmark("Floor/memcpy_of_capture", Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MatrixRecognition/shipped_and_taught", MatrixRecognitionWithTaught)
        ->Unit(benchmark::kMillisecond);
    recognition_timing::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double floor = reporter.milliseconds["Floor/memcpy_of_capture"];
    const double matrix = reporter.milliseconds["MatrixRecognition/shipped_and_taught"];
    const bool met = matrix <= kTargetMs && matrix <= kTargetFloors * floor;
    std::cout.setf(std::ios::fixed);
    std::cout << std::setprecision(4) << "\ncapture " << kCaptureSize << " x " << kCaptureSize
              << "\nfloor (memcpy of the capture's bytes): " << floor << " ms"
              << "\nmatrix recognition, " << made.shipped << " shipped + "
              << made.matrix->drawMatrixData.size() - made.shipped << " taught templates: " << matrix
              << " ms = " << std::setprecision(2) << matrix / floor << " x floor (targets at most "
              << kTargetMs << " ms and at most " << kTargetFloors
              << " x the floor): " << (met ? "met" : "NOT MET") << '\n';
    benchmark::Shutdown();
    return 0;
}
