#include "engine/render/PlaceholderArt.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

namespace {

// Looks handed out by reference stay put: the map's nodes do not move.
std::unordered_map<std::string, PlaceholderLook>& fallbacks() {
    static std::unordered_map<std::string, PlaceholderLook> looks;
    return looks;
}

const PlaceholderLook& cachedFallback(std::string_view id) {
    auto& looks = fallbacks();
    auto it = looks.find(std::string(id));
    if (it == looks.end()) it = looks.emplace(std::string(id), PlaceholderArt::fallback(id)).first;
    return it->second;
}

}  // namespace

PlaceholderLook PlaceholderArt::fallback(std::string_view id) {
    // FNV-1a: the same id gets the same colour on every run.
    uint32_t h = 2166136261u;
    for (char c : id) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    PlaceholderLook look;
    look.color = Color(0.35f + 0.5f * static_cast<float>(h & 0xff) / 255.0f,
                       0.35f + 0.5f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
                       0.35f + 0.5f * static_cast<float>((h >> 16) & 0xff) / 255.0f);
    return look;
}

const PlaceholderLook& PlaceholderArt::sprite(std::string_view id) { return cachedFallback(id); }
const PlaceholderLook& PlaceholderArt::model(std::string_view id) { return cachedFallback(id); }
PlaceholderTone PlaceholderArt::clip(std::string_view) { return {}; }

}  // namespace engine
