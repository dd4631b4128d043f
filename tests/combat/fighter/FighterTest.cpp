/*
 * Builds the small game world that fighter tests run in: a database and category collection made
 * afresh for each test, one stat, one attribute and a goblin kind that uses both. Items made by
 * the helpers are registered in the database, so the database must exist before any of them, and
 * the attribute before any kind. Fighters then come from a kind plus a record that names it and
 * gives the level, and spawn takes them through the steps that make them ready to fight. The model
 * template is optional and is made only when a test asks for it.
 */
#include "combat/fighter/FighterTest.h"

#include "data/IProgressLevel.h"
#include "data/ProgressValue.h"
#include "data/stats/StatConfig.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace fighter_test {
namespace {
class PerLevel : public IProgressLevel {
public:
    // Grows in a straight line from the base: the goblin's base of 10 gives 10 at level 1 and 20
    // at level 2.
    double GetValueAtLevel(double baseUnit, int level) const override { return baseUnit * level; }
    std::string GetStringExtraAtLevel(double, int) const override { return {}; }
};
}  // namespace

void FighterTest::SetUp() {
    WorldTest::SetUp();
    database_ = &assets().create<GameDatabase>("GameDatabase");
    database_->onAfterLoad();
    categories_ = &assets().create<CategoryCollection>("CategoryCollection");
    categories_->onAfterLoad();
    attackStat = &item<StatItem>("Attack", &category("Stat"));
    health = &item<AttributeItem>("Health", &category("Attribute"));
    health->initValue = RPGValue(100.0);
    health->minValue = RPGValue(0.0);
    health->maxValue = RPGValue(100.0);
    // Comes last because kind() puts the health attribute into the new kind and needs it set.
    goblin = &kind("Goblin");
}

void FighterTest::TearDown() { WorldTest::TearDown(); }

CategoryItem& FighterTest::category(const std::string& id) {
    // Asking twice for the same id gives the same category, so kinds made later share one
    // "Character" category.
    if (CategoryItem* existing = categories_->GetItem(id)) return *existing;
    CategoryItem& c = item<CategoryItem>(id);
    categories_->items.emplace_back(&c);
    return c;
}

CharacterItem& FighterTest::kind(const std::string& id) {
    CharacterItem& k = item<CharacterItem>(id, &category("Character"));
    k.stats.push_back(
        std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(10.0, std::make_shared<PerLevel>())));
    k.attributes.emplace_back(health);
    return k;
}

std::shared_ptr<CharacterInstanceSave> FighterTest::record(const std::string& id, int level) {
    auto r = std::make_shared<CharacterInstanceSave>();
    r->characterID = id;
    r->levelCharacter = level;
    return r;
}

Character& FighterTest::spawn(CharacterItem& k, int level) {
    Character* c = k.BuildCharacter(record(k.ID, level), 0, 1);
    // Set before the fighter is handed out, so that a death puts it away unless the test says
    // otherwise.
    c->DestroyOnDeath = true;
    c->sceneObject().setActive(true);
    // A fighter reused from the free list comes back dead, so it is revived before it is enabled;
    // a new one goes through the same steps.
    c->OnRevive();
    c->EnableCharacter();
    return *c;
}

engine::ObjectTemplate& FighterTest::modelTemplate() {
    // Built once per fixture, so several kinds can share one model.
    if (model_) return *model_;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addParameter("Death", engine::AnimatorParameterType::Bool)
        .addParameter("Hit", engine::AnimatorParameterType::Trigger)
        .addParameter("Walking", engine::AnimatorParameterType::Bool)
        .addParameter("Speed", engine::AnimatorParameterType::Float)
        .addState(0, "Idle");
    engine::SceneObject& root = engine::SceneObject::create("Model", false);
    engine::SceneObject& body = engine::SceneObject::create("Body", root.transform());
    body.addComponent<engine::MeshRenderer>();
    body.addComponent<engine::Animator>().controller(controller);
    model_ = &assets().add(engine::ObjectTemplate::capture(root, "GoblinModel"));
    return *model_;
}

engine::Animator* FighterTest::animatorOf(Character& c) {
    engine::SceneObject* model = c.modelCharacter.get();
    // Gives null for a fighter without a model, which callers check before using the animator.
    return model ? model->getComponentInChildren<engine::Animator>(true) : nullptr;
}

}  // namespace fighter_test
