/*
 * Turns a chest event into granted drops and a timed reveal. OnBusEvent obtains the drops, binds
 * them to views through showDrops and starts reveal, which alternates SpawnItem and NextItem until
 * indexItem reaches the number of active views and endState runs. Skip jumps to that same end
 * state. The active flag of each view decides what counts as a drop on screen, so showDrops must
 * finish before reveal starts counting.
 */
#include "heroes/OpenTreasurePanel.h"

#include <algorithm>
#include <cctype>

#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/TrovekUtility.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "heroes/PurchaseSave.h"

std::string OpenTreasureEvent::Skin() const {
    // A skin made only of whitespace counts as blank. Taking the character as unsigned keeps
    // isspace defined for bytes above 127.
    if (std::any_of(skin.begin(), skin.end(), [](unsigned char c) { return !std::isspace(c); })) return skin;
    if (package)
        for (const auto& name : package->Names)
            if (name.state == "Index") return name.value.value;
    return {};
}

namespace {

CharacterEquipmentItem* tutorialWeapon() {
    auto database = GameDatabase::Instance();
    if (!database) return nullptr;
    // The first match in the database's order wins; the null category test comes first because an
    // item may have no slot.
    for (CharacterEquipmentItem* i : database->GetItems<CharacterEquipmentItem>())
        if (i->categorySlot && i->categorySlot->ID == "MainWeapon") return i;
    return nullptr;
}

}  // namespace

