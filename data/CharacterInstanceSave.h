#pragma once
// The record of one fighter: which kind (by id), its level, rank, per-battle card counters
// and its own inventory. Hero records live in the save record; the battle hero's record is a
// deep copy of one of them.
//
// The inventory is held by shared pointer so that a shared inventory variable can point at
// it while the record owns it. Copying a record copies its inventory (new stacks); moving
// hands it over. A record is never without an inventory unless it was moved from.
//
// Two records are equal when their kind ids are equal (byte-wise); level, rank and
// inventory take no part.

#include <cstddef>
#include <memory>
#include <string>

#include "data/inventory/Inventory.h"
#include "engine/data/Fields.h"

class CharacterInstanceSave {
public:
    std::string characterID;
    int levelCharacter = 0;
    int rank = 0;
    int rerollCardCount = 0;
    int takeAllCardCount = 0;
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();

    CharacterInstanceSave() = default;
    CharacterInstanceSave(const CharacterInstanceSave& other);
    CharacterInstanceSave& operator=(const CharacterInstanceSave& other);
    CharacterInstanceSave(CharacterInstanceSave&&) noexcept = default;
    CharacterInstanceSave& operator=(CharacterInstanceSave&&) noexcept = default;

    bool operator==(const CharacterInstanceSave& other) const { return characterID == other.characterID; }
    // The comparer pair: the same equality, and a hash of the id alone.
    static bool Equals(const CharacterInstanceSave& x, const CharacterInstanceSave& y) { return x == y; }
    static std::size_t GetHashCode(const CharacterInstanceSave& obj);

    // After a load: a record stored without an inventory gets an empty one.
    void Normalize();

    static void describe(engine::FieldList<CharacterInstanceSave>& f);
};
