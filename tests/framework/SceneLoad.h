#pragma once
// Stand-in for a single-mode scene load: the next scene is created and made active, then
// every other non-persistent scene is unloaded.

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

inline engine::Scene& loadSceneSingle(const std::string& name) {
    engine::World& world = engine::World::current();
    engine::Scene& next = world.createScene(name);
    world.setActiveScene(next);
    std::vector<engine::Scene*> old;
    for (engine::Scene* s : world.loadedScenes())
        if (s != &next && !s->persistent()) old.push_back(s);
    for (engine::Scene* s : old) world.unloadScene(*s);
    return next;
}
