// The difficulty curve: the autopilot plays every level from level 1 at skills 0, 0.25, 0.5, 0.75
// and 1, with 20 seeds each (--seeds), as the game plays them headless. Each (skill, seed) run
// plays all the levels in one game, one after the other; runs go to forked worker processes
// (--jobs) since a game is one World per process. It prints the win rate per level per skill as a
// table, checks the targets, and with --out DIR writes the table (difficulty.md) and a plot
// (difficulty.png: win rate up, level across; one line per skill, from red at 0 to blue at 1).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <chrono>

#include <CLI/CLI.hpp>

#include <engine/render/Texture2D.h>

#include "LevelRun.h"

namespace {

using level_bench::Verdict;

constexpr std::array<float, 5> kSkills = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
constexpr int kLevels = 20;
// The plot's line per skill, from red (0) through orange, green and teal to blue (1).
const std::array<engine::Color, 5> kColours = {
    engine::Color{0.85f, 0.15f, 0.12f, 1}, engine::Color{0.95f, 0.55f, 0.1f, 1},
    engine::Color{0.3f, 0.65f, 0.2f, 1}, engine::Color{0.1f, 0.6f, 0.65f, 1},
    engine::Color{0.15f, 0.3f, 0.85f, 1}};

struct Outcome {
    int skill = 0;  // index into kSkills
    unsigned seed = 0;
    int level = 0;
    bool won = false;
};

// One game at one skill and seed, every level once; one "level won" line per level to `out`.
// With `gateLines` every line of the autopilot's, its line per gate too, follows as "G skill seed <line>".
void PlayRun(int skill, unsigned seed, bool gateLines, int out) {
    level_bench::LevelRun run({1, seed, kSkills[static_cast<std::size_t>(skill)], kLevels, gateLines});
    if (!run.Start()) _exit(1);
    while (run.Frame()) {
    }
    std::string text;
    for (const std::string& line : run.lines()) {
        int level = 0;
        char result[8] = {};
        if (gateLines) text += "G " + std::to_string(skill) + " " + std::to_string(seed) + " " + line + "\n";
        if (line.find(" gate ") == std::string::npos &&
            (std::sscanf(line.c_str(), "autopilot: level %d %7s", &level, result) == 2))
            text += std::to_string(skill) + " " + std::to_string(seed) + " " + std::to_string(level) + " " +
                    (std::string(result) == "won," ? "1" : "0") + "\n";
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(out, text.data() + done, text.size() - done);
        if (n <= 0) _exit(1);
        done += static_cast<std::size_t>(n);
    }
    _exit(0);
}

std::vector<Outcome> PlayAll(int seeds, int jobs, std::ostream* gateLines) {
    struct Job {
        int skill;
        unsigned seed;
    };
    std::vector<Job> todo;
    for (int s = 0; s < static_cast<int>(kSkills.size()); ++s)
        for (int seed = 1; seed <= seeds; ++seed)
            todo.push_back({s, static_cast<unsigned>(seed)});
    struct Running {
        pid_t pid;
        int pipe;
    };
    std::vector<Running> running;
    std::string collected;
    auto reap = [&](Running r) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(r.pipe, buffer, sizeof buffer)) > 0)
            collected.append(buffer, static_cast<std::size_t>(n));
        close(r.pipe);
        int status = 0;
        waitpid(r.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::cerr << "difficulty_bench: a run failed\n";
    };
    std::cout.flush();
    for (const Job& job : todo) {
        if (static_cast<int>(running.size()) >= jobs) {
            reap(running.front());
            running.erase(running.begin());
        }
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            PlayRun(job.skill, job.seed, gateLines != nullptr, fds[1]);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        running.push_back({pid, fds[0]});
    }
    for (const Running& r : running)
        reap(r);
    std::vector<Outcome> outcomes;
    std::istringstream lines(collected);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("G ")) {
            if (gateLines) *gateLines << line.substr(2) << '\n';
            continue;
        }
        Outcome o;
        int won = 0;
        if (std::sscanf(line.c_str(), "%d %u %d %d", &o.skill, &o.seed, &o.level, &won) != 4) continue;
        o.won = won != 0;
        outcomes.push_back(o);
    }
    return outcomes;
}

// Win rate [skill][level - 1] in 0..1; -1 where no run reached the level.
using Rates = std::array<std::array<double, kLevels>, kSkills.size()>;

