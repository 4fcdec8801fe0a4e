// The typed pool and its serialisable maps: reuse order, ghost cleaning, pre-pooling, and
// objects returned that were never handed out.

#include <string>
#include <typeindex>
#include <vector>

#include "CrowdFixture.h"
#include "KelvoStandardUtils/Scripts/Core/SerializedDictionary.h"

using Strings = std::vector<std::string>;
using KelvoStandardUtils::Scripts::Core::SerializedDictionary;

namespace {

class NamedNumbers final : public SerializedDictionary<std::string, int> {};

// `count` members made and all returned: the pool's waiting line in the order they were made.
std::vector<CrowdMember*> MadeAndReturned(PoolManager& pool, const engine::GameObject& prefab, int count) {
    // All members are taken before the first is returned. Returning each one straight away would
    // hand the same object out again, and the line would hold one member instead of `count`.
    std::vector<CrowdMember*> made;
    for (int i = 0; i < count; ++i)
        made.push_back(pool.Instantiate<CrowdMember>(prefab));
    for (CrowdMember* m : made)
        pool.Destroy(*m);
    return made;
}

}  // namespace

// A return switches the object off and keeps it. The next request gets the same pointer, switched
// on, and createdCount stays at 1 because it counts objects made, not objects handed out.
TEST_F(CrowdTest, AReturnedObjectIsHandedOutAgainActiveAndNothingNewIsMade) {
    CrowdMember* first = pool().Instantiate<CrowdMember>(MemberTemplate());
    pool().Destroy(*first);
    EXPECT_FALSE(first->gameObject().activeSelf());

    CrowdMember* again = pool().Instantiate<CrowdMember>(MemberTemplate());
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject().activeInHierarchy());
    EXPECT_EQ(pool().createdCount(), 1);
}

// First in, first out: a pool that gave back the latest return would hand out y before x.
TEST_F(CrowdTest, ObjectsAreReusedInTheOrderTheyCameBack) {
    CrowdMember* x = pool().Instantiate<CrowdMember>(MemberTemplate());
    CrowdMember* y = pool().Instantiate<CrowdMember>(MemberTemplate());
    pool().Destroy(*x);
    pool().Destroy(*y);
    EXPECT_EQ(pool().Instantiate<CrowdMember>(MemberTemplate()), x);
    EXPECT_EQ(pool().Instantiate<CrowdMember>(MemberTemplate()), y);
}

// The line is taken from the front and returned to at the back by turns, as a gate and a fight
// do, so what waits is sometimes behind places already taken and sometimes moved up.
TEST_F(CrowdTest, TheWaitingLineKeepsItsOrderWhileItIsTakenFromAndReturnedToByTurns) {
    // The line goes from 0 1 2 3 4 to 2 3 4 after two takes, to 2 3 4 0 after a return, to 3 4 0
    // after a take, and to 3 4 0 1 after the last return.
    const std::vector<CrowdMember*> made = MadeAndReturned(pool(), MemberTemplate(), 5);
    const auto take = [&] { return pool().Instantiate<CrowdMember>(MemberTemplate()); };
    EXPECT_EQ(take(), made[0]);
    EXPECT_EQ(take(), made[1]);
    pool().Destroy(*made[0]);
    EXPECT_EQ(take(), made[2]);
    pool().Destroy(*made[1]);
    // The pool's maps are keyed by the component's class, so this finds the line for CrowdMember.
    const std::type_index type(typeid(CrowdMember));
    std::vector<engine::Component*> waiting;
    // Walking the line must give the waiting objects alone, without the places already taken from
    // its front, and the size has to agree.
    for (const auto& entry : pool().passivePool[type])
        waiting.push_back(entry.Get());
    EXPECT_EQ(waiting, (std::vector<engine::Component*>{made[3], made[4], made[0], made[1]}));
    EXPECT_EQ(pool().passivePool[type].size(), 4u);
    for (CrowdMember* expected : {made[3], made[4], made[0], made[1]})
        EXPECT_EQ(take(), expected);
    EXPECT_TRUE(pool().passivePool[type].empty());
    // Nine takes after the first five were served without making a sixth object.
    EXPECT_EQ(pool().createdCount(), 5);
}

