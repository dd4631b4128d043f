#pragma once
// The card roll between waves (and before a boss duel's first wave): draws a rank from the
// wave's rates, picks up to three different buff cards of it and spins one reel per card. The
// player takes one card, or for a rewarded video rerolls (5 a battle) or takes all three (3 a
// battle); the counters live on the battle hero record. After the choice the popup closes
// 400 ms of real time later and the battle shows its weapon chest.
//
// Candidates: "Buff" cards of the drawn rank unlocked at the current chapter and lose streak.
// Fewer than three: the rank is drawn again with the same rule, at most 10000 times, and
// stops early once no drawable rank can give three. A boss duel takes every card of the rank,
// with the same bound. When no draw gave three, the largest set found is offered (one or two
// reels); with none the popup closes and the battle goes on.
// Once a card of a show is taken, further taps and take-all are ignored. A battle that ends
// during the close drops it.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedEvent.h"

class CharacterInstanceSaveVariable;
class UIElement;

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Trovek {

class BuffItem;
class CardInGame;

class RollCardPopup : public engine::Component {
public:
    static constexpr int MaxReroll = 5;
    static constexpr int MaxTakeAll = 3;
    static constexpr int MaxRedraw = 10000;

    engine::Ref<UIElement> container;
    engine::Ref<engine::Text> rerollText;
    engine::Ref<engine::Text> takeAllText;
    engine::Ref<engine::Button> btnReroll;
    engine::Ref<engine::Button> btnTakeAll;
    std::vector<engine::Ref<CardInGame>> cards;
    engine::WiredEvent<> finishRoll;
    engine::Ref<engine::SceneObject> blockTouch;
    engine::Ref<CharacterInstanceSaveVariable> playerData;
    // The battle's card-roll event (the card chest opened); Show runs on it.
    engine::Ref<engine::SharedEvent<>> rollEvent;

    void Show();
    void Reroll();
    void TakeAll();
    // What a watched video grants.
    void OnRerollRewarded();
    void OnTakeAllRewarded();
    void ExecuteChoose();
    void Hide();
    void Refresh();

    // Cards of this show, in reel order.
    const std::vector<engine::Ref<BuffItem>>& Offered() const { return offered_; }
    bool Chosen() const { return chosen_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::FieldList<RollCardPopup>& f);

private:
    std::vector<BuffItem*> Candidates();
    void FinishStep();
    void OnRollEvent();
    void Close();

    std::vector<engine::Ref<BuffItem>> offered_;
    int finishCount_ = 0;
    int spinning_ = 0;
    bool chosen_ = false;
    bool hiding_ = false;
    engine::Connection rollConnection_;
};

}  // namespace Trovek
