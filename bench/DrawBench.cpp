// Cost of drawing a battle frame in the software renderer at the game's full 1080x1920: 200
// enemies with labels and health bars, 1,000 projectiles, 50 damage numbers rising and fading,
// a board of 35 cells and a HUD of 30 texts. Building the list is not measured, drawing it is.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RichText.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// A square turned by an angle in radians about its centre: u is half a side along the turned x
// axis and v is u rotated a quarter turn. With half 6 and no turn, u is (6, 0) and v is (0, 6), so
// the corners lie 6 either side of the centre.
DrawQuad box(float cx, float cy, float half, float turn = 0.0f) {
    const Vector2 c(cx, cy), u(std::cos(turn) * half, std::sin(turn) * half), v(-u.y, u.x);
    return {c - u - v, c - u + v, c + u + v, c + u - v};
}

// Everything is placed from the index and the frame number alone, with no random source, so each
// run draws the same sequence. The multiply-and-modulo steps scatter items: enemy 11 gets x = 60 +
// 1067 % 960 = 167.
void battleFrame(DrawList& list, int frame) {
    list.clear();
    list.rect(Rect(0, 0, 1080, 1920), Color(0.2f, 0.35f, 0.2f));
    static const std::vector<RichTextRun> noRuns;
    for (int i = 0; i < 200; ++i) {
        const float x = 60.0f + static_cast<float>((i * 97) % 960), y = 700.0f + static_cast<float>((i * 53) % 1100);
        list.shape(box(x, y, 26, 0.01f * static_cast<float>(frame + i)), DrawShape::RoundedRect, Color(0.8f, 0.2f, 0.2f));
        list.text(DrawList::quadOf(Rect(x - 40, y - 12, 80, 24)), "Orc", noRuns, 18, Color::white(), TextHAlign::Center,
                  TextVAlign::Middle);
        list.rect(Rect(x - 30, y + 32, 60, 8), Color::black());
        list.filled(DrawList::quadOf(Rect(x - 29, y + 33, 58, 6)), DrawShape::Rect, Color::green(), DrawFill::Horizontal,
                    static_cast<float>((i * 37) % 100) / 100.0f);
    }
    for (int i = 0; i < 1000; ++i) {
        // Projectiles move 7 pixels a frame and wrap at 1080; their y stays fixed, between 600 and
        // 1899.
        const float x = static_cast<float>((i * 131 + frame * 7) % 1080), y = static_cast<float>(600 + (i * 71) % 1300);
        list.shape(box(x, y, 6), i % 2 ? DrawShape::Ellipse : DrawShape::Diamond, Color(1.0f, 0.85f, 0.2f));
    }
    for (int i = 0; i < 50; ++i) {
        // Each number lives 60 frames and starts 3 frames apart from its neighbour, so a frame
        // shows many stages at once. Age stays below 1: at 30/60 the text has moved 40 pixels and
        // has half its alpha.
        const float age = static_cast<float>((frame + i * 3) % 60) / 60.0f;
        const std::string n = std::to_string(10 + (i * 17) % 90);
        list.text(DrawList::quadOf(Rect(static_cast<float>(100 + (i * 61) % 880), 900 + age * 80, 100, 40)), n, noRuns, 32,
                  Color(1, 0.3f, 0.3f, 1.0f - age), TextHAlign::Center, TextVAlign::Middle);
    }
    // The cells span x 100 to 976 and y 70 to 564, inside this clip, so clipping is in force but
    // cuts none of them.
    list.pushClip(Rect(90, 60, 900, 520));
    for (int c = 0; c < 35; ++c) {
        const float x = 100.0f + static_cast<float>(c % 7) * 126.0f, y = 70.0f + static_cast<float>(c / 7) * 100.0f;
        list.rect(Rect(x, y, 120, 94), Color(0.3f, 0.25f, 0.2f));
        list.rect(Rect(x, y, 120, 94), Color(0.6f, 0.5f, 0.4f), 3.0f);
    }
    list.popClip();
    // Parsed once and kept, so later frames do not repeat it. The runs go with the text without
    // its tags, which is why the odd rows below pass "1,250 gold".
    static const std::vector<RichTextRun> gold = RichText::parse("<color=yellow>1,250</color> gold");
    for (int i = 0; i < 30; ++i) {
        const float x = 20.0f + static_cast<float>(i % 3) * 350.0f, y = 1880.0f - static_cast<float>(i / 3) * 44.0f;
        list.text(DrawList::quadOf(Rect(x, y, 340, 40)), i % 2 ? "1,250 gold" : "Wave 3/10", i % 2 ? gold : noRuns, 30,
                  Color::white());
    }
}

void BM_DrawBattleFrame(benchmark::State& state) {
    // The last argument, 0, keeps a driver already set in the environment. Both must be set before
    // the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World::reset();
    WindowSettings settings;
    settings.width = 1080;
    settings.height = 1920;
    settings.software = true;
    // With vsync on, present could wait for the display, and that wait would be timed as drawing.
    settings.vsync = false;
    std::string error;
    auto window = SdlWindow::open(settings, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    DrawList list;
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        // The list is rebuilt before the clock starts; only present is timed, and SetIterationTime
        // hands that figure to the benchmark.
        battleFrame(list, frame++);
        const auto start = std::chrono::steady_clock::now();
        window->present(list);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["median_frame_ms"] = bench_support::median(frames) * 1e3;
    state.counters["cached_texts"] = static_cast<double>(window->texts().size());
}
BENCHMARK(BM_DrawBattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
