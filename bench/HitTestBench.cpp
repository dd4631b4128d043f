// Cost of hit-testing a canvas of many elements, and of a full tap through the event system.

#include <benchmark/benchmark.h>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// 500 elements: 50 panels of 9 cells, some with buttons and groups, over a background.
void buildCanvas(int elements) {
    using namespace engine;
    Screen::setResolution(1080, 1920);
    SceneObject& root = SceneObject::create("canvas");
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>();
    root.addComponent<GraphicRaycaster>();
    // The return type is spelled out because a lambda's deduced type would drop the reference and
    // ask for a copy of the object.
    auto rect = [](const char* name, Transform& parent, Vector2 at, Vector2 size) -> SceneObject& {
        SceneObject& o = SceneObject::create(name, parent);
        auto& r = o.addComponent<RectTransform>();
        r.sizeDelta(size);
        r.anchoredPosition(at);
        o.addComponent<Image>();
        return o;
    };
    rect("background", root.transform(), {0, 0}, {1080, 1920});
    // The background counts as the first element. For 500, 49 full panels of 10 bring the count to
    // 491, then the last panel and 8 cells reach 500.
    int made = 1;
    for (int p = 0; made < elements; ++p) {
        // Five panels a row, 200 by 180 apart; at 190 by 170 each they leave gaps of 10 and never
        // overlap.
        SceneObject& panel = rect("panel", root.transform(), {float((p % 5) * 200 - 400), float((p / 5) * 180 - 800)}, {190, 170});
        if (p % 3 == 0) panel.addComponent<CanvasGroup>();
        ++made;
        for (int c = 0; c < 9 && made < elements; ++c, ++made) {
            // Cells sit three a row around the panel's centre, 60 by 50 apart, with gaps of 5.
            SceneObject& cell = rect("cell", panel.transform(), {float((c % 3) * 60 - 60), float((c / 3) * 50 - 50)}, {55, 45});
            if (c % 2 == 0) cell.addComponent<Button>();
        }
    }
}

void BM_HitTestCanvas(benchmark::State& state) {
    engine::World::reset();
    buildCanvas(static_cast<int>(state.range(0)));
    // One frame runs before timing, so its work is not charged to the first query.
    engine::World::current().step(1.0f / 60);
    auto& events = engine::EventSystem::current();
    float x = 0;
    for (auto _ : state) {
        // Sweeps the point across the canvas so that queries do not all repeat one spot: x climbs
        // by 37 to 1036, then returns to 0. With the 20 added below, it stays between 20 and 1056,
        // inside the 1080 width.
        x = x > 1000 ? 0 : x + 37;
        benchmark::DoNotOptimize(events.objectAt({x + 20, 900}));
    }
    engine::World::shutdown();
}
BENCHMARK(BM_HitTestCanvas)->Arg(500);

void BM_TapThroughEventSystem(benchmark::State& state) {
    engine::World::reset();
    buildCanvas(static_cast<int>(state.range(0)));
    engine::World::current().step(1.0f / 60);
    auto& events = engine::EventSystem::current();
    for (auto _ : state) {
        // Press and release share one point, the middle of the screen, and one iteration measures
        // both.
        events.pointerDown({540, 960});
        events.pointerUp({540, 960});
    }
    engine::World::shutdown();
}
BENCHMARK(BM_TapThroughEventSystem)->Arg(500);

}  // namespace
