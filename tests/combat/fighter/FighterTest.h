#pragma once
// Fixture for fighter tests: a fresh world with an item database and category collection,
// a fighter kind "Goblin" with an "Attack" stat that grows with the level and a "Health"
// attribute, and the free lists emptied.

#include <memory>
#include <string>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterItem.h"
#include "data/CategoryCollection.h"
#include "data/CategoryItem.h"
#include "data/GameDatabase.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatItem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "support/WorldTest.h"

namespace fighter_test {

class FighterTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::AssetDatabase& assets() { return engine::AssetDatabase::current(); }
    CategoryItem& category(const std::string& id);
    template <class T>
    T& item(const std::string& id, CategoryItem* categoryItem = nullptr, const std::string& name = {}) {
        T& made = assets().create<T>(name.empty() ? id : name);
        made.ID = id;
        made.categoryItem = categoryItem;
        database_->items.emplace_back(&made);
        return made;
    }
    // A kind whose "Attack" is 10 per level and whose "Health" starts at 100.
    CharacterItem& kind(const std::string& id);
    static std::shared_ptr<CharacterInstanceSave> record(const std::string& id, int level = 1);
    // An enemy of the kind (team 1), built, switched on and revived as the battle does.
    Character& spawn(CharacterItem& k, int level = 1);
    static double attack(Character& c) { return c.StatHolder()->GetStatValue("Attack"); }
    // A model template: a root with a child "Body" carrying a mesh renderer and an animator
    // whose controller has "Death" and "Walking" (bools), "Hit" (trigger) and "Speed" (float).
    engine::ObjectTemplate& modelTemplate();
    // Gives the kind that model.
    void withModel(CharacterItem& k) { k.Models.front().value = &modelTemplate(); }
    static engine::Animator* animatorOf(Character& c);

    StatItem* attackStat = nullptr;
    AttributeItem* health = nullptr;
    CharacterItem* goblin = nullptr;

private:
    GameDatabase* database_ = nullptr;
    CategoryCollection* categories_ = nullptr;
    engine::ObjectTemplate* model_ = nullptr;
};

}  // namespace fighter_test