// a waits first in line and c is still handed out when both are destroyed, so one stale entry lies
// in each map. Finding a dead at the front starts the cleaning of both, and b is the first live
// object left.
TEST_F(CrowdTest, ADestroyedObjectFirstInLineCleansBothMapsAndIsNeverHandedOut) {
    CrowdMember* a = pool().Instantiate<CrowdMember>(MemberTemplate());
    CrowdMember* b = pool().Instantiate<CrowdMember>(MemberTemplate());
    CrowdMember* c = pool().Instantiate<CrowdMember>(MemberTemplate());
    pool().Destroy(*a);
    pool().Destroy(*b);
    engine::World::Current().DestroyImmediate(a->gameObject());  // behind the pool's back
    engine::World::Current().DestroyImmediate(c->gameObject());
    // Leaves just the cleaning messages, so the whole console text can be compared.
    console.Clear();

    CrowdMember* handed = pool().Instantiate<CrowdMember>(MemberTemplate());
    EXPECT_EQ(handed, b);
    EXPECT_EQ(console.texts(), (Strings{"PoolManager.CleanGhostsInPools: Cleaning pool STARTED!!",
                                        "PoolManager.CleanGhostsInPools: Cleaned in activePool",
                                        "PoolManager.CleanGhostsInPools: Cleaned in passivePool",
                                        "PoolManager.CleanGhostsInPools: Cleaning pool FINISHED!!"}));

    // b is handed out at this point and the line is empty, so the next request has to make an
    // object: a, b, c and the new one make four.
    engine::World::Current().DestroyImmediate(b->gameObject());
    CrowdMember* fresh = pool().Instantiate<CrowdMember>(MemberTemplate());
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(pool().createdCount(), 4);
}

// Taking from the line reads ahead of its front, where objects destroyed behind the pool's
// back wait among the live ones; so does a crowd shrinking through its own list.
TEST_F(CrowdTest, ObjectsDestroyedBehindTheBacksOfThePoolAndTheCrowdAreSkippedInTurn) {
    const std::vector<CrowdMember*> made = MadeAndReturned(pool(), MemberTemplate(), 5);
    engine::World::Current().DestroyImmediate(made[1]->gameObject());
    engine::World::Current().DestroyImmediate(made[3]->gameObject());
    // The dead entries at 1 and 3 are passed over without disturbing the order of 0, 2 and 4, and
    // nothing is made in their place.
    for (CrowdMember* expected : {made[0], made[2], made[4]})
        EXPECT_EQ(pool().Instantiate<CrowdMember>(MemberTemplate()), expected);
    EXPECT_EQ(pool().createdCount(), 5);

    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 6);
    // A copy, because shrinking the crowd changes its own list while the check below needs the
    // members' first places.
    const auto members = crowd.memberList;
    engine::World::Current().DestroyImmediate(members[4]->gameObject());
    engine::World::Current().DestroyImmediate(members[1]->gameObject());
    crowd.UpdateCount(0);
    EXPECT_EQ(crowd.Count(), 0);
    auto& waiting = pool().passivePool[std::type_index(typeid(CrowdMember))];
    // The three live members were taken above, so the line was empty before the crowd returned its
    // own. The crowd shrinks from the end of its list and skips 4 and 1, which gives 5, 3, 2, 0.
    EXPECT_EQ(std::vector(waiting.begin(), waiting.end()),
              (std::vector<engine::Ref<engine::Component>>{members[5], members[3], members[2], members[0]}));
}

