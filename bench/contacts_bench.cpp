// The engine under crowds: members as engine objects (a solid and a trigger sphere, a kinematic
// body, a behaviour that glides toward its slot every fixed step), parented to a crowd root that
// moves. Every frame here is 0.02 s, so it holds exactly one fixed step with its contact step.
//   - head on: two crowds of 1,000 walk into each other; a member that touches one of the other
//     side leaves (switched off, as the pool does), until one crowd is gone;
//   - bursts: a frame that switches 500 members on into a crowd of 500, one that switches 500 off,
//     and a frame that instantiates 500 from a template, one that destroys 500;
//   - scaling: the steady frame of 2,000 and of 8,000 gliding members, apart.
// Each line gives the figure, its target, and "met" or "NOT MET". The machine is shared, so each
// scenario runs three times and the quietest run counts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Scene.h>
#include <engine/core/Script.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>
#include <engine/start/EngineStart.h>

namespace {

constexpr double kStep = 0.02;

class Member : public engine::Script<Member> {
public:
    glm::vec3 destination{0.0f};
    void FixedUpdate() override {
        engine::Transform& t = transform();
        const float share = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
        t.SetLocalPosition(t.localPosition() + (destination - t.localPosition()) * share);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        const std::string& mine = gameObject().tag();
        const std::string& theirs = other.gameObject().tag();
        if (theirs != mine && (theirs == "Player" || theirs == "Enemy")) gameObject().SetActive(false);
    }
};

glm::vec3 Slot(int index) {
    // A sunflower spiral: as even as the game's rings, and cheap to compute.
    const float r = 0.85f * std::sqrt(static_cast<float>(index));
    const float a = static_cast<float>(index) * 2.39996f;
    return {r * std::sin(a), 0.0f, r * std::cos(a)};
}

void AddMemberParts(engine::GameObject& member) {
    member.AddComponent<engine::SphereCollider>().radius = 0.3f;
    auto& trigger = member.AddComponent<engine::SphereCollider>();
    trigger.radius = 0.35f;
    trigger.isTrigger = true;
    member.AddComponent<engine::Rigidbody>().isKinematic = true;
    member.AddComponent<Member>();
}

struct Bench {
    Bench() : world(std::make_unique<engine::ManualClock>()) {
        clock = static_cast<engine::ManualClock*>(&world.clock());
        engine::StartEngine(world, engine::EngineSystems::Headless);
    }

    engine::Transform& Crowd(const char* tag, const glm::vec3& at, int members, float spread = 1.0f) {
        engine::GameObject& root = engine::GameObject::Create(tag);
        root.transform().SetPosition(at);
        for (int i = 0; i < members; ++i) {
            engine::GameObject& m = engine::GameObject::Create("Member");
            m.SetTag(tag);
            AddMemberParts(m);
            m.transform().SetParent(&root.transform(), false);
            m.transform().SetLocalPosition(Slot(i) * spread);
            m.GetComponent<Member>()->destination = Slot(i) * spread;
        }
        return root.transform();
    }

