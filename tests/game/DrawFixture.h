#pragma once

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawMatrixData.h"
#include "GameStart.h"
#include "TestTempPath.h"

namespace drawing_tests {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData;

// A World on a manual clock with the console captured (terminal off) and the game's classes
// registered, so letter templates load by class name.
class DrawTest : public ::testing::Test {
protected:
    explicit DrawTest(engine::EngineSystems systems = engine::EngineSystems::Headless) {
        engine::Console::SetTerminalEnabled(false);
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
        StartGame(*world_, systems);
        console_ = std::make_unique<engine::ConsoleCapture>();
    }
    ~DrawTest() override {
        console_.reset();
        world_.reset();
        engine::Console::SetTerminalEnabled(true);
    }

    void Step(double seconds = 1.0 / 60.0) {
        clock_->Advance(seconds);
        world_->Frame();
    }
    engine::World& world() { return *world_; }
    engine::ConsoleCapture& console() { return *console_; }

    std::size_t WarningCount() const {
        std::size_t count = 0;
        for (const auto& line : console_->lines())
            count += line.level == engine::LogLevel::Warning;
        return count;
    }

    // One of the game's letter templates, as the asset store loads it.
    DrawMatrixData& Letter(DrawTypes type) {
        std::string error;
        engine::GameObject* root =
            world_->assets().LoadTemplate("letters/" + ToString(type) + ".json", &error);
        if (!root) ADD_FAILURE() << error;
        return *root->GetComponent<DrawMatrixData>();
    }

    // A template made in code from rows written top row first, "1" for a set cell.
    DrawMatrixData& Template(DrawTypes type, const std::vector<std::string>& rowsFromTop) {
        auto& data = world_->assets().CreateTemplate("template").AddComponent<DrawMatrixData>();
        DrawMatrixData::Grid grid(rowsFromTop.size(), std::vector<bool>(rowsFromTop.size(), false));
        for (std::size_t y = 0; y < rowsFromTop.size(); ++y)
            for (std::size_t x = 0; x < rowsFromTop[y].size(); ++x)
                grid[x][y] = rowsFromTop[y][x] == '1';
        data.SetMatrix(std::move(grid));
        data.drawType = type;
        return data;
    }

    // Five plain letter shapes, each reaching all four sides of the inner 5 x 5 cells, so that a
    // template's own image is the perfect match for it. Tests use these rather than the game's
    // letters, which are tuned on real strokes.
    std::vector<engine::Ref<DrawMatrixData>> PlainLetters() {
        const std::vector<std::vector<std::string>> rows = {
            {"0000000", "0100010", "0100010", "0010100", "0010100", "0001000", "0000000"},  // V
            {"0000000", "0111110", "0001000", "0001000", "0001000", "0111110", "0000000"},  // I
            {"0000000", "0111110", "0000100", "0001000", "0010000", "0111110", "0000000"},  // Z
            {"0000000", "0011100", "0100010", "0100010", "0100010", "0011100", "0000000"},  // O
            {"0000000", "0011110", "0100000", "0011100", "0000010", "0111100", "0000000"},  // S
        };
        std::vector<engine::Ref<DrawMatrixData>> letters;
        for (std::size_t k = 0; k < rows.size(); ++k)
            letters.emplace_back(&Template(static_cast<DrawTypes>(k), rows[k]));
        return letters;
    }

    // Images the test keeps alive for as long as it runs.
    engine::Texture2D& Image(int width, int height) {
        images_.push_back(std::make_unique<engine::Texture2D>(width, height));
        return *images_.back();
    }
    engine::Texture2D& Keep(std::unique_ptr<engine::Texture2D> image) {
        images_.push_back(std::move(image));
        return *images_.back();
    }

    // A scratch folder of this test, removed afterwards.
    std::filesystem::path Scratch() {
        if (scratch_.empty()) {
            scratch_ = TestTempPath("glyph-draw-");
            std::filesystem::create_directories(scratch_);
        }
        return scratch_;
    }
    void TearDown() override {
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }

private:
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ConsoleCapture> console_;
    std::vector<std::unique_ptr<engine::Texture2D>> images_;
    std::filesystem::path scratch_;
};

// Paints cells of an image white: the strokes of a drawing, or one pixel.
inline void Paint(engine::Texture2D& image, std::initializer_list<std::pair<int, int>> pixels,
                  const engine::Color& color = engine::Color::White()) {
    for (const auto& [x, y] : pixels)
        image.SetPixel(x, y, color);
    image.Apply();
}

// Fills the block [x, x + w) x [y, y + h) with a colour.
inline void Fill(engine::Texture2D& image, int x, int y, int w, int h,
                 const engine::Color& color = engine::Color::White()) {
    for (int i = x; i < x + w; ++i)
        for (int j = y; j < y + h; ++j)
            image.SetPixel(i, j, color);
    image.Apply();
}

}  // namespace drawing_tests
