/*
 * Gives property names process-wide ids under a mutex, and keeps global values in a system of the
 * current world, in one map per value type keyed by those ids. Setters add or overwrite an entry,
 * while getters search without inserting, so reading an unset id leaves the map unchanged.
 */
#include "engine/render/Shader.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/scene/World.h"

namespace engine {
namespace {

struct PropertyIds {
    // Guards both containers, which must grow together: the name of id n sits at names[n - 1].
    std::mutex lock;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyIds& propertyIds() {
    static PropertyIds* p = new PropertyIds;  // outlives static teardown
    return *p;
}

struct ShaderGlobals final : WorldSystem {
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Color> colors;
    std::unordered_map<int, Vector4> vectors;
};

ShaderGlobals& globals() { return World::current().system<ShaderGlobals>(); }

}  // namespace

int Shader::propertyToId(std::string_view name) {
    auto& p = propertyIds();
    std::lock_guard guard(p.lock);
    // A known name keeps its stored id, since emplace does not overwrite. With two names known, a
    // new one gets 3.
    auto [it, added] = p.ids.emplace(std::string(name), static_cast<int>(p.names.size()) + 1);
    if (added) p.names.emplace_back(name);
    return it->second;
}

std::string Shader::propertyName(int id) {
    auto& p = propertyIds();
    std::lock_guard guard(p.lock);
    if (id < 1 || id > static_cast<int>(p.names.size())) return {};
    // Returned as a copy, because another thread may grow the vector once the lock is released.
    return p.names[static_cast<size_t>(id - 1)];
}

void Shader::setGlobalFloat(int id, float value) { globals().floats[id] = value; }
void Shader::setGlobalColor(int id, const Color& value) { globals().colors[id] = value; }
void Shader::setGlobalVector(int id, const Vector4& value) { globals().vectors[id] = value; }

float Shader::getGlobalFloat(int id) {
    auto& g = globals();
    auto it = g.floats.find(id);
    return it == g.floats.end() ? 0.0f : it->second;
}
Color Shader::getGlobalColor(int id) {
    auto& g = globals();
    auto it = g.colors.find(id);
    return it == g.colors.end() ? Color::clear() : it->second;
}
Vector4 Shader::getGlobalVector(int id) {
    auto& g = globals();
    auto it = g.vectors.find(id);
    return it == g.vectors.end() ? Vector4::zero() : it->second;
}

}  // namespace engine
