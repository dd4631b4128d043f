#include "engine/data/Kinds.h"

#include <atomic>
#include <cctype>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>

#include "engine/core/Error.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<KindInfo>, std::less<>> byName;
    std::map<std::type_index, const KindInfo*> byType;
    // The same by hashed name (content names a kind per asset and component); the views
    // point at the names the kinds own.
    std::unordered_map<std::string_view, const KindInfo*> hashed;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Bumped by every registration, so remembered answers of type lookups are dropped.
std::atomic<uint32_t> generation{1};

// Type lookups remembered by the address of the type's name (the map compares names, which
// is slow for a save's every owned value); per thread, so no lock is needed.
struct TypeAnswer {
    const char* name = nullptr;
    const KindInfo* kind = nullptr;
    uint32_t generation = 0;
};

}  // namespace

const KindInfo& Kinds::insert(KindInfo kind) {
    Registry& r = registry();
    if (kind.name.empty()) throw Error("a kind needs a name");
    if (r.byName.count(kind.name)) throw Error("the kind name \"" + kind.name + "\" is registered twice");
    if (auto it = r.byType.find(kind.type); it != r.byType.end())
        throw Error("one type is registered as the kinds \"" + it->second->name + "\" and \"" + kind.name + "\"");
    auto owned = std::make_unique<KindInfo>(std::move(kind));
    const KindInfo& ref = *owned;
    r.byType.emplace(ref.type, &ref);
    r.byName.emplace(ref.name, std::move(owned));
    r.hashed.emplace(ref.name, &ref);
    generation.fetch_add(1, std::memory_order_relaxed);
    return ref;
}

const KindInfo* Kinds::find(std::string_view name) {
    Registry& r = registry();
    auto it = r.hashed.find(name);
    return it == r.hashed.end() ? nullptr : it->second;
}

const KindInfo* Kinds::find(std::type_index type) {
    thread_local TypeAnswer answers[64];
    const char* name = type.name();
    TypeAnswer& answer = answers[(reinterpret_cast<uintptr_t>(name) >> 3) & 63];
    const uint32_t now = generation.load(std::memory_order_relaxed);
    if (answer.name == name && answer.generation == now) return answer.kind;
    Registry& r = registry();
    auto it = r.byType.find(type);
    answer = TypeAnswer{name, it == r.byType.end() ? nullptr : it->second, now};
    return answer.kind;
}

std::vector<const KindInfo*> Kinds::all() {
    std::vector<const KindInfo*> out;
    for (const auto& [name, k] : registry().byName) out.push_back(k.get());
    return out;
}

namespace detail {
std::string dottedName(std::string_view written) {
    std::string out;
    for (size_t i = 0; i < written.size(); ++i) {
        char ch = written[i];
        if (std::isspace(static_cast<unsigned char>(ch))) continue;
        if (ch == ':' && i + 1 < written.size() && written[i + 1] == ':') {
            if (!out.empty()) out += '.';
            ++i;
            continue;
        }
        out += ch;
    }
    return out;
}
}  // namespace detail

}  // namespace engine
