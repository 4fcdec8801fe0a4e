// Letter template files: any bytes must give a usable square grid or one error line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/data/ComponentRegistry.h>

#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawMatrixData.h"
#include "data/SceneLoader.h"

namespace {

using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData;

void Setup() {
    // The static initializer runs on the first input only, so the component is registered and the
    // world made once. The world is never deleted and serves the later inputs too.
    static bool done = [] {
        engine::Console::SetTerminalEnabled(false);
        engine::ComponentRegistry::Register<DrawMatrixData>("DrawMatrixData");
        new engine::World(std::make_unique<engine::ManualClock>());
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    engine::AssetStore assets;
    engine::SceneLoader loader(assets);
    const auto scene =
        loader.LoadTemplateText(std::string_view(reinterpret_cast<const char*>(data), size), "letters/F.json");
    if (!scene) return 0;
    // Taking front() relies on a loaded template having at least one root object. A root without
    // the letter component is a valid outcome and ends the run.
    const DrawMatrixData* letter = scene->rootObjects().front()->GetComponent<DrawMatrixData>();
    if (!letter) return 0;
    // Whatever was loaded, the grid the recognizer reads must be whole.
    if (letter->rows != letter->cols || letter->matrixSource.size() != std::size_t(letter->rows) * letter->cols)
        __builtin_trap();
    // Reads each cell through the accessor, x as the row and y as the column, so an index that
    // strays outside the grid can show up under a sanitizer.
    for (int x = 0; x < letter->rows; ++x)
        for (int y = 0; y < letter->cols; ++y)
            (void)letter->GetValue(x, y);
    return 0;
}
