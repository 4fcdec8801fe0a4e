// The settings store opening a file of any bytes: it is used, set aside or refused, and the game
// goes on; nothing crashes and the store it gives reads and writes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <engine/core/Console.h>
#include <engine/store/SettingsStore.h>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        engine::Console::SetTerminalEnabled(false);
        const fs::path f = fs::temp_directory_path() / ("glyph-fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "settings.db";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec))
        fs::remove(entry.path(), ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    std::string refusal;
    const auto store = engine::SettingsStore::Open(file.string(), refusal);
    if (!store) {
        if (refusal.empty()) __builtin_trap();
        return 0;
    }
    (void)store->GetInt("level");
    (void)store->GetFloat("musicMasterVolume");
    (void)store->GetString("name");
    (void)store->TypeOf("isAudioPlaying");
    store->SetInt("level", 2);
    if (store->GetInt("level") != 2) __builtin_trap();
    return 0;
}
