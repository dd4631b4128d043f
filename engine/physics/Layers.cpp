/*
 * Keeps one table of layer names, a bit mask of the layers whose name is not empty, and a version
 * count. Lookups by name visit only the layers in the mask. Both writers change the table, then
 * rebuild the mask from it, then move the version on.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <bit>

#include "engine/core/Error.h"

namespace engine {

namespace {

std::array<std::string, Layers::Count> defaults() {
    std::array<std::string, Layers::Count> names;
    names[0] = "Default";
    names[5] = "UI";
    names[8] = "Player";
    names[9] = "Enemy";
    names[10] = "Projectile";
    return names;
}

std::array<std::string, Layers::Count>& table() {
    static std::array<std::string, Layers::Count> names = defaults();
    return names;
}

// The layers that carry a name: a look-up by name (asked every frame by target searches)
// compares only those few.
uint32_t namedLayersOf(const std::array<std::string, Layers::Count>& names) {
    // The starting names set bits 0, 5, 8, 9 and 10, which makes 0x721.
    uint32_t m = 0;
    for (int i = 0; i < Layers::Count; ++i)
        if (!names[static_cast<size_t>(i)].empty()) m |= 1u << i;
    return m;
}

uint32_t& namedLayerMask() {
    static uint32_t m = namedLayersOf(table());
    return m;
}

// Starting at 0, it differs from KeptLayer's initial ~0u, so the first get() looks the name up.
uint32_t layerNamesVersion = 0;

}  // namespace

int Layers::nameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = table();
    // Clearing the lowest set bit each round visits layers in ascending order, so a name given to
    // two layers finds the lower one.
    for (uint32_t rest = namedLayerMask(); rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return table()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) throw ArgumentError("layer must be within 0..31");
    table()[static_cast<size_t>(layer)] = std::move(name);
    // Without this a newly named layer would stay invisible to nameToLayer.
    namedLayerMask() = namedLayersOf(table());
    ++layerNamesVersion;
}

void Layers::resetNames() {
    table() = defaults();
    namedLayerMask() = namedLayersOf(table());
    ++layerNamesVersion;
}

uint32_t Layers::namesVersion() { return layerNamesVersion; }

uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (std::string_view n : names)
        if (int layer = nameToLayer(n); layer >= 0) m |= maskOf(layer);
    return m;
}

}  // namespace engine
