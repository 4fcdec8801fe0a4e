// Recognition of one stroke capture of the game scene's size (512 x 512): the matrix recognizer
// with every letter template the playground scene lists, the histogram recognizer with its
// training set, and in the same run the floor — one pass over the capture's bytes (a memcpy of
// them). Both recognitions start from the capture as the stroke capture announces it, so they
// include the scan for the drawn area. Targets: matrix recognition at most 0.3 ms and at most
// 6 x the floor, histogram recognition at most 1 ms.
//
//   recognition_bench [--train ASSET_PATH] [benchmark flags]
// --train names the histogram training set (a TextureGroupData file, default imagesets/histogram-train.json).
// When it cannot be loaded the bench trains on as many made-up 32 x 32 images instead, since the
// cost depends on the number of training images, not on what they show; it says which it used.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <random>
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

#include "GAME/Scripts/Data/TextureGroupData.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GameStart.h"

namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::TextureGroup;
using GAME::Scripts::Data::TextureGroupData;
using GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

constexpr int kCaptureSize = 512;
constexpr const char* kScene = "scenes/DrawPlayground.scene.json";
constexpr int kMadeUpTrainingImages = 200;  // what the first half of the train writers gives
constexpr float kBrushRadius = 22.0f;       // a stroke 44 pixels wide, thick enough to fill template cells

// An "S" of about 190 x 360 pixels drawn with a round brush, as the drawing camera renders one:
// an arc over the top of an upper circle into the middle, then round a lower circle.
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

struct Scene {
    Scene() : world(std::make_unique<engine::RealClock>()), capture(StrokeCapture()) {
        StartGame(world, engine::EngineSystems::Headless);
        auto& matrixObject = engine::GameObject::Create("Matrix");
        matrix = &matrixObject.AddComponent<DrawRecognizerWithMatrix>();
        for (const std::string& path : TemplatePaths()) {
            std::string error;
            engine::GameObject* root = world.assets().LoadTemplate(path, &error);
            if (!root) throw std::runtime_error(error);
            matrix->drawMatrixData.emplace_back(root->GetComponent<DrawMatrixData>());
        }
    }

    // The playground's template list, as its DrawRecognizerWithMatrix names it.
    static std::vector<std::string> TemplatePaths() {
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

    void Train(const std::string& assetPath) {
        std::string error;
        engine::GameObject* root = world.assets().LoadTemplate(assetPath, &error);
        TextureGroupData* data = root ? root->GetComponent<TextureGroupData>() : nullptr;
        if (data) {
            trainingNote = assetPath;
        } else {
            data = &world.assets().CreateTemplate("made-up").AddComponent<TextureGroupData>();
            MakeUpTrainingSet(*data);
            trainingNote =
                "made up (" + assetPath + ": " + (error.empty() ? "no TextureGroupData" : error) + ")";
        }
        engine::GameObject& object = engine::GameObject::Create("Histogram");
        object.SetActive(false);
        histogram = &object.AddComponent<HistogramAnalysisController>();
        histogram->trainData = data;
        object.SetActive(true);
        for (const auto& group : data->groups)
            trainingImages += static_cast<int>(group.textureSet.size());
    }

    void MakeUpTrainingSet(TextureGroupData& data) {
        std::mt19937 random(5);
        for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k) {
            TextureGroup group;
            group.id = static_cast<DrawTypes>(k);
            for (int i = 0; i < kMadeUpTrainingImages / GAME::Scripts::Data::kDrawTypeCount; ++i) {
                madeUp.push_back(std::make_unique<engine::Texture2D>(32, 32));
                for (int p = 0; p < 120; ++p)
                    madeUp.back()->SetPixel(8 + static_cast<int>(random() % 16),
                                            8 + static_cast<int>(random() % 16), engine::Color::White());
                madeUp.back()->Apply();
                group.textureSet.emplace_back(madeUp.back().get());
            }
            data.groups.push_back(std::move(group));
        }
    }

    engine::World world;
    std::unique_ptr<engine::Texture2D> capture;
    DrawRecognizerWithMatrix* matrix = nullptr;
    HistogramAnalysisController* histogram = nullptr;
    std::vector<std::unique_ptr<engine::Texture2D>> madeUp;
    std::string trainingNote;
    int trainingImages = 0;
};

Scene* scene = nullptr;

void Floor(benchmark::State& state) {
    const auto bytes = scene->capture->rawData();
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void MatrixRecognition(benchmark::State& state) {
    for (auto _ : state) {
        scene->matrix->OnDrawed(*scene->capture);
        benchmark::DoNotOptimize(scene->matrix->id);
    }
    state.SetLabel("announced " + ToString(scene->matrix->id) + ", " +
                   std::to_string(scene->matrix->drawMatrixData.size()) + " templates");
}

void HistogramRecognition(benchmark::State& state) {
    for (auto _ : state) {
        scene->histogram->OnDrawed(*scene->capture);
        benchmark::DoNotOptimize(scene->histogram->id);
    }
    state.SetLabel(std::to_string(scene->trainingImages) + " training images");
}

// Keeps each benchmark's mean time per iteration in milliseconds for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> milliseconds;
};

std::string TakeTrainOption(int& argc, char** argv) {
    std::string train = "imagesets/histogram-train.json";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--train") {
            train = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    return train;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string train = TakeTrainOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    engine::Console::SetTerminalEnabled(false);
    Scene made;
    made.Train(train);
    scene = &made;

    benchmark::RegisterBenchmark("Floor/memcpy_of_capture", Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MatrixRecognition", MatrixRecognition)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HistogramRecognition", HistogramRecognition)->Unit(benchmark::kMillisecond);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double floor = reporter.milliseconds["Floor/memcpy_of_capture"];
    const double matrix = reporter.milliseconds["MatrixRecognition"];
    const double histogram = reporter.milliseconds["HistogramRecognition"];
    std::cout.setf(std::ios::fixed);
    std::cout.precision(4);
    std::cout << "\ncapture " << kCaptureSize << " x " << kCaptureSize
              << ", training set: " << made.trainingNote
              << "\nfloor (memcpy of the capture's bytes): " << floor << " ms"
              << "\nmatrix recognition:    " << matrix << " ms = " << std::setprecision(2) << matrix / floor
              << " x floor, " << made.matrix->drawMatrixData.size()
              << " templates (targets at most 0.3 ms and at most 6 x the floor)" << std::setprecision(4)
              << "\nhistogram recognition: " << histogram << " ms = " << std::setprecision(2)
              << histogram / floor << " x floor, " << made.trainingImages
              << " training images (target at most 1 ms)\n";
    benchmark::Shutdown();
    return 0;
}
