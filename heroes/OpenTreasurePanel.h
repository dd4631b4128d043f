#pragma once
// The chest-opening screen. On OpenTreasureEvent (subscribed while enabled) it opens the
// package `quantity` times, grants every drop at once (the item, `quantity` units of it, at
// the drop's rank, level 1) in one save with whatever the raiser paid, and then reveals the
// drops one by one: 1 s of real time, then per drop SpawnItem (the view flies in, the title
// and rarity show it) and, 0.5 s of real time later, NextItem; after the last one the
// touch-to-close layer shows. Skip reveals everything at once; OnCloseGaCha closes the
// screen and runs the event's close action. A new event restarts the screen.
//
// While the tutorial is at "Equipment" step 0, every drop that is not itself a package
// becomes the first "MainWeapon" item of the database at rank 1, quantity 1; drops of a
// nested package are appended as rolled.

#include <string>
#include <vector>

#include "data/inventory/ItemTreasureInfo.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ImageSpritePicker.h"
#include "framework/ui/UIElement.h"
#include "heroes/ItemTreasure.h"
#include "heroes/OpenTreasureEvent.h"

class OpenTreasurePanel : public engine::Component, public engine::IBusListener<OpenTreasureEvent> {
public:
    static constexpr float StartDelay = 1.0f;
    static constexpr float RevealTime = 0.5f;

    engine::Ref<UIElement> container;
    engine::Ref<UIElement> titleItem;
    // One background per package rank.
    std::vector<engine::Ref<engine::SceneObject>> bgs;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> rarity;
    // Shows the revealed drop's rank (the rarity's colour).
    engine::Ref<ImageSpritePicker> rankFrame;
    // Where drops fly from.
    engine::Ref<engine::Transform> point;
    engine::Ref<UIElement> panelTouchToClose;
    engine::Ref<engine::Button> btnSkip;
    engine::Ref<UIElement> animationEnd;
    // The drop views; a chest with more drops gets copies of the first one beside it.
    std::vector<engine::Ref<ItemTreasure>> items;

    std::function<void()> OnClose;
    bool opening = false;
    int indexItem = 0;

    void OnBusEvent(const OpenTreasureEvent& e) override;
    void SpawnItem();
    void NextItem();
    void OnOpen();
    void Skip();
    void OnCloseGaCha();

    const std::vector<ItemTreasureInfo>& DataSource() const { return drops_; }
    // The views showing drops, in drop order.
    std::vector<ItemTreasure*> ActiveItems() const;

    // "Common", "Uncommon", "Rare", "Epic", "Legendary"; "" outside.
    static std::string RarityName(int rank);
    // The drops of `quantity` openings of `package` (with the tutorial's replacement).
    static std::vector<ItemTreasureInfo> Roll(const ItemPackage& package, int quantity);

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<OpenTreasurePanel>& f);

private:
    engine::Routine reveal();
    void showDrops();
    void endState();

    std::vector<ItemTreasureInfo> drops_;
};
