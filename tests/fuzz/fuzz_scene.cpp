// Scene files as the loader reads them: any bytes must give a running scene or one error line,
// never a crash, a hang or a half-built scene.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/Color.h>
#include <engine/core/Console.h>
#include <engine/core/ListenerList.h>
#include <engine/core/Script.h>
#include <engine/core/World.h>
#include <engine/data/ComponentRegistry.h>
#include <engine/data/Paths.h>

namespace {

// Element type of the probe's slots, so a list of structures with a reference inside is covered
// too.
struct Slot {
    int id = 0;
    engine::Ref<engine::GameObject> prefab;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("prefab", prefab);
    }
};

// The value 1 lies between the two enumerators and belongs to neither, so not every number from 0
// to 2 is a kind.
enum class Kind { Plain = 0, Fancy = 2 };

// One field of every kind the loader reads, so the fuzzer reaches every reader.
class Probe : public engine::Script<Probe> {
public:
    Probe() { Invokable("Poke", &Probe::Poke); }
    // Hands the visitor each field with its name. A new field has to be added here as well, or the
    // visitor never sees it.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("index", index);
        v("speed", speed);
        v("label", label);
        v("kind", kind);
        v("offset", offset);
        v("turn", turn);
        v("tint", tint);
        v("target", target);
        v("peer", peer);
        v("slots", slots);
        v("flags", flags);
        v("onPoke", onPoke);
    }
    void Poke() {}

    int count = 1;
    unsigned index = 0;
    float speed = 0.0f;
    std::string label;
    Kind kind = Kind::Plain;
    glm::vec3 offset{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> peer;
    std::vector<Slot> slots;
    std::vector<bool> flags;
    engine::ListenerList<> onPoke;
};

// Builds the world on the first call and returns the same one afterwards; the probe is registered
// before any scene text is loaded.
engine::World& TheWorld() {
    static engine::World* world = [] {
        engine::Console::SetTerminalEnabled(false);
        engine::Paths::SetAssetsFolder("/nonexistent-glyph-run-assets");
        engine::ComponentRegistry::Register<Probe>("Probe");
        return new engine::World(std::make_unique<engine::ManualClock>());
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World& world = TheWorld();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = world.LoadSceneFromText(text, "fuzz.scene.json");
    // Only a scene that loaded gets a frame, which takes its components past loading into running.
    // A refused text is a normal outcome, so both paths return 0.
    if (result) world.Frame();
    return 0;
}