Rates WinRates(const std::vector<Outcome>& outcomes) {
    std::array<std::array<int, kLevels>, kSkills.size()> wins{}, plays{};
    for (const Outcome& o : outcomes) {
        if (o.level < 1 || o.level > kLevels) continue;
        ++plays[o.skill][o.level - 1];
        if (o.won) ++wins[o.skill][o.level - 1];
    }
    Rates rates;
    for (std::size_t s = 0; s < kSkills.size(); ++s)
        for (int l = 0; l < kLevels; ++l)
            rates[s][l] = plays[s][l] ? static_cast<double>(wins[s][l]) / plays[s][l] : -1.0;
    return rates;
}

std::string Table(const Rates& rates, int seeds) {
    std::ostringstream out;
    out << "Win rate per level (" << seeds << " seeds per skill)\n\n| skill |";
    for (int l = 1; l <= kLevels; ++l)
        out << ' ' << l << " |";
    out << "\n|---|";
    for (int l = 1; l <= kLevels; ++l)
        out << "---|";
    out << '\n';
    for (std::size_t s = 0; s < kSkills.size(); ++s) {
        char skill[16];
        std::snprintf(skill, sizeof skill, "%.2f", static_cast<double>(kSkills[s]));
        out << "| " << skill << " |";
        for (int l = 0; l < kLevels; ++l) {
            if (rates[s][l] < 0)
                out << " - |";
            else
                out << ' ' << std::lround(rates[s][l] * 100) << " |";
        }
        out << '\n';
    }
    return out.str();
}

// The lowest and the highest win rate over levels first..last at skill s; a level no run reached
// counts as never won for the lowest and as always won for the highest, so it meets no target.
double Lowest(const Rates& rates, std::size_t s, int first, int last) {
    double low = 1.0;
    for (int l = first; l <= last; ++l)
        low = std::min(low, std::max(rates[s][l - 1], 0.0));
    return low;
}
double Highest(const Rates& rates, std::size_t s, int first, int last) {
    double high = 0.0;
    for (int l = first; l <= last; ++l)
        high = std::max(high, rates[s][l - 1] < 0 ? 1.0 : rates[s][l - 1]);
    return high;
}

// Each skill's curve falls roughly: the mean of the last five levels is below that of the first
// five, and no level wins more than 25 points above the level five before it.
bool FallsRoughly(const Rates& rates, std::size_t s, std::string& why) {
    double first = 0, last = 0;
    bool reached = true;
    for (int l = 0; l < kLevels; ++l)
        reached = reached && rates[s][l] >= 0;
    for (int l = 0; l < 5; ++l) {
        first += std::max(rates[s][l], 0.0) / 5;
        last += std::max(rates[s][kLevels - 5 + l], 0.0) / 5;
    }
    char text[160];
    bool ok = reached && last <= first;
    std::snprintf(text, sizeof text, "levels 1-5 %.0f %%, 16-20 %.0f %%", first * 100, last * 100);
    why = text;
    for (int l = 5; l < kLevels; ++l)
        if (rates[s][l] > rates[s][l - 5] + 0.25) {
            std::snprintf(text, sizeof text, "; level %d wins %.0f %% after level %d's %.0f %%", l + 1,
                          rates[s][l] * 100, l - 4, rates[s][l - 5] * 100);
            why += text;
            ok = false;
        }
    return ok;
}