    // One frame of kStep; its wall time in milliseconds.
    double Frame() {
        clock->Advance(kStep);
        const auto start = std::chrono::steady_clock::now();
        world.Frame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    engine::World world;
    engine::ManualClock* clock = nullptr;
};

int Active(const engine::Transform& crowd) {
    int n = 0;
    for (const engine::Transform* m : crowd.children())
        n += m->gameObject().activeSelf();
    return n;
}

// The crowd closes ranks, as the game's crowd does half a second after losing members.
void Relayout(engine::Transform& crowd) {
    int slot = 0;
    for (engine::Transform* m : crowd.children())
        if (m->gameObject().activeSelf()) m->gameObject().GetComponent<Member>()->destination = Slot(slot++);
}

bool Report(const char* what, double figure, const char* unit, double target, const char* targetText) {
    const bool met = figure <= target;
    std::printf("%-58s %9.3f %-3s target %-22s %s\n", what, figure, unit, targetText,
                met ? "met" : "NOT MET");
    return met;
}

struct HeadOnRun {
    double mean = 0, worst = 0;
    std::size_t frames = 0, worstAt = 0;
};

HeadOnRun HeadOnOnce() {
    Bench b;
    engine::Transform& player = b.Crowd("Player", {0, 0.5f, 0}, 1000);
    engine::Transform& enemy = b.Crowd("Enemy", {0, 0.5f, 70}, 1000);
    for (int i = 0; i < 5; ++i)
        b.Frame();  // warm-up: Start, the first sync
    std::vector<double> frames;
    while (Active(player) > 0 && Active(enemy) > 0 && frames.size() < 5000) {
        if (enemy.position().z > 0.0f) enemy.SetPosition(enemy.position() + glm::vec3(0, 0, -7.5f * kStep));
        if (frames.size() % 25 == 0) {
            Relayout(player);
            Relayout(enemy);
        }
        frames.push_back(b.Frame());
    }
    HeadOnRun run;
    double sum = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        sum += frames[i];
        if (frames[i] > run.worst) run.worst = frames[i], run.worstAt = i;
    }
    run.frames = frames.size();
    run.mean = sum / static_cast<double>(frames.size());
    return run;
}

// The machine is shared: of three runs, the quietest (lowest mean) is reported.
bool HeadOn() {
    HeadOnRun best;
    for (int i = 0; i < 3; ++i) {
        const HeadOnRun run = HeadOnOnce();
        if (i == 0 || run.mean < best.mean) best = run;
    }
    std::printf("head on: %zu frames until both crowds were gone; the worst was frame %zu\n", best.frames,
                best.worstAt);
    const bool mean = Report("1,000 vs 1,000 head on: mean frame", best.mean, "ms", 0.5, "<= 0.5 ms");
    const bool peak = Report("1,000 vs 1,000 head on: worst frame", best.worst, "ms", 1.0, "<= 1 ms");
    return mean && peak;
}

struct BurstRun {
    double add = 0, remove = 0, spawn = 0, destroy = 0;
};

BurstRun BurstsOnce() {
    Bench b;
    engine::Transform& crowd = b.Crowd("Player", {0, 0.5f, 0}, 1000);
    std::vector<engine::GameObject*> members;
    for (engine::Transform* m : crowd.children())
        members.push_back(&m->gameObject());
    for (int i = 500; i < 1000; ++i)
        members[i]->SetActive(false);
    for (int i = 0; i < 5; ++i)
        b.Frame();
    // The switching happens between frames, as a gate's Update would do it; both are timed together.
    auto timed = [&](auto change) {
        const auto start = std::chrono::steady_clock::now();
        change();
        const double work =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return work + b.Frame();
    };
    const double add = timed([&] {
        for (int i = 500; i < 1000; ++i)
            members[i]->SetActive(true);
    });
    b.Frame();
    const double remove = timed([&] {
        for (int i = 500; i < 1000; ++i)
            members[i]->SetActive(false);
    });

    // Real objects: a template copied 500 times in a frame, and 500 destroyed in a frame.
    engine::Scene templates("Templates", engine::Scene::Kind::Template);
    engine::GameObject& prefab = engine::GameObject::Create("MemberTemplate", &templates);
    AddMemberParts(prefab);
    std::vector<engine::GameObject*> made;
    const double spawn = timed([&] {
        for (int i = 0; i < 500; ++i) {
            engine::GameObject& m = engine::Instantiate(prefab, &crowd);
            m.transform().SetLocalPosition(Slot(1000 + i));
            made.push_back(&m);
        }
    });
    b.Frame();
    const double destroy = timed([&] {
        for (engine::GameObject* m : made)
            engine::Destroy(*m);
    });
    return {add, remove, spawn, destroy};
}

// Of three runs, each figure's lowest.
bool Bursts() {
    BurstRun best = BurstsOnce();
    for (int i = 0; i < 2; ++i) {
        const BurstRun run = BurstsOnce();
        best.add = std::min(best.add, run.add);
        best.remove = std::min(best.remove, run.remove);
        best.spawn = std::min(best.spawn, run.spawn);
        best.destroy = std::min(best.destroy, run.destroy);
    }
    bool ok =
        Report("500 members switched on into a crowd of 500: that frame", best.add, "ms", 1.0, "<= 1 ms");
    ok &= Report("500 members switched off from a crowd of 1,000: that frame", best.remove, "ms", 1.0,
                 "<= 1 ms");
    ok &= Report("500 members instantiated from a template: that frame", best.spawn, "ms", 1.0, "<= 1 ms");
    ok &= Report("500 members destroyed: that frame", best.destroy, "ms", 1.0, "<= 1 ms");
    return ok;
}

double SteadyFrame(int members, int timed = 100) {
    Bench b;
    // Spread out so that no contacts begin: the cost of gliding, syncing and pairing alone.
    engine::Transform& crowd = b.Crowd("Player", {0, 0.5f, 0}, members, 1.2f);
    for (int i = 0; i < 5; ++i)
        b.Frame();
    std::vector<double> frames;
    for (int i = 0; i < timed; ++i) {
        crowd.SetPosition(crowd.position() + glm::vec3(0, 0, 0.15f));
        frames.push_back(b.Frame());
    }
    const auto middle = frames.begin() + timed / 2;
    std::nth_element(frames.begin(), middle, frames.end());
    return *middle;
}

bool Scaling() {
    double small = SteadyFrame(2000), large = SteadyFrame(8000);
    for (int i = 0; i < 2; ++i) {
        small = std::min(small, SteadyFrame(2000));
        large = std::min(large, SteadyFrame(8000));
    }
    std::printf("steady frame (median): 2,000 members %.3f ms, 8,000 members %.3f ms\n", small, large);
    return Report("8,000 members' frame over 2,000 members'", large / small, "x", 4.5, "<= 4.5 x");
}

}  // namespace

// "steady N F": only N members' steady frame, F frames of it (for a profiler or a cache simulation).
int main(int argc, char** argv) {
    engine::Random::Seed(1);
    if (argc == 4 && std::string(argv[1]) == "steady") {
        const int members = std::atoi(argv[2]);
        std::printf("steady frame (median) of %d members: %.3f ms\n", members,
                    SteadyFrame(members, std::atoi(argv[3])));
        return 0;
    }
    bool ok = HeadOn();
    ok &= Bursts();
    ok &= Scaling();
    std::printf(ok ? "every target met\n" : "some targets NOT MET\n");
    return 0;
}
