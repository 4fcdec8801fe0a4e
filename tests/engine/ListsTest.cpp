#include <engine/core/HandlerList.h>
#include <engine/core/ListenerList.h>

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
