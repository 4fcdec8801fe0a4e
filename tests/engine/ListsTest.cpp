#include <engine/core/HandlerList.h>
#include <engine/core/ListenerList.h>
#include <engine/render/Camera.h>

#include "core/EnabledList.h"

#include "EngineFixture.h"

namespace {

struct TestKind;
using Handlers = engine::HandlerList<TestKind>;

struct Counter {
    explicit Counter(std::string n, std::vector<std::string>* out) : name(std::move(n)), log(out) {}
    void Hit() { log->push_back(name); }
    void Other() { log->push_back(name + ".Other"); }
    std::string name;
    std::vector<std::string>* log;
};

}  // namespace

TEST(HandlerListTest, DuplicatesRunTwiceAndRemoveTakesTheLastEqualEntry) {
    std::vector<std::string> log;
    Counter a("a", &log), b("b", &log);
    Handlers list;
    EXPECT_TRUE(list.empty());
    list.Invoke();  // an empty list does nothing

    list.Add(&a, &Counter::Hit);
    list.Add(&b, &Counter::Hit);
    list.Add(&a, &Counter::Hit);
    list.Add(&a, &Counter::Other);
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "a.Other"}));

    log.clear();
    list.Remove(&a, &Counter::Hit);    // the third entry, not the first
    list.Remove(&b, &Counter::Other);  // not there: nothing happens
    list.Add(&b, &Counter::Other);
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a.Other", "b.Other"}));
}

TEST(HandlerListTest, ChangesDuringInvokeCountFromTheNextInvoke) {
    std::vector<std::string> log;
    Handlers list;
    struct SelfRemover {
        Handlers* list;
        std::vector<std::string>* log;
        void Run() {
            log->push_back("run");
            list->Remove(this, &SelfRemover::Run);
            list->Add(this, &SelfRemover::Run);
            list->Add(this, &SelfRemover::Run);
        }
    } remover{&list, &log};
    list.Add(&remover, &SelfRemover::Run);
    list.Invoke();
    EXPECT_EQ(log.size(), 1u);
    log.clear();
    list.Invoke();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EngineTest, ListenerListSkipsDestroyedReceiversAndRemovesEveryEqualEntry) {
    struct Receiver : engine::Script<Receiver> {
        void OnValue(int v) { values.push_back(v); }
        std::vector<int> values;
    };
    engine::ListenerList<int> event;
    Receiver& kept = engine::GameObject::Create("Kept").AddComponent<Receiver>();
    Receiver& gone = engine::GameObject::Create("Gone").AddComponent<Receiver>();
    event.AddListener(&kept, &Receiver::OnValue);
    event.AddListener(&kept, &Receiver::OnValue);
    event.AddListener(&gone, &Receiver::OnValue);
    engine::Destroy(gone.gameObject());
    event.Invoke(7);
    EXPECT_EQ(kept.values, (std::vector<int>{7, 7}));

    event.RemoveListener(&kept, &Receiver::OnValue);
    event.Invoke(8);
    EXPECT_EQ(kept.values, (std::vector<int>{7, 7}));
}

// The lists of enabled components keep the places of those switched off until more than half are
// empty: a read must pass over the empty places, and whatever comes back, in whatever order, must
// read in creation order again.
TEST_F(EngineTest, EnabledListsReadInCreationOrderWhateverWasSwitchedOffAndBack) {
    std::vector<engine::Camera*> cameras;
    for (int i = 0; i < 6; ++i)
        cameras.push_back(
            &engine::GameObject::Create("Eye" + std::to_string(i)).AddComponent<engine::Camera>());
    const auto enabledNames = [] {
        std::string names;
        for (const engine::Camera* camera : engine::Camera::allEnabled())
            names += camera->gameObject().name().back();
        return names;
    };
    cameras[1]->SetEnabled(false);
    cameras[4]->gameObject().SetActive(false);
    EXPECT_EQ(enabledNames(), "0235");
    for (int i : {0, 2, 3})
        cameras[i]->SetEnabled(false);
    EXPECT_EQ(enabledNames(), "5") << "most places empty";
    for (int i : {4, 1, 3})
        i == 4 ? cameras[i]->gameObject().SetActive(true) : cameras[i]->SetEnabled(true);
    EXPECT_EQ(enabledNames(), "1345");
    world().DestroyImmediate(cameras[3]->gameObject());
    cameras[0]->SetEnabled(true);
    EXPECT_EQ(enabledNames(), "0145");
}

namespace {

struct Listed {
    std::uint64_t order;
    std::uint32_t place = 0;  // the list's note of its entry
};

std::vector<std::uint64_t> Orders(const engine::EnabledList<Listed>& list) {
    std::vector<std::uint64_t> orders;
    for (const Listed* item : list.items())
        orders.push_back(item->order);
    return orders;
}

}  // namespace

// A game without a window never reads its renderers' list: items made and destroyed level after
// level must not leave their empty places behind for ever.
TEST(EnabledListTest, AnUnreadListKeepsNoMorePlacesThanTwiceItsItems) {
    engine::EnabledList<Listed> list;
    std::vector<Listed> items(40'000);
    constexpr std::size_t kAlive = 100;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].order = i;
        list.Add(&items[i], i, items[i].place);
        if (i >= kAlive) list.Remove(i - kAlive, items[i - kAlive].place);
        ASSERT_LE(list.places(), 2 * kAlive + 1) << "after item " << i;
    }
    std::vector<std::uint64_t> expected;
    for (std::size_t i = items.size() - kAlive; i < items.size(); ++i)
        expected.push_back(i);
    EXPECT_EQ(Orders(list), expected);
}

// Closing the empty places before an insertion moves the entries: the new item and an item whose
// place was closed while it was away still go in creation order.
TEST(EnabledListTest, ItemsStayInCreationOrderAcrossClosedPlaces) {
    engine::EnabledList<Listed> list;
    std::vector<Listed> items(12);
    for (std::uint64_t i = 0; i < items.size(); ++i)
        items[i].order = i;
    for (std::uint64_t i = 1; i <= 10; ++i)
        list.Add(&items[i], i, items[i].place);
    for (std::uint64_t i = 1; i <= 8; ++i)
        list.Remove(i, items[i].place);
    list.Add(&items[3], 3, items[3].place);     // its place is still there
    list.Add(&items[11], 11, items[11].place);  // new: the seven empty places close first
    list.Add(&items[5], 5, items[5].place);     // its place was closed: inserted again between 3 and 9
    list.Add(&items[0], 0, items[0].place);
    list.Remove(10, items[10].place);
    list.Remove(10, items[10].place);  // twice: the second does nothing
    EXPECT_EQ(Orders(list), (std::vector<std::uint64_t>{0, 3, 5, 9, 11}));

    // A note the list has moved past (9's is from before a closing and two insertions), or one
    // that names another item's entry, still finds its own item and no other.
    list.Remove(9, items[9].place);
    items[11].place = 0;  // item 0's entry
    list.Remove(11, items[11].place);
    EXPECT_EQ(Orders(list), (std::vector<std::uint64_t>{0, 3, 5}));
    list.Add(&items[11], 11, items[11].place);
    EXPECT_EQ(Orders(list), (std::vector<std::uint64_t>{0, 3, 5, 11}));
}
