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

// A pool hands out a member that waited under the old level in the frame that level is destroyed:
// moved into the new level, it stays, and is found and destroyed like any other object.
TEST_F(FindPendingTest, AnObjectMovedOutOfADestroyedTreeStaysAndCanBeDestroyedLater) {
    GameObject& old = BuildLevel("Level1");
    GameObject& level2 = GameObject::Create("Level2");
    Crowd* member = world().Find<Crowd>();
    ASSERT_NE(member, nullptr);
    GameObject& kept = member->gameObject();
    bool foundAfterMove = false;
    hook.onUpdate = [&] {
        world().Destroy(old);
        kept.transform().SetParent(&level2.transform(), false);
        foundAfterMove = world().Find<Crowd>() == member;
    };
    Step();
    EXPECT_TRUE(foundAfterMove);
    const engine::Ref<Crowd> survivor(*member);
    ASSERT_TRUE(survivor);
    EXPECT_EQ(world().FindAll<Crowd>().size(), 1u);
    hook.onUpdate = [&] { world().Destroy(kept); };
    Step();
    EXPECT_FALSE(survivor);
}

// Marks follow the tree at the end of the frame: what Destroy named goes wherever it was moved,
// and what joined a destroyed tree goes with it.
TEST_F(FindPendingTest, ANamedObjectGoesWhereverItMovesAndAJoinerGoesWithItsTree) {
    GameObject& old = BuildLevel("Level1");
    GameObject& named = GameObject::Create("Named");
    named.transform().SetParent(&old.transform(), false);
    named.AddComponent<Crowd>();
    GameObject& joiner = GameObject::Create("Joiner");
    const engine::Ref<Crowd> namedCrowd(*named.GetComponent<Crowd>());
    const engine::Ref<Crowd> joinerCrowd(joiner.AddComponent<Crowd>());
    int foundInFrame = -1;
    hook.onUpdate = [&] {
        world().Destroy(named);  // named while its parent is alive
        world().Destroy(old);
        named.transform().SetParent(nullptr, false);
        joiner.transform().SetParent(&old.transform(), false);
        foundInFrame = static_cast<int>(world().FindAll<Crowd>().size());
    };
    Step();
    EXPECT_EQ(foundInFrame, 0);
    EXPECT_FALSE(namedCrowd);
    EXPECT_FALSE(joinerCrowd);
    EXPECT_TRUE(world().FindAll<Crowd>().empty());
}
