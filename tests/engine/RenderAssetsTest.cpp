/*
 * Checks how render textures, materials and PNG images on disk turn into objects that scene
 * components refer to, and how a bad file makes the load fail with a message. The tests write
 * small files into a scratch folder that the fixture has set as the assets folder, then load scene
 * text or a single asset against it. Asset paths in a scene are relative to that folder, while the
 * material test hands the reader a full path. The folder setting is shared static state, so the
 * fixture sets it up and clears it around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "TestTempPath.h"
#include "engine/data/AssetStore.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/start/EngineStart.h"
#include "engine/text/TextMesh.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// A scratch assets folder with the engine's classes and asset kinds registered.
class RenderAssetsTest : public EngineTest {
protected:
    // The textures folder has to exist before Write is called, because an output file stream
    // creates a file but not its parent directories. Registering the classes lets scene text name
    // them.
    RenderAssetsTest() : folder_(TestTempPath("glyph-render-")) {
        engine::RegisterEngineComponents();
        fs::create_directories(folder_ / "textures");
        engine::Paths::SetAssetsFolder(folder_);
    }
    // This body runs before the EngineTest base is destroyed. Clearing the static setting first
    // keeps later tests from resolving paths in a deleted folder.
    ~RenderAssetsTest() override {
        engine::Paths::SetAssetsFolder({});
        fs::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the caller's next line loads it. An existing file is replaced, and binary mode keeps
    // the bytes as given.
    void Write(const std::string& assetPath, const std::string& text) {
        std::ofstream(folder_ / assetPath, std::ios::binary) << text;
    }
    // Wraps the given JSON fields in a scene with one object "A" holding one Camera, which is why
    // the longer expected messages start with "A > Camera.". Returns the loader's error text.
    std::string LoadError(const std::string& fields) {
        engine::ConsoleCapture quiet;
        return world()
            .LoadSceneFromText(R"({"objects": [{"name": "A", "components": [{"class": "Camera", "fields": )" +
                                   fields + "}]}]}",
                               "Bad.scene.json")
            .error;
    }

    fs::path folder_;
};

}  // namespace

TEST_F(RenderAssetsTest, EngineClassesAreKnownByTheirPlainNames) {
    engine::RegisterEngineComponents();  // a second call changes nothing
    // These are the strings a scene file puts under "class", and a created component has to report
    // the same string back.
    for (const char* name : {"Camera", "LineRenderer", "MeshFilter", "MeshRenderer", "TextMesh"}) {
        auto component = engine::ComponentRegistry::Create(name);
        ASSERT_TRUE(component) << name;
        EXPECT_STREQ(component->ClassName(), name);
    }
}

TEST_F(RenderAssetsTest, OneRenderTextureAssetIsSharedByEveryFieldNamingIt) {
    Write("textures/Draw.rendertexture", R"({"width": 128, "height": 64})");
    // The hex pairs are red, green, blue and alpha: eb is 235 and 04 is 4, which gives the 235/255
    // and 4/255 expected below.
    Write("textures/Frame.mat", R"({"color": "#ffeb04ff"})");
    std::string error;
    // The image is 3 wide and 2 high, so swapped sides would show up when the height is read back
    // at the end.
    ASSERT_TRUE(engine::Texture2D(3, 2).SavePNG(folder_ / "textures/Blank.png", error)) << error;
    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": [
        {"name": "DrawCam", "components": [{"class": "Camera", "fields": {"targetTexture": "textures/Draw.rendertexture"}}]},
        {"name": "Preview", "components": [{"class": "Camera", "fields": {"targetTexture": "textures/Draw.rendertexture"}}]},
        {"name": "Frame", "components": [{"class": "MeshFilter", "fields": {"mesh": 1}},
                                         {"class": "MeshRenderer", "fields": {"material": "textures/Frame.mat"}}]},
        {"name": "Brush", "components": [{"class": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 2, 3]],
            "startWidth": 0.2, "endWidth": 0.2, "startColor": [1, 1, 1, 1], "useWorldSpace": true}}]},
        {"name": "Label", "components": [{"class": "TextMesh", "fields": {"text": "V", "fontSize": 2, "anchor": 7}}]}]})",
                                          "Good.scene.json"));
    auto& scene = world().loadedScene();
    engine::Camera* draw = scene.FindObject("DrawCam")->GetComponent<engine::Camera>();
    engine::Camera* preview = scene.FindObject("Preview")->GetComponent<engine::Camera>();
    ASSERT_TRUE(draw->targetTexture);
    // Compares addresses, not contents: two separately loaded copies would agree in size and name
    // and still fail here.
    EXPECT_EQ(draw->targetTexture.Get(), preview->targetTexture.Get());
    EXPECT_EQ(draw->targetTexture->width(), 128);
    EXPECT_EQ(draw->targetTexture->name(), "Draw");
    // The expected 2 is the texture's 128 / 64.
    EXPECT_FLOAT_EQ(draw->aspect(), 2.0f);
    EXPECT_EQ(scene.FindObject("Frame")->GetComponent<engine::MeshRenderer>()->color(),
              engine::Color(1, 235 / 255.0f, 4 / 255.0f, 1));
    const auto* brush = scene.FindObject("Brush")->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(brush->positionCount(), 2);
    EXPECT_EQ(brush->GetPosition(1), glm::vec3(1, 2, 3));
    // The scene text stores the anchor as the number 7, so renumbering the enum would change what
    // existing data means.
    EXPECT_EQ(scene.FindObject("Label")->GetComponent<engine::TextMesh>()->anchor,
              engine::TextMesh::Anchor::LowerCenter);

    // The cast gives null both for a failed load and for an asset of another kind, so one
    // assertion covers both before the pointer is used.
    auto* image = dynamic_cast<engine::Texture2D*>(world().assets().Load("textures/Blank.png", &error));
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(image->height(), 2);
}

TEST_F(RenderAssetsTest, BadAssetFilesFailTheLoadNamingTheFileAndTheProblem) {
    Write("textures/Small.rendertexture", R"({"width": 0, "height": 64})");
    Write("textures/Words.rendertexture", R"({"width": "wide", "height": 64})");
    Write("textures/Broken.rendertexture", R"({"width": 5,)");
    Write("textures/Bad.png", "not an image");
    // The brackets balance, so this is well-formed JSON and the refusal has to come from the
    // nesting limit. Without a limit, a recursive parser could run out of stack on it.
    Write("textures/Deep.rendertexture", std::string(100000, '[') + std::string(100000, ']'));
    struct Case {
        const char* fields;
        const char* error;
    };
    // The expected texts are searched for inside the real message, so a case may give just its
    // telling part. The "Words" case stops after "got ", leaving the echoed value unchecked.
    const Case cases[] = {
        {R"({"targetTexture": "textures/Small.rendertexture"})",
         "A > Camera.targetTexture: asset \"textures/Small.rendertexture\" could not be loaded: "
         "textures/Small.rendertexture: a size of 0 x 64 is not possible (each side 1 to 16384)"},
        {R"({"targetTexture": "textures/Words.rendertexture"})",
         "A > Camera.targetTexture: asset \"textures/Words.rendertexture\" could not be loaded: "
         "textures/Words.rendertexture: expected {\"width\": <whole number>, \"height\": <whole number>}, "
         "got "},
        {R"({"targetTexture": "textures/Broken.rendertexture"})",
         "textures/Broken.rendertexture: not valid JSON"},
        {R"({"targetTexture": "textures/Missing.rendertexture"})",
         "textures/Missing.rendertexture: cannot open the render texture file"},
        {R"({"targetTexture": "textures/Bad.png"})", "textures/Bad.png: not a PNG file"},
        {R"({"targetTexture": "textures/Deep.rendertexture"})",
         "textures/Deep.rendertexture: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.fields);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The camera count is static, so a camera left enabled by a failed load would be seen here
        // and would also spoil the following cases.
        EXPECT_EQ(engine::Camera::allEnabled().size(), 0u) << "nothing half-built runs";
    }
}

TEST_F(RenderAssetsTest, MaterialFilesAcceptTheDataColourForms) {
    struct Case {
        const char* text;
        bool ok;
        engine::Color color;
    };
    // A missing alpha means 1 and a missing colour means white. In the hex form 80 is 128, so
    // alpha becomes 128/255. Five hex digits, two numbers, an unknown key or a top-level array are
    // refused.
    const Case cases[] = {
        {R"({"color": [1, 0, 0]})", true, engine::Color(1, 0, 0, 1)},
        {R"({"color": [0, 0, 1, 0.5]})", true, engine::Color(0, 0, 1, 0.5f)},
        {R"({"color": "#00ff0080"})", true, engine::Color(0, 1, 0, 128 / 255.0f)},
        {R"({})", true, engine::Color::White()},
        {R"({"color": "#00ff0"})", false, {}},
        {R"({"color": [1, 0]})", false, {}},
        {R"({"colour": [1, 0, 0]})", false, {}},
        {R"([1, 0, 0])", false, {}},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so the reader has to go to disk every time and not
        // reuse an earlier result.
        Write("textures/M.mat", c.text);
        std::string error;
        auto material = engine::Material::LoadDescription(folder_ / "textures/M.mat", error);
        EXPECT_EQ(static_cast<bool>(material), c.ok) << c.text << " " << error;
        if (material) {
            EXPECT_EQ(material->color, c.color) << c.text;
        } else {
            // The message starts with the path exactly as it was passed in, here the full one.
            EXPECT_TRUE(error.starts_with((folder_ / "textures/M.mat").string() + ": ")) << error;
        }
    }
}
