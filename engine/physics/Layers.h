#pragma once
// Layer names and 32-bit layer masks. A scene object's layer (0..31) is in a mask when bit
// (layer mod 32) is set. Names are project configuration, shared by every world; the table
// starts with "Default" 0, "UI" 5, "Player" 8, "Enemy" 9 and "Projectile" 10.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr uint32_t Nothing = 0u;

    // -1 for a name no layer carries.
    static int nameToLayer(std::string_view name);
    // Empty text for a layer without a name or outside 0..31.
    static std::string layerToName(int layer);
    // Throws ArgumentError outside 0..31. An empty name unnames the layer.
    static void setName(int layer, std::string name);
    // Back to the starting table.
    static void resetNames();
    // Moves on at every setName and resetNames: a layer found by name stays right while it is the same.
    static uint32_t namesVersion();

    // Bits of the named layers; unknown names add nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t maskOf(int layer) { return 1u << wrap(layer); }
    static constexpr bool contains(uint32_t mask, int layer) { return ((mask >> wrap(layer)) & 1u) != 0; }

private:
    static constexpr int wrap(int layer) { return ((layer % Count) + Count) % Count; }
};

// A layer found by name, looked up again only when the names change: for lookups made at
// every hit or search. The name must outlive it (a literal).
class KeptLayer {
public:
    explicit constexpr KeptLayer(std::string_view name) : name_(name) {}
    int get() {
        if (const uint32_t version = Layers::namesVersion(); version != seen_) {
            layer_ = Layers::nameToLayer(name_);
            seen_ = version;
        }
        return layer_;
    }

private:
    std::string_view name_;
    uint32_t seen_ = ~0u;
    int layer_ = -1;
};

}  // namespace engine
