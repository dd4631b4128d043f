/*
 * Answers lookups of names, descriptions, icons and models on a data asset. Each list is searched
 * in order by state, and its first entry doubles as the general default, so entry order matters.
 * The ID serves as database key, as sort key and as the source of a trailing number.
 */
#include "data/BaseAbstractItem.h"

#include <limits>

#include "data/CategoryItem.h"
#include "data/GameDatabase.h"

BaseAbstractItem::BaseAbstractItem() {
    // Gives each list a front entry from the start, so the first-entry getters have something to
    // read on a new item.
    Names.emplace_back("Default");
    Descriptions.emplace_back("Default");
    Icons.emplace_back("Default");
    Models.emplace_back("Default");
}

// An item without an ID of its own falls back to the id of the asset base.
std::string BaseAbstractItem::id() const { return ID.empty() ? Asset::id() : ID; }

int BaseAbstractItem::CompareTo(const BaseAbstractItem* other) const {
    if (!other) return 1;
    const int c = ID.compare(other->ID);
    // compare may return any positive or negative number; callers get exactly -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

engine::Sprite* BaseAbstractItem::Icon() const { return Icons.empty() ? nullptr : Icons.front().Value().get(); }

std::string BaseAbstractItem::Description() const {
    return Descriptions.empty() ? std::string() : Descriptions.front().Value().value;
}

std::string BaseAbstractItem::Name() const { return Names.empty() ? std::string("null") : Names.front().Value().value; }

engine::ObjectTemplate* BaseAbstractItem::Model() const {
    return Models.empty() ? nullptr : Models.front().Value().get();
}

engine::Sprite* BaseAbstractItem::GetIcon(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Icons.size()) return nullptr;
    return Icons[static_cast<size_t>(index)].Value().get();
}

engine::Sprite* BaseAbstractItem::GetIcon(std::string_view state) const {
    // A matching entry wins even if its sprite is null; the first icon is used only when no state
    // matches.
    if (const DictionarySprite* entry = GetIconDict(state)) return entry->Value().get();
    return Icons.empty() ? nullptr : Icons.front().Value().get();
}

const DictionarySprite* BaseAbstractItem::GetIconDict(std::string_view state) const {
    for (const auto& entry : Icons)
        if (entry.state == state) return &entry;
    return nullptr;
}

engine::ObjectTemplate* BaseAbstractItem::GetModel(std::string_view state) const {
    // As with icons, a matching entry without a model gives null and not the first model.
    for (const auto& entry : Models)
        if (entry.state == state) return entry.Value().get();
    return Models.empty() ? nullptr : Models.front().Value().get();
}

std::optional<std::string> BaseAbstractItem::GetDescription(std::string_view state, bool haveFallBack) const {
    for (const auto& entry : Descriptions)
        if (entry.state == state) return entry.Value().value;
    // An empty list gives nullopt even with haveFallBack, which lets callers tell a missing
    // description from an empty text.
    if (haveFallBack && !Descriptions.empty()) return Descriptions.front().Value().value;
    return std::nullopt;
}

int BaseAbstractItem::GetNumberEndID() const {
    // Walks back over the trailing digits: for "Sword12" start goes from 7 to 5, the index of the
    // 1.
    size_t start = ID.size();
    while (start > 0 && ID[start - 1] >= '0' && ID[start - 1] <= '9') --start;
    // The two cases are no trailing digits and nothing but digits; an empty ID meets both.
    if (start == ID.size() || start == 0) return 0;
    long long number = 0;
    for (size_t i = start; i < ID.size(); ++i) {
        number = number * 10 + (ID[i] - '0');
        // Checked after every digit, so the 64-bit number stays far from overflowing however long
        // the run is.
        if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

void BaseAbstractItem::ChangeCategory() {
    UpdateDatabase();
    // Without a database instance there is nothing to re-sort.
    if (auto database = GameDatabase::Instance()) database->Resort();
}

void BaseAbstractItem::describe(engine::FieldList<BaseAbstractItem>& f) {
    f.field("menuName", &BaseAbstractItem::menuName);
    f.field("ID", &BaseAbstractItem::ID);
    f.field("Names", &BaseAbstractItem::Names);
    f.field("Descriptions", &BaseAbstractItem::Descriptions);
    f.field("Icons", &BaseAbstractItem::Icons);
    f.field("Models", &BaseAbstractItem::Models);
    f.field("categoryItem", &BaseAbstractItem::categoryItem);
}
