// Recognition of one stroke capture as a scene makes it (the Game scene's by default: its board,
// drawing camera, brush and 512 x 512 render texture): a clean S drawn through that capture, the
// matrix recognizer with every letter template the scene lists, the histogram recognizer with the
// shipped training set, and in the same run the floor — one pass over the capture's bytes (a memcpy
// of them). Both recognitions start from the capture as the stroke capture announces it, so they
// include the scan for the drawn area. Targets: matrix recognition at most 0.3 ms and at most 6 x
// the floor, histogram recognition at most 1 ms.
//
//   recognition_bench [--scene Game|DrawPlayground] [benchmark flags]
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <engine/core/Console.h>
#include <engine/render/Texture2D.h>

#include "RecognitionTiming.h"

#include "CleanLetters.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "StrokeReplay.h"

namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

constexpr std::uint32_t kLetterSeed = 3;

struct Scene {
    explicit Scene(const std::string& name) : name(name) {
        std::string error;
        replay = glyph_tools::StrokeReplay::Open({.histogram = true, .scene = name}, error);
        if (!replay) throw std::runtime_error(error);
        for (const glyph_tools::CleanLetter& letter : glyph_tools::MakeCleanLetters(1, kLetterSeed)) {
            if (letter.sample.letter != DrawTypes::S) continue;
            glyph_tools::ReplayResult result = replay->Replay(letter.sample, letter.variation);
            if (!result.capture) throw std::runtime_error(name + ": the S was not captured");
            capture = std::move(result.capture);
        }
        matrix = &replay->matrix();
        histogram = replay->histogram();
        for (const auto& group : histogram->trainData->groups)
            trainingImages += static_cast<int>(group.textureSet.size());
    }

    std::string name;
    std::unique_ptr<glyph_tools::StrokeReplay> replay;
    std::unique_ptr<engine::Texture2D> capture;
    DrawRecognizerWithMatrix* matrix = nullptr;
    HistogramAnalysisController* histogram = nullptr;
    int trainingImages = 0;
};

Scene* scene = nullptr;

void Floor(benchmark::State& state) {
    recognition_timing::CopyCapture(state, *scene->capture);
}

void MatrixRecognition(benchmark::State& state) {
    recognition_timing::Recognize(state, *scene->matrix, *scene->capture);
    state.SetLabel("announced " + ToString(scene->matrix->id) + ", " +
                   std::to_string(scene->matrix->drawMatrixData.size()) + " templates");
}

void HistogramRecognition(benchmark::State& state) {
    recognition_timing::Recognize(state, *scene->histogram, *scene->capture);
    state.SetLabel(std::to_string(scene->trainingImages) + " training images");
}

std::string TakeSceneOption(int& argc, char** argv) {
    std::string name = "Game";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--scene") {
            name = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    return name;
}

const char* Verdict(bool met) {
    return met ? "met" : "NOT MET";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = TakeSceneOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    engine::Console::SetTerminalEnabled(false);
    std::unique_ptr<Scene> made;
    try {
        made = std::make_unique<Scene>(name);
    } catch (const std::exception& error) {
        std::cerr << "recognition_bench: " << error.what() << '\n';
        return 1;
    }
    scene = made.get();

    benchmark::RegisterBenchmark("Floor/memcpy_of_capture", Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MatrixRecognition", MatrixRecognition)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HistogramRecognition", HistogramRecognition)->Unit(benchmark::kMillisecond);
    recognition_timing::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double floor = reporter.milliseconds["Floor/memcpy_of_capture"];
    const double matrix = reporter.milliseconds["MatrixRecognition"];
    const double histogram = reporter.milliseconds["HistogramRecognition"];
    const std::size_t templates = made->matrix->drawMatrixData.size();
    std::printf("\n%s scene, capture %d x %d, a clean S read as %s (matrix) and %s (histogram)\n",
                name.c_str(), made->capture->width(), made->capture->height(),
                ToString(made->matrix->id).c_str(), ToString(made->histogram->id).c_str());
    std::printf("floor (memcpy of the capture's bytes): %.4f ms\n", floor);
    std::printf("matrix recognition, %zu templates: %.4f ms, target at most 0.3 ms: %s\n", templates, matrix,
                Verdict(matrix <= 0.3));
    std::printf("matrix recognition: %.2f x floor, target at most 6 x: %s\n", matrix / floor,
                Verdict(matrix <= 6.0 * floor));
    std::printf(
        "histogram recognition, %d training images: %.4f ms (%.2f x floor), target at most 1 ms: %s\n",
        made->trainingImages, histogram, histogram / floor, Verdict(histogram <= 1.0));
    benchmark::Shutdown();
    return 0;
}
