/*
 * Fills level-dependent numbers into an ability's text and answers look-ups by name among the
 * item's blackboard objects. The text is handled in one pass from left to right, and inserted
 * values are not scanned again. When the item is enabled it hands itself to its active set-up,
 * which passes it on as the blackboard of the kind and its impacts.
 */
#include "combat/abilities/AbilityItem.h"

#include <fmt/format.h>

#include "combat/abilities/IAbilityController.h"
#include "data/inventory/WeaponClassItem.h"
#include "engine/data/Fields.h"

namespace {
constexpr std::string_view TokenStart = "<stat=";
}

std::string AbilityItem::GetDescriptionAtLevel(int level) const { return FillStatTokens(Description(), level); }

std::string AbilityItem::FillStatTokens(std::string_view text, int level) const {
    std::string out;
    out.reserve(text.size());
    // Marks the first character not yet copied. Every turn of the loop moves it past a whole token
    // or past a bare opening, so the scan ends.
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find(TokenStart, at);
        if (start == std::string_view::npos) break;
        out.append(text.substr(at, start - at));
        size_t digits = start + TokenStart.size();
        // For "<stat=2>" at position 0, digits is 6 and end stops at 7, where ">" stands, so the
        // index is 2 and copying resumes at 8. At most nine digits are taken, which keeps
        // std::stoul in range; a tenth stands where ">" must be, and the token stays as text.
        size_t end = digits;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - digits < 9) ++end;
        const bool wellFormed = end > digits && end < text.size() && text[end] == '>';
        const size_t index = wellFormed ? std::stoul(std::string(text.substr(digits, end - digits))) : 0;
        if (wellFormed && index < stats.size() && stats[index]) {
            out.append(fmt::format("{}", stats[index]->GetValueAtLevel(level)));
            at = end + 1;
        } else {
            // Not a token of a stat we have: kept as it stands.
            out.append(TokenStart);
            // Only the opening is skipped, so a token right behind it is still found:
            // "<stat=<stat=0>" keeps its first opening and fills the second.
            at = start + TokenStart.size();
        }
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

std::vector<BaseAbstractItem*> AbilityItem::GetAllSubItem() const {
    std::vector<BaseAbstractItem*> out;
    out.reserve(subAbilities.size());
    // Positions match subAbilities; empty references are not filtered out.
    for (const auto& sub : subAbilities) out.push_back(sub.get());
    return out;
}

std::vector<std::string> AbilityItem::AllElement() const {
    std::vector<std::string> names;
    names.reserve(blackBoard.size());
    for (const auto& element : blackBoard) names.push_back(element.name);
    return names;
}

// With duplicate names the first element wins. The const_cast lets this const look-up call Value()
// on the stored element itself, not on a copy.
engine::Object* AbilityItem::GetObjetValue(std::string_view name) const {
    for (const auto& element : blackBoard)
        if (element.name == name) return const_cast<BlackBoardElement&>(element).Value();
    return nullptr;
}

void AbilityItem::onEnable() {
    BaseAbstractItem::onEnable();
    if (abilityType) abilityType->RootItem(this);
}

void AbilityItem::describe(engine::FieldList<AbilityItem>& f) {
    f.base<BaseAbstractItem>();
    f.field("isDenpendent", &AbilityItem::isDenpendent);
    f.field("stats", &AbilityItem::stats);
    f.field("parentAbility", &AbilityItem::parentAbility);
    f.field("subAbilities", &AbilityItem::subAbilities);
    f.field("isActiveAbility", &AbilityItem::isActiveAbility);
    f.field("abilityType", &AbilityItem::abilityType);
    f.field("passiveAbility", &AbilityItem::passiveAbility);
    f.field("blackBoard", &AbilityItem::blackBoard);
    f.field("weaponClassItem", &AbilityItem::weaponClassItem);
}

ENGINE_KIND_NAMED(AbilityItem, "AbilityItem");
