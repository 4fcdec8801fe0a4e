#include <functional>
#include <utility>

#include <engine/core/Transform.h>

#include "EngineFixture.h"

using engine::GameObject;

namespace {

class Crowd : public engine::Script<Crowd> {};

class Hook : public engine::Script<Hook> {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// A level: a root with a crowd below it.
GameObject& BuildLevel(const char* name) {
    GameObject& level = GameObject::Create(name);
    GameObject& crowd = GameObject::Create("PlayerCrowd");
    crowd.transform().SetParent(&level.transform(), false);
    crowd.AddComponent<Crowd>();
    return level;
}

class FindPendingTest : public EngineTest {
protected:
    Hook& hook = GameObject::Create("Hook").AddComponent<Hook>();
};

}  // namespace

TEST_F(FindPendingTest, ALevelRebuiltInOneFrameIsFoundNewAtOnce) {
    GameObject* old = &BuildLevel("Level1");
    Crowd* found = nullptr;
    int all = -1, counted = -1;
    hook.onUpdate = [&] {
        world().Destroy(*old);  // gone at the end of this frame
        BuildLevel("Level2");
        found = world().Find<Crowd>();
        all = static_cast<int>(world().FindAll<Crowd>().size());
        counted = world().Count<Crowd>();
    };
    Step();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->transform().parent()->gameObject().name(), "Level2");
    EXPECT_EQ(all, 1);
    EXPECT_EQ(counted, 1);
}

TEST_F(FindPendingTest, AComponentPendingDestructionIsNotFoundEvenWithInactiveIncluded) {
    Crowd& crowd = GameObject::Create("Lonely").AddComponent<Crowd>();
    bool foundAfterDestroy = true;
    hook.onUpdate = [&] {
        world().Destroy(crowd);
        foundAfterDestroy = world().Find<Crowd>(true) != nullptr;
    };
    Step();
    EXPECT_FALSE(foundAfterDestroy);
}