std::string OpenTreasurePanel::RarityName(int rank) {
    static const char* names[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
    // Rank 0 gives "Common" and rank 4 "Legendary"; 5 or -1 gives the empty string instead of
    // reading past the table.
    return rank >= 0 && rank < 5 ? names[rank] : "";
}

std::vector<ItemTreasureInfo> OpenTreasurePanel::Roll(const ItemPackage& package, int quantity) {
    std::vector<ItemTreasureInfo> out;
    const bool tutorial = TrovekUtility::TutorialKey() == TrovekUtility::Constant::Tutorial::Equipment &&
                          TrovekUtility::TutorialStep() == 0;
    CharacterEquipmentItem* weapon = tutorial ? tutorialWeapon() : nullptr;
    if (tutorial && !weapon) engine::Log::error("OpenTreasurePanel: no \"MainWeapon\" item for the tutorial's drop");
    for (int n = 0; n < quantity; ++n)
        for (ItemTreasureInfo drop : package.Extract()) {
            // Only one level is unpacked: a package found among the inner drops is appended as it
            // is.
            if (auto* nested = dynamic_cast<const ItemPackage*>(drop.item.get())) {
                for (const ItemTreasureInfo& inner : nested->Extract()) out.push_back(inner);
                continue;
            }
            if (weapon) {
                drop.item = weapon;
                drop.rank = 1;
                drop.quantity = 1;
            }
            out.push_back(drop);
        }
    return out;
}

void OpenTreasurePanel::onEnable() {
    engine::EventBus::Subscribe<OpenTreasureEvent>(this);
    if (UIElement* t = titleItem.get()) t->close(true);
    if (engine::Button* b = btnSkip.get()) b->onClick.add(this, &OpenTreasurePanel::Skip);
    // The button is looked up on the touch layer's own object here and again in onDisable, so the
    // handler is removed from the same button and does not pile up over repeated enables.
    if (UIElement* p = panelTouchToClose.get())
        if (auto* b = p->sceneObject().getComponent<engine::Button>())
            b->onClick.add(this, &OpenTreasurePanel::OnCloseGaCha);
}

void OpenTreasurePanel::onDisable() {
    engine::EventBus::Unsubscribe<OpenTreasureEvent>(this);
    if (engine::Button* b = btnSkip.get()) b->onClick.remove(this, &OpenTreasurePanel::Skip);
    if (UIElement* p = panelTouchToClose.get())
        if (auto* b = p->sceneObject().getComponent<engine::Button>())
            b->onClick.remove(this, &OpenTreasurePanel::OnCloseGaCha);
}

void OpenTreasurePanel::OnBusEvent(const OpenTreasureEvent& e) {
    // Stops a reveal still waiting from an earlier event before indexItem is reset; otherwise two
    // routines would advance the same index.
    stopAllRoutines();
    if (engine::Button* b = btnSkip.get())
        if (e.quantity > 1 || ActiveItems().size() > 1) b->sceneObject().setActive(true);
    OnClose = e.onClose;
    indexItem = 0;
    opening = false;
    if (UIElement* c = container.get()) c->show();
    if (UIElement* p = panelTouchToClose.get()) p->close(true);
    if (e.package) {
        // Declared outside the commit so that the drops granted are the very ones shown; a second
        // roll for display could differ. The move below relies on the action having run by the
        // time Commit returns.
        std::vector<ItemTreasureInfo> rolled;
        // The drops (with the counters their rules moved) are saved with the raiser's payment.
        PurchaseSave::Commit([&] {
            rolled = Roll(*e.package, e.quantity);
            std::vector<ItemWithQuantity> grant;
            for (const ItemTreasureInfo& drop : rolled) grant.push_back(drop.ToItemWithQuantity());
            GameManager::ClaimReward(grant, "Chest");
        });
        drops_ = std::move(rolled);
    } else {
        drops_ = e.items;
    }
    showDrops();
    if (UIElement* end = animationEnd.get()) end->close(true);
    // With a package of rank 2 only bgs[2] is turned on; without a package, or with a rank beyond
    // the list, all of them go dark.
    for (size_t i = 0; i < bgs.size(); ++i)
        if (engine::SceneObject* bg = bgs[i].get()) bg->setActive(e.package && static_cast<int>(i) == e.package->rank);
    startRoutine(reveal());
}

void OpenTreasurePanel::showDrops() {
    // More drops than views: copies of the first view (its look and place among the others),
    // else bare views made here.
    ItemTreasure* model = items.empty() ? nullptr : items.front().get();
    // Starts at the views already there: 3 views and 10 drops add 7. Added views stay in the list
    // and are reused by later events. The model pointer refers to the component, not to the
    // vector's storage, so growing the vector does not disturb it.
    for (size_t i = items.size(); i < drops_.size(); ++i) {
        if (model) {
            engine::SceneObject& copy = engine::instantiate(model->sceneObject(), model->transform().parent(), false);
            items.emplace_back(copy.getComponent<ItemTreasure>());
            continue;
        }
        engine::SceneObject& made = container ? engine::SceneObject::create("Drop", container->transform())
                                              : engine::SceneObject::create("Drop", transform());
        auto& view = made.addComponent<ItemTreasure>();
        // The container is a child object because setData closes it while the view's own object
        // must stay active to be counted by ActiveItems.
        engine::SceneObject& box = engine::SceneObject::create("Container", made.transform());
        view.container = &box.addComponent<UIElement>();
        view.quantityText = &engine::SceneObject::create("Quantity", box.transform()).addComponent<engine::Text>();
        items.emplace_back(&view);
    }
    // Surplus views are switched off here; left on, they would be revealed again with an earlier
    // chest's drop.
    for (size_t i = 0; i < items.size(); ++i) {
        ItemTreasure* view = items[i].get();
        if (!view) continue;
        const bool used = i < drops_.size();
        view->sceneObject().setActive(used);
        if (used) view->setData(drops_[i]);
    }
}

std::vector<ItemTreasure*> OpenTreasurePanel::ActiveItems() const {
    std::vector<ItemTreasure*> out;
    for (const auto& ref : items)
        if (ItemTreasure* view = ref.get(); view && view->sceneObject().activeSelf()) out.push_back(view);
    return out;
}

engine::Routine OpenTreasurePanel::reveal() {
    co_await engine::WaitForSecondsRealtime{StartDelay};
    // The count is read anew each round and SpawnItem advances the index, which ends the loop.
    // With three drops, reveals come at about 1.0, 1.5 and 2.0 s and the last NextItem at 2.5 s.
    while (indexItem < static_cast<int>(ActiveItems().size())) {
        opening = true;
        SpawnItem();
        co_await engine::WaitForSecondsRealtime{RevealTime};
        NextItem();
    }
}

void OpenTreasurePanel::SpawnItem() {
    const std::vector<ItemTreasure*> views = ActiveItems();
    if (indexItem >= static_cast<int>(views.size())) return;
    ItemTreasure* view = views[static_cast<size_t>(indexItem)];
    view->ShowItemFrom(point ? point->position() : engine::Vector3{}, false);
    // Advanced before the wait, so NextItem can tell from the index alone whether the drop just
    // shown was the last.
    ++indexItem;
    if (UIElement* t = titleItem.get()) {
        // Closed at once and shown again so that the title makes its entrance anew for each drop.
        t->close(true);
        t->show();
    }
    const ItemTreasureInfo& drop = view->Data();
    if (engine::Text* t = title.get()) t->text(drop.item ? drop.item->Name() : "");
    if (engine::Text* r = rarity.get()) r->text(RarityName(drop.rank));
    if (ImageSpritePicker* frame = rankFrame.get()) frame->setFrameIndex(drop.rank);
}

void OpenTreasurePanel::NextItem() {
    // After the third of three drops the index is 3 and the screen ends; after the second it is 2
    // and only the opening flag drops.
    if (indexItem >= static_cast<int>(ActiveItems().size())) {
        endState();
        return;
    }
    opening = false;
}

void OpenTreasurePanel::endState() {
    opening = false;
    if (engine::Button* b = btnSkip.get()) b->sceneObject().setActive(false);
    if (UIElement* p = panelTouchToClose.get()) p->show();
    if (UIElement* end = animationEnd.get()) end->show();
    if (UIElement* t = titleItem.get()) t->close(true);
}

void OpenTreasurePanel::OnOpen() {
    const std::vector<ItemTreasure*> views = ActiveItems();
    // Delays grow by 0.3 s per view, so three views open at 0, 0.3 and 0.6 s, and the last also
    // shows the touch layer. The index in the name keeps the delayed calls distinct, and the
    // reference is resolved again when each one fires.
    for (size_t i = 0; i < views.size(); ++i) {
        engine::Ref<ItemTreasure> view(views[i]);
        const bool last = i + 1 == views.size();
        invoke("OnOpen" + std::to_string(i), static_cast<float>(i) * 0.3f, [this, view, last] {
            if (ItemTreasure* v = view.get()) v->ShowItemFrom(point ? point->position() : engine::Vector3{}, false);
            if (last)
                if (UIElement* p = panelTouchToClose.get()) p->show();
        });
    }
}

void OpenTreasurePanel::Skip() {
    endState();
    // Views already revealed are included, so one still in flight is snapped to its place. The
    // position passed is not used in immediate mode.
    for (ItemTreasure* view : ActiveItems()) view->ShowItemFrom(engine::Vector3{}, true);
    indexItem = static_cast<int>(ActiveItems().size());
    stopAllRoutines();
}

void OpenTreasurePanel::OnCloseGaCha() {
    if (UIElement* c = container.get()) c->close();
    if (UIElement* p = panelTouchToClose.get()) p->close();
    // The action is copied before the call because it may raise another event, which would replace
    // OnClose while it is still running.
    if (auto close = OnClose) close();
}

void OpenTreasurePanel::describe(engine::FieldList<OpenTreasurePanel>& f) {
    f.field("container", &OpenTreasurePanel::container);
    f.field("titleItem", &OpenTreasurePanel::titleItem);
    f.field("bgs", &OpenTreasurePanel::bgs);
    f.field("title", &OpenTreasurePanel::title);
    f.field("rarity", &OpenTreasurePanel::rarity);
    f.field("rankFrame", &OpenTreasurePanel::rankFrame);
    f.field("point", &OpenTreasurePanel::point);
    f.field("panelTouchToClose", &OpenTreasurePanel::panelTouchToClose);
    f.field("btnSkip", &OpenTreasurePanel::btnSkip);
    f.field("animationEnd", &OpenTreasurePanel::animationEnd);
    f.field("items", &OpenTreasurePanel::items);
}

ENGINE_KIND(OpenTreasurePanel);