bool WritePlot(const Rates& rates, const std::filesystem::path& file, std::string& error) {
    constexpr int kWidth = 640, kHeight = 320, kLeft = 30, kBottom = 20, kTop = 10, kRight = 10;
    engine::Texture2D plot(kWidth, kHeight);
    auto put = [&](int x, int y, engine::Color c) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) plot.SetPixel(x, y, c);
    };
    auto fill = [&](int x0, int y0, int x1, int y1, engine::Color c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                put(x, y, c);
    };
    fill(0, 0, kWidth, kHeight, {1, 1, 1, 1});
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kBottom - kTop;
    auto px = [&](int level) { return kLeft + (level - 1) * plotW / (kLevels - 1); };
    auto py = [&](double rate) { return kBottom + static_cast<int>(std::lround(rate * plotH)); };
    // Grid: a line every 25 %, a tick at every level; the 50 % line darker.
    for (int q = 0; q <= 4; ++q)
        fill(kLeft, py(q / 4.0), kLeft + plotW + 1, py(q / 4.0) + 1,
             q == 2 ? engine::Color{0.55f, 0.55f, 0.55f, 1} : engine::Color{0.85f, 0.85f, 0.85f, 1});
    for (int l = 1; l <= kLevels; ++l)
        fill(px(l), kBottom - (l % 5 == 0 ? 8 : 4), px(l) + 1, kBottom, {0.3f, 0.3f, 0.3f, 1});
    fill(kLeft - 1, kBottom, kLeft, kBottom + plotH + 1, {0.3f, 0.3f, 0.3f, 1});
    for (std::size_t s = 0; s < kSkills.size(); ++s) {
        const engine::Color colour = kColours[s];
        for (int l = 1; l < kLevels; ++l) {
            const double a = rates[s][l - 1], b = rates[s][l];
            if (a < 0 || b < 0) continue;
            const int x0 = px(l), x1 = px(l + 1), y0 = py(a), y1 = py(b);
            const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
            for (int i = 0; i <= steps; ++i) {
                const int x = x0 + (x1 - x0) * i / std::max(steps, 1),
                          y = y0 + (y1 - y0) * i / std::max(steps, 1);
                fill(x - 1, y - 1, x + 2, y + 2, colour);
            }
        }
        for (int l = 1; l <= kLevels; ++l)
            if (rates[s][l - 1] >= 0)
                fill(px(l) - 3, py(rates[s][l - 1]) - 3, px(l) + 4, py(rates[s][l - 1]) + 4, colour);
    }
    plot.Apply();
    return plot.SavePNG(file, error);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The autopilot plays every level at five skills; win rate per level per skill."};
    int seeds = 20;
    int jobs = std::max(1, std::min(6, static_cast<int>(std::thread::hardware_concurrency())));
    std::string outDir;
    app.add_option("--seeds", seeds, "Seeds per skill (default 20)")->check(CLI::Range(1, 1000));
    app.add_option("--jobs", jobs, "Games played at once, each in its own process (default: up to 6)")
        ->check(CLI::Range(1, 64));
    app.add_option("--out", outDir, "Write difficulty.md and difficulty.png into this folder");
    std::string gatesFile;
    app.add_option(
        "--gate-lines", gatesFile,
        "Write the autopilot's lines, one per gate and one per level, to this file, each after its "
        "skill index and seed");
    CLI11_PARSE(app, argc, argv);

    const auto start = std::chrono::steady_clock::now();
    std::ofstream gates;
    if (!gatesFile.empty()) gates.open(gatesFile);
    const std::vector<Outcome> outcomes = PlayAll(seeds, jobs, gatesFile.empty() ? nullptr : &gates);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Rates rates = WinRates(outcomes);
    const std::string table = Table(rates, seeds);
    std::cout << table << '\n';
    std::printf("%zu levels played in %.0f s by %d processes\n", outcomes.size(), seconds, jobs);

    bool all = true;
    auto target = [&](const char* what, double figure, const char* bound, bool met) {
        std::printf("%s: %.0f %% (target %s: %s)\n", what, figure * 100, bound, Verdict(met));
        all = all && met;
    };
    const double worstAt1 = Lowest(rates, 4, 1, kLevels);
    target("skill 1, the level won least", worstAt1, ">= 95 %", worstAt1 >= 0.95);
    const double early = Lowest(rates, 2, 1, 5), late = Highest(rates, 2, 16, 20);
    target("skill 0.5, levels 1-5, the level won least", early, ">= 80 %", early >= 0.80);
    target("skill 0.5, levels 16-20, the level won most", late, "<= 50 %", late <= 0.50);
    const double careless = Highest(rates, 0, 11, 20);
    target("skill 0, levels 11-20, the level won most", careless, "<= 20 %", careless <= 0.20);
    for (std::size_t s = 0; s < kSkills.size(); ++s) {
        std::string why;
        const bool falls = FallsRoughly(rates, s, why);
        std::printf("skill %.2f falls from level to level: %s (target: roughly falling: %s)\n",
                    static_cast<double>(kSkills[s]), why.c_str(), Verdict(falls));
        all = all && falls;
    }
    if (!outDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        std::ofstream(std::filesystem::path(outDir) / "difficulty.md") << table;
        std::string error;
        if (!WritePlot(rates, std::filesystem::path(outDir) / "difficulty.png", error)) {
            std::cerr << "difficulty_bench: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
