#include "engine/data/Kinds.h"

#include <cctype>
#include <map>

#include "engine/core/Error.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<KindInfo>, std::less<>> byName;
    std::map<std::type_index, const KindInfo*> byType;
};

Registry& registry() {
    static Registry r;
    return r;
}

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
    return ref;
}

const KindInfo* Kinds::find(std::string_view name) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const KindInfo* Kinds::find(std::type_index type) {
    Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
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
