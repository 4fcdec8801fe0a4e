// A gate and a fight as the player sees them, read back from a real GL window: the gate's letter
// drawn in its own colour, uncovered, from the moment its frame turns yellow, with the screen's
// "Draw V" (every family); two crowds that meet show two separate counts.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Texture2D.h>
#include <engine/text/TextMesh.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/Text.h>

#include "GameWindowFixture.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Feedback/CrowdCountText.h"
#include "Global/Gates/DrawGate.h"
#include "game/ShellFixture.h"

namespace {

struct Family {
    const char* name;
    int type;
};
void PrintTo(const Family& c, std::ostream* os) {
    *os << c.name;
}

// A box on the screen, pixels from the bottom-left.
struct Box {
    glm::vec2 min, max;
    bool Overlaps(const engine::Rect& r) const {
        return r.min.x < max.x && r.max.x > min.x && r.min.y < max.y && r.max.y > min.y;
    }
};

class GateWindowTest : public GameWindowTest {
protected:
    GateWindowTest() { ResetShellStatics(); }
    ~GateWindowTest() override { ResetShellStatics(); }

    void Play(int family) {
        world().SetSceneReadyHook([family](engine::Scene& scene) {
            for (const auto& object : scene.objects())
                if (auto* ui = object->GetComponent<shell::LumoUIManager>())
                    ui->Type = shell::UI_TYPE(family);
        });
        const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        Step();
        engine::Find<shell::UIInputManager>()->PlayButton();
        Step();
    }
    engine::Transform& Track() {
        return *engine::Find<shell::LumoLevelManager>()->currentLevelObject->transform().Find("Track");
    }
    // Moves the track so that `object` stands at world z.
    void PlaceAt(engine::Transform& object, float z) {
        glm::vec3 at = Track().position();
        at.z += z - object.position().z;
        Track().SetPosition(at);
    }
    engine::Camera& Eye() { return *engine::Find<engine::Camera>(); }

    // The screen box of a world text: its line height around its position, as wide as its text.
    Box ScreenBox(const engine::TextMesh& text) {
        const glm::vec3 at = text.transform().position();
        const glm::vec3 centre = Eye().WorldToScreenPoint(at);
        const glm::vec3 top = Eye().WorldToScreenPoint(at + glm::vec3(0.0f, text.fontSize * 0.5f, 0.0f));
        const float half = std::max(top.y - centre.y, 1.0f);
        const float halfWidth = half * 0.6f * static_cast<float>(text.text.size());
        return {{centre.x - halfWidth, centre.y - half}, {centre.x + halfWidth, centre.y + half}};
    }
    // Pixels inside the box within 40 of the colour on every channel.
    int PixelsOf(const Box& box, engine::Color32 want) {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(box.min.y));
             y < std::min(shot_->height(), static_cast<int>(box.max.y)); ++y)
            for (int x = std::max(0, static_cast<int>(box.min.x));
                 x < std::min(shot_->width(), static_cast<int>(box.max.x)); ++x)
                count += Near(pixels_[static_cast<std::size_t>(y * shot_->width() + x)], want, 40);
        return count;
    }
    void Shoot() {
        shot_ = window().ReadPixels();
        ASSERT_TRUE(shot_);
        pixels_ = shot_->GetPixels32();
    }

    std::unique_ptr<engine::Texture2D> shot_;
    std::vector<engine::Color32> pixels_;
};

class GateFamilyTest : public GateWindowTest, public ::testing::WithParamInterface<Family> {};

// Level 1's first gate asks for a V. It opens at z 40, where it is farthest away and smallest.
TEST_P(GateFamilyTest, TheLetterIsDrawnUncoveredFromTheMomentTheFrameTurnsYellow) {
    Play(GetParam().type);
    auto* gate = Track().Find("DrawGate_1")->gameObject().GetComponent<DrawGate>();
    ASSERT_TRUE(gate);
    PlaceAt(gate->transform(), 40.3f);
    Step();
    EXPECT_FALSE(gate->InDrawArea());
    while (!gate->InDrawArea())
        Step();  // the first frame in reach: the frame turns yellow now
    Step();      // and is drawn so
    ASSERT_EQ(gate->drawFrame->sharedMaterial.Get(), gate->yellowMaterial.Get());
    Shoot();

    const engine::TextMesh& letter = *gate->_text;
    EXPECT_EQ(letter.text, "V");
    const Box box = ScreenBox(letter);
    EXPECT_GE(box.max.y - box.min.y, 24.0f) << "the letter is too small to read at phone size";
    EXPECT_LE(box.max.y, static_cast<float>(shot_->height())) << "the letter is cut off at the top";
    const int ink = PixelsOf(box, engine::ToColor32(letter.color));
    EXPECT_GE(ink, 40) << "too few of the letter's pixels in " << box.min.x << "," << box.min.y << " - "
                       << box.max.x << "," << box.max.y;
    // Bigger than the operator's text.
    const engine::TextMesh& op = *gate->_normalizedGate->_operatorText;
    EXPECT_GT(letter.fontSize * letter.transform().lossyScale().y,
              op.fontSize * op.transform().lossyScale().y);

    // No screen element lies over the gate (the pause button and the level pill keep to the sides).
    for (const engine::Graphic* g : engine::FindAll<engine::Graphic>()) {
        const engine::Rect r = g->ScreenRect();
        if (r.max.x - r.min.x >= shot_->width() - 1 && r.max.y - r.min.y >= shot_->height() - 1) continue;
        EXPECT_FALSE(box.Overlaps(r)) << g->gameObject().Path() << " covers the gate's letter";
    }
    bool hint = false;
    for (const engine::Text* t : engine::FindAll<engine::Text>())
        if (t->text == "Draw V") {
            const engine::Rect r = t->ScreenRect();
            hint = PixelsOf({r.min, r.max}, engine::ToColor32(t->color)) > 50;
        }
    EXPECT_TRUE(hint) << "the screen does not say \"Draw V\"";
    EXPECT_EQ(Complaints(), "");
}

INSTANTIATE_TEST_SUITE_P(Families, GateFamilyTest,
                         ::testing::Values(Family{"Runner", 0}, Family{"Race", 1}, Family{"Casual", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 1's first enemy crowd of 6 runs into the player's 20: both counts stay readable, apart.
TEST_F(GateWindowTest, TwoCrowdsInAFightShowTwoSeparateCounts) {
    Play(0);
    engine::Transform& enemies = *Track().Find("EnemyCrowd_1");
    PlaceAt(enemies, 3.0f);
    for (int i = 0; i < 20; ++i)
        Step();
    Shoot();
    std::vector<Box> labels;
    for (CrowdCountText* label : engine::FindAll<CrowdCountText>()) {
        if (std::abs(label->owner->transform().position().z) > 10.0f) continue;  // crowds still ahead
        ASSERT_TRUE(label->text);
        ASSERT_GT(label->owner->Count(), 0) << "the fight is still on";
        const Box box = ScreenBox(*label->text);
        EXPECT_GE(PixelsOf(box, engine::ToColor32(label->text->color)), 20) << label->text->text;
        labels.push_back(box);
    }
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FALSE(labels[0].Overlaps({labels[1].min, labels[1].max})) << "the two counts overlap";
}

}  // namespace
