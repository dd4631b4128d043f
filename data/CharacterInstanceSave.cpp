/*
 * Gives a character save value semantics: each copy gets an Inventory object of its own, so
 * changing one save's inventory pointer contents does not replace the other's. Copies and
 * normalized saves have a non-null inventory.
 */
#include "data/CharacterInstanceSave.h"

#include <functional>

namespace {
// A null source becomes an empty inventory, so copying also repairs a missing one.
std::shared_ptr<Inventory> copyOf(const std::shared_ptr<Inventory>& inventory) {
    return inventory ? std::make_shared<Inventory>(*inventory) : std::make_shared<Inventory>();
}
}  // namespace

CharacterInstanceSave::CharacterInstanceSave(const CharacterInstanceSave& other)
    : characterID(other.characterID),
      levelCharacter(other.levelCharacter),
      rank(other.rank),
      rerollCardCount(other.rerollCardCount),
      takeAllCardCount(other.takeAllCardCount),
      inventory(copyOf(other.inventory)) {}

CharacterInstanceSave& CharacterInstanceSave::operator=(const CharacterInstanceSave& other) {
    if (this != &other) {
        // The copy is completed before this object changes, so a failure while copying leaves the
        // old values in place.
        CharacterInstanceSave copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::size_t CharacterInstanceSave::GetHashCode(const CharacterInstanceSave& obj) {
    // Only the ID counts: two saves of one character at different levels hash alike.
    return std::hash<std::string>()(obj.characterID);
}

void CharacterInstanceSave::Normalize() {
    // An existing inventory is kept as it is.
    if (!inventory) inventory = std::make_shared<Inventory>();
}

void CharacterInstanceSave::describe(engine::FieldList<CharacterInstanceSave>& f) {
    f.field("characterID", &CharacterInstanceSave::characterID);
    f.field("levelCharacter", &CharacterInstanceSave::levelCharacter);
    f.field("rank", &CharacterInstanceSave::rank);
    f.field("rerollCardCount", &CharacterInstanceSave::rerollCardCount);
    f.field("takeAllCardCount", &CharacterInstanceSave::takeAllCardCount);
    f.field("inventory", &CharacterInstanceSave::inventory);
}