TEST_F(CrowdTest, PrePoolFillsTheWaitingLineOnlyUpToTheCountAsked) {
    // Objects made ahead of time go straight to the waiting line, switched off, and do not pass
    // through the active map.
    pool().PrePool<CrowdMember>(MemberTemplate(), 5);
    const auto type = std::type_index(typeid(CrowdMember));
    EXPECT_EQ(pool().passivePool[type].size(), 5u);
    EXPECT_TRUE(pool().activePool[type].empty());
    for (const auto& waiting : pool().passivePool[type])
        EXPECT_FALSE(waiting->gameObject().activeSelf());

    std::vector<int> indices;
    // Five already wait, so asking for three makes none. The callback still runs once for each of
    // the three asked for, with indices 0 to 2, so it must not be taken as a sign that an object
    // was made.
    pool().PrePool<CrowdMember>(MemberTemplate(), 3, nullptr,
                                [&](CrowdMember&, int i) { indices.push_back(i); });
    EXPECT_EQ(pool().passivePool[type].size(), 5u);
    EXPECT_EQ(pool().createdCount(), 5);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
}

TEST_F(CrowdTest, ReturningWhatThePoolNeverHandedOutDestroysItWithAWarning) {
    CrowdMember* member = pool().Instantiate<CrowdMember>(MemberTemplate());
    pool().Destroy(*member);
    // A Ref turns false once its object is destroyed, whereas the plain pointer would dangle and
    // could not be tested.
    const engine::Ref<CrowdMember> twice(member);
    Step();
    // After the first return the member is no longer among those handed out, so the pool treats it
    // as a stranger and destroys it. Its old place in the waiting line stays behind.
    pool().Destroy(*member);  // a second return
    EXPECT_TRUE(console.Contains(
        "PoolManager.Destroy(): pool not contains poolObject. poolObject directly destroyed!"));
    // A frame is run before the check so that the destruction has taken effect.
    Step();
    EXPECT_FALSE(twice);
    EXPECT_NE(pool().Instantiate<CrowdMember>(MemberTemplate()),
              nullptr);  // the stale entry is cleaned first
}

TEST_F(CrowdTest, ATemplateWithoutTheClassHandsOutNothingAndSaysWhich) {
    engine::GameObject& popup = Template("templates/PopupCrowdCount.json");
    // The popup template carries no CrowdMember, so the caller gets null and must be ready for it;
    // the console says which template was at fault.
    EXPECT_EQ(pool().Instantiate<CrowdMember>(popup), nullptr);
    // An ASSERT, because the lines below read the first entry.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(console.lines()[0].text.find("\"PopupCrowdCount\""), std::string::npos);
}

TEST(SerializedDictionaryTest, TheStoredImageFollowsTheEntriesAndRestoresThemPairByPair) {
    NamedNumbers numbers;
    numbers.Set("b", 2);
    numbers.Set("a", 1);
    // Setting a key again changes its value and keeps its place, so b stays first and the stored
    // lists are b, a and 3, 1.
    numbers.Set("b", 3);
    numbers.OnBeforeSerialize();
    EXPECT_EQ(numbers.keyData, (Strings{"b", "a"}));
    EXPECT_EQ(numbers.valueData, (std::vector<int>{3, 1}));

    struct Case {
        const char* what;
        Strings keys;
        std::vector<int> values;
        std::vector<std::pair<std::string, int>> entries;
    };
    // Keys and values are paired by position as far as the shorter list goes, and the surplus of
    // the longer one is dropped.
    const std::vector<Case> cases = {
        {"equal lists", {"x", "y"}, {1, 2}, {{"x", 1}, {"y", 2}}},
        {"three keys, two values", {"x", "y", "z"}, {1, 2}, {{"x", 1}, {"y", 2}}},
        {"two keys, three values", {"x", "y"}, {1, 2, 3}, {{"x", 1}, {"y", 2}}},
        {"a repeated key keeps the later value", {"x", "x"}, {1, 2}, {{"x", 2}}},
        {"empty lists empty the dictionary", {}, {}, {}},
    };
    for (const Case& c : cases) {
        NamedNumbers restored;
        // An entry from before the restore: it appears in no expected result, so restoring has to
        // replace the contents and not add to them.
        restored.Set("old", 9);
        restored.keyData = c.keys;
        restored.valueData = c.values;
        restored.OnAfterDeserialize();
        // Copied in iteration order, so the comparison checks the order of the entries as well as
        // their values.
        const std::vector<std::pair<std::string, int>> entries(restored.begin(), restored.end());
        EXPECT_EQ(entries, c.entries) << c.what;
    }
}
