/*
 * Runs one card reel as a per-frame routine. SetResult stores the card and picks the length of the
 * spin, StartScrolling starts Roll, and Roll moves the cells, wraps them and calls Finish once the
 * target cell is at rest. The result must be set before the spin, since Roll reads it at each wrap
 * of cell 0. The isScrolling flag is the shared switch: clearing it from outside ends the routine
 * without Finish, so onFinishRoll is then not called.
 */
#include "battle/cards/CardInGame.h"

#include <algorithm>

#include "battle/cards/BuffItem.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemInstance.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/GroupColorUI.h"
#include "framework/ui/ImageSpritePicker.h"
#include "framework/ui/UIElement.h"
#include "heroes/InventoryVariable.h"

namespace Trovek {

namespace {
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // An index outside the list gives null, so a rank without a configured colour leaves that
    // colour unchanged.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

// A null card counts as rank 0 and clears the description. Ranks 0 and 1 show their frame at once.
// Rank 2 and above leave the frame as it was, and Roll changes it during the spin.
void CardInGame::SetResult(BuffItem* card) {
    cacheResult = card;
    const int rank = card ? card->rank : 0;
    if (rank < 3) {
        spinRounds = 5;
        if (rank != 2) SetRank(rank);
    } else {
        spinRounds = 9;
    }
    if (engine::Text* text = description.get()) text->text(card ? card->Description() : std::string());
}

void CardInGame::SetRank(int rank) {
    shownRank_ = rank;
    const engine::Color* frame = At(rankColorConfig, rank);
    if (frame && colorFrameGradient) colorFrameGradient->Color(*frame);
    if (frameBig) frameBig->ChangeImageSprite(rank);
    if (frameSmall) frameSmall->ChangeImageSprite(rank);
    if (const engine::Color* g = At(glowConfigRankColor, rank); g && glow) glow->color(*g);
    // The glow frame takes the rank's colour at full opacity, whatever alpha is configured.
    if (frame && glowFrame) glowFrame->color(engine::Color(frame->r, frame->g, frame->b, 1));
}

// Runs once, on whichever comes first of onStart and Roll. The height of the first cell is used as
// the spacing of the whole strip, so the cells need equal heights.
void CardInGame::CollectCells() {
    if (cellsCollected_) return;
    cellsCollected_ = true;
    items.clear();
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    engine::Transform& parent = content->transform();
    for (int i = 0; i < parent.childCount(); ++i)
        if (auto* cell = parent.child(i).sceneObject().getComponent<engine::RectTransform>()) items.emplace_back(cell);
    if (!items.empty()) itemHeight = items[0]->sizeDelta().y;
}

void CardInGame::StartScrolling() {
    isScrolling = true;
    isSlowingDown = false;
    // Roll counts the wraps of cell 0 from here, and both the rank changes and the slowdown depend
    // on that count.
    totalRounds = 0;
    if (cardInfo) cardInfo->setActive(false);
    startRoutine(Roll());
    startRoll.invoke();
}

void CardInGame::Finish() {
    SetRank(cacheResult ? cacheResult->rank : 0);
    // Snaps the strip back to its grid, which removes the small error left by the stop test: with
    // a height of 100, cells 0, 1 and 2 go to 0, -100 and -200.
    for (size_t k = 0; k < items.size(); ++k)
        if (engine::RectTransform* cell = items[k].get())
            cell->anchoredPosition({cell->anchoredPosition().x, -itemHeight * static_cast<float>(k)});
    StopScrolling();
    if (engine::SceneObject* info = cardInfo.get()) {
        if (auto* element = info->getComponent<UIElement>()) element->show();
        else info->setActive(true);
    }
    // The callback is moved out and cleared before the call, so it runs once and may itself set a
    // new callback for another spin.
    if (onFinishRoll) {
        auto finished = std::move(onFinishRoll);
        onFinishRoll = nullptr;
        finished();
    }
}

// Changes the frame half a second after the upgrade event that starts it.
engine::Routine CardInGame::RankLater(int rank) {
    engine::WaitForSeconds wait{0.5f};
    co_await wait;
    SetRank(rank);
}

engine::Routine CardInGame::Roll() {
    CollectCells();
    std::vector<BuffItem*> pool;
    if (GameDatabase* database = GameDatabase::Instance().get()) pool = database->GetItems<BuffItem>("Buff");
    // Without cells or a height, no wrap could ever be counted. The wait of one frame keeps Finish
    // from running inside StartScrolling, and the flag is tested again because the reel may have
    // been disabled meanwhile.
    if (items.empty() || itemHeight <= 0) {
        co_await engine::WaitForNextFrame{};
        if (isScrolling) Finish();
        co_return;
    }
    const int count = static_cast<int>(items.size());
    while (isScrolling) {
        const float speed = isSlowingDown ? slowDownSpeed : scrollSpeed;
        const float stepLength = speed * engine::Time::deltaTime();
        for (const auto& ref : items)
            if (engine::RectTransform* cell = ref.get())
                cell->anchoredPosition(cell->anchoredPosition() - engine::Vector2(0, stepLength));
        for (int k = 0; k < count; ++k) {
            engine::RectTransform* cell = items[static_cast<size_t>(k)].get();
            // A cell wraps once it is below the last grid place. With four cells of height 100
            // that limit is -300: after a step of 10 the last cell is at -310, the highest at -10,
            // and the wrapped cell goes to 90. Measuring from the highest cell keeps the spacing
            // however far the step went past the limit.
            if (!cell || cell->anchoredPosition().y >= -itemHeight * static_cast<float>(count - 1)) continue;
            float highest = -999;
            for (const auto& other : items)
                if (other) highest = std::max(highest, other->anchoredPosition().y);
            cell->anchoredPosition({cell->anchoredPosition().x, highest + itemHeight});
            BuffItem* face = nullptr;
            if (k == 0) {
                face = cacheResult.get();
                // The value before the increment is used, so 5 means the sixth wrap of the nine
                // for rank 3 and above, and 2 means the third wrap of the five for rank 2. Each
                // value is met once in a spin, so the event and the delayed frame change start
                // once.
                const int before = totalRounds++;
                const int rank = face ? face->rank : 0;
                if (before == 5 && rank > 2) {
                    upLegend.invoke();
                    startRoutine(RankLater(3));
                }
                if (before == 2 && rank == 2) {
                    upEpic.invoke();
                    startRoutine(RankLater(2));
                }
            } else if (!pool.empty()) {
                // The other cells get random faces for show only; they have no influence on the
                // result.
                face = pool[static_cast<size_t>(engine::Random::range(0, static_cast<int>(pool.size())))];
            }
            if (auto* icon = cell->getComponentInChildren<engine::Image>(true))
                icon->sprite(face ? face->Icon() : nullptr);
        }
        if (totalRounds >= spinRounds) {
            isSlowingDown = true;
            engine::RectTransform* target = items[static_cast<size_t>(std::clamp(targetIndex, 0, count - 1))].get();
            const float rest = -itemHeight * static_cast<float>(targetIndex);
            // The tolerance is one frame's step at the slow speed. At speed 10 and a frame of 0.02
            // seconds the cell moves 0.2 and may stop within 0.2 of its place, so it does not step
            // over the window.
            if (target && std::abs(target->anchoredPosition().y - rest) <= slowDownSpeed * engine::Time::deltaTime()) {
                Finish();
                co_return;
            }
        }
        co_await engine::WaitForNextFrame{};
    }
}

void CardInGame::Select() {
    // A tap before any result is set does nothing, and an unset CanSelect allows it.
    if (!cacheResult || (CanSelect && !CanSelect())) return;
    // Listeners run before the card is in the inventory.
    OnSelectEvent.invoke();
    Take();
}

void CardInGame::Take() {
    BuffItem* card = cacheResult.get();
    GlobalVariables* hub = GlobalVariables::Instance().get();
    InventoryVariable* inventory = hub ? hub->mainInventory.get() : nullptr;
    if (!card || !inventory || !inventory->value()) return;
    ItemInstance data;
    // The unit is added as already equipped, so the card needs no separate equip step.
    data.isEquip = true;
    inventory->value()->AddItem(card, 1, &data);
}

void CardInGame::onStart() { CollectCells(); }

void CardInGame::onEnable() {
    // The card face's own button is its tap.
    if (auto* button = getComponent<engine::Button>()) button->onClick.add(this, &CardInGame::Select);
    // Routines left from earlier use, such as a pending RankLater, must not change the frame that
    // is set next.
    stopAllRoutines();
    // A random rank from 0 to 2 stands on the frame until SetResult or the spin replaces it.
    SetRank(engine::Random::range(0, 3));
}

void CardInGame::onDisable() {
    // Pairs with the add in onEnable; without it, each new enable would add another Select to the
    // same tap.
    if (auto* button = getComponent<engine::Button>()) button->onClick.remove(this, &CardInGame::Select);
    if (engine::SceneObject* info = cardInfo.get()) info->setActive(false);
    isScrolling = false;
    isSlowingDown = false;
}

void CardInGame::describe(engine::FieldList<CardInGame>& f) {
    f.field("scrollRect", &CardInGame::scrollRect);
    f.field("scrollSpeed", &CardInGame::scrollSpeed);
    f.field("slowDownSpeed", &CardInGame::slowDownSpeed);
    f.field("targetIndex", &CardInGame::targetIndex);
    // A loaded value lasts only until SetResult, which puts 5 or 9 in its place.
    f.field("spinRounds", &CardInGame::spinRounds);
    f.field("cardInfo", &CardInGame::cardInfo);
    f.field("colorFrameGradient", &CardInGame::colorFrameGradient);
    f.field("frameBig", &CardInGame::frameBig);
    f.field("frameSmall", &CardInGame::frameSmall);
    f.field("glow", &CardInGame::glow);
    f.field("glowFrame", &CardInGame::glowFrame);
    f.field("description", &CardInGame::description);
    f.field("rankColorConfig", &CardInGame::rankColorConfig);
    f.field("glowConfigRankColor", &CardInGame::glowConfigRankColor);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::CardInGame);
