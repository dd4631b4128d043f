/*
 * Runs one card offer from the roll event to the battle's next step. Show gathers candidates for
 * the current progress, deals distinct ones to the reels and waits for FinishStep to count every
 * spinning reel in. A tap or a rewarded take-all then passes through ExecuteChoose and Hide to
 * Close, which calls the battle's Next; a reroll goes back to Show instead. chosen_ and hiding_
 * keep one show from being settled or closed twice. Callbacks that arrive later hold an
 * engine::Ref and do nothing once the popup is gone.
 */
#include "battle/cards/RollCardPopup.h"

#include <algorithm>
#include <chrono>

#include "battle/GameBattleManager.h"
#include "battle/RollWeapon.h"
#include "battle/cards/BuffItem.h"
#include "battle/cards/CardInGame.h"
#include "data/BattleMode.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "services/ADSManagerAPI.h"

namespace Trovek {

namespace {

// Snapshot of what the card filter and the rate lookup depend on, taken once per roll so that both
// see the same values. The defaults stand when the battle or the global variables are absent.
struct Progress {
    int chapter = 1;  // from 1
    int wave = 0;
    int loseCount = 0;
    bool boss = false;
};

Progress Current() {
    Progress p;
    GameBattleManager* battle = GameBattleManager::Instance().get();
    GlobalVariables* hub = GlobalVariables::Instance().get();
    // ChapterIndex() counts from 0 while levelUnLock is compared with a chapter counted from 1, so
    // index 2 is stored as chapter 3.
    if (battle) p.chapter = battle->ChapterIndex() + 1;
    if (hub) {
        if (auto* wave = hub->currentWave.get()) p.wave = wave->value();
        p.boss = hub->battleMode() == BattleMode::Boss;
    }
    p.loseCount = GameBattleManager::LoseCount();
    return p;
}

// The table wired into the global variables wins over the shared RollWeapon instance. The fallback
// is static because a reference to it is returned and must outlive the call.
const RatePerWave& Rates(const Progress& p) {
    static const RatePerWave fallback;
    GlobalVariables* hub = GlobalVariables::Instance().get();
    const RollWeapon* rates = hub && hub->rollWeapon ? hub->rollWeapon.get() : RollWeapon::Instance().get();
    // The lookup wants the chapter index from 0 again, hence the minus 1.
    return rates ? rates->GetTargetRatePerWave(p.chapter - 1, p.wave) : fallback;
}

// In chapter 3 a card with levelUnLock 4 is left out, and one with loseCount 2 appears only from
// the second loss on. A boss duel skips both conditions but still filters by rank.
std::vector<BuffItem*> OfRank(const std::vector<BuffItem*>& all, int rank, const Progress& p) {
    std::vector<BuffItem*> out;
    for (BuffItem* card : all)
        if (card->rank == rank && (p.boss || (card->levelUnLock <= p.chapter && card->loseCount <= p.loseCount)))
            out.push_back(card);
    return out;
}

}  // namespace

std::vector<BuffItem*> RollCardPopup::Candidates() {
    const Progress p = Current();
    const RatePerWave& rate = Rates(p);
    GameDatabase* database = GameDatabase::Instance().get();
    const std::vector<BuffItem*> all = database ? database->GetItems<BuffItem>("Buff") : std::vector<BuffItem*>{};
    if (rate.rateRankCard.elements.empty()) {
        // The empty result makes Show close the popup at once, so a missing rate entry does not
        // stall the battle.
        engine::Log::error("card roll: the rate entry of chapter " + std::to_string(p.chapter) + ", wave " +
                           std::to_string(p.wave) + " has no card rank weights");
        return {};
    }
    // Which drawable ranks can give three at all, so the redraws stop when none can.
    bool anyFull = false;
    // Ranks without a positive weight are passed over, since a full set of cards there could not
    // be drawn.
    for (const auto& e : rate.rateRankCard.elements)
        if (e.weight > 0 && OfRank(all, e.value, p).size() >= 3) anyFull = true;
    std::vector<BuffItem*> best;
    for (int draw = 0; draw <= MaxRedraw; ++draw) {
        std::vector<BuffItem*> found = OfRank(all, rate.rateRankCard.PickValue(), p);
        if (found.size() >= 3) return found;
        // Strictly greater, so of two equally large sets the one drawn first is kept.
        if (found.size() > best.size()) best = std::move(found);
        // When no rank can give three, the loop still makes 11 draws (0 to 10) before it stops.
        // That gives the weighted pick several chances to land on a rank with two cards rather
        // than settle for one.
        if (!anyFull && draw >= 10) break;
    }
    engine::Log::warning("card roll: no rank of chapter " + std::to_string(p.chapter) + ", wave " +
                         std::to_string(p.wave) + " offers three cards; offering " + std::to_string(best.size()));
    return best;
}

// Also runs for a reroll, so all state of the previous show is reset before new cards are dealt.
void RollCardPopup::Show() {
    Refresh();
    if (blockTouch) blockTouch->setActive(true);
    if (UIElement* panel = container.get()) panel->show();
    chosen_ = false;
    hiding_ = false;
    offered_.clear();
    std::vector<BuffItem*> candidates = Candidates();
    finishCount_ = 0;
    // With three reels and two candidates, two reels spin and the third is switched off below.
    // FinishStep waits for exactly this number.
    spinning_ = std::min<int>(static_cast<int>(cards.size()), static_cast<int>(candidates.size()));
    if (spinning_ == 0) {
        // Nothing to offer: the battle goes on rather than wait behind the blocker.
        Close();
        return;
    }
    std::vector<int> picked;
    for (size_t i = 0; i < cards.size(); ++i) {
        CardInGame* reel = cards[i].get();
        if (!reel) continue;
        if (static_cast<int>(i) >= spinning_) {
            reel->sceneObject().setActive(false);
            continue;
        }
        reel->sceneObject().setActive(true);
        reel->SetRank(0);
        int index = 0;
        // Draws again until the index is new. This ends because spinning_ never exceeds the number
        // of candidates, so an unused index is always left.
        do index = engine::Random::range(0, static_cast<int>(candidates.size()));
        while (std::find(picked.begin(), picked.end(), index) != picked.end());
        picked.push_back(index);
        BuffItem* card = candidates[static_cast<size_t>(index)];
        offered_.emplace_back(card);
        // Cards cannot be taken until the last reel has stopped, nor after one has been chosen.
        reel->CanSelect = [this] { return !chosen_ && finishCount_ >= spinning_; };
        // The same reels serve every show. Without this removal each reroll would add another
        // handler and one tap would run ExecuteChoose several times.
        reel->OnSelectEvent.removeAll(this);
        reel->OnSelectEvent.add([this] { ExecuteChoose(); }, this);
        reel->SetResult(card);
        reel->StartScrolling();
        reel->onFinishRoll = [this] { FinishStep(); };
    }
}

void RollCardPopup::FinishStep() {
    // With three reels the first two calls return here, and the third lifts the touch blocker and
    // raises finishRoll.
    if (++finishCount_ < spinning_) return;
    if (blockTouch) blockTouch->setActive(false);
    finishRoll.invoke();
}

void RollCardPopup::Reroll() {
    if (!playerData || playerData->value().rerollCardCount >= MaxReroll || chosen_) return;
    // The video ends at some later time, so the callback keeps a handle and asks it for the popup
    // instead of capturing a bare pointer.
    engine::Ref<RollCardPopup> self = this;
    ADSManagerAPI::ShowRewardVideo(
        [self] {
            if (RollCardPopup* p = self.get()) p->OnRerollRewarded();
        },
        std::nullopt, *this);
}

void RollCardPopup::OnRerollRewarded() {
    // The conditions are tested again because a card may have been taken or the limit reached
    // while the video ran.
    if (chosen_ || !playerData || playerData->value().rerollCardCount >= MaxReroll) return;
    Show();
    playerData->value().rerollCardCount += 1;
    // Show refreshed the texts with the old count, so they are updated once more after the
    // increment.
    Refresh();
}

void RollCardPopup::TakeAll() {
    if (!playerData || playerData->value().takeAllCardCount >= MaxTakeAll || chosen_) return;
    engine::Ref<RollCardPopup> self = this;
    ADSManagerAPI::ShowRewardVideo(
        [self] {
            if (RollCardPopup* p = self.get()) p->OnTakeAllRewarded();
        },
        std::nullopt, *this);
}

void RollCardPopup::OnTakeAllRewarded() {
    if (chosen_ || !playerData || playerData->value().takeAllCardCount >= MaxTakeAll) return;
    // Settles the show before any card is taken. Should a Take raise OnSelectEvent, the repeated
    // ExecuteChoose ends at the hiding_ check in Hide.
    ExecuteChoose();
    // Bounded by spinning_, so reels switched off for lack of candidates are not taken.
    for (int i = 0; i < spinning_ && i < static_cast<int>(cards.size()); ++i)
        if (CardInGame* reel = cards[static_cast<size_t>(i)].get()) reel->Take();
    playerData->value().takeAllCardCount += 1;
    Refresh();
}

// Common end of a single tap and of take-all. The blocker goes up again and stays until Close,
// covering the delay in between.
void RollCardPopup::ExecuteChoose() {
    chosen_ = true;
    if (blockTouch) blockTouch->setActive(true);
    Hide();
}

void RollCardPopup::Hide() {
    // A second pending close would call the battle's Next twice for one offer.
    if (hiding_) return;
    hiding_ = true;
    engine::Ref<RollCardPopup> self = this;
    engine::World::current().afterWallClock(std::chrono::milliseconds(400), [self] {
        if (RollCardPopup* p = self.get()) p->Close();
    });
}

// Reached from the timer in Hide, or straight from Show when there is nothing to offer. Next comes
// last, when the panel is closed and the blocker is down.
void RollCardPopup::Close() {
    hiding_ = false;
    if (UIElement* panel = container.get()) panel->close();
    if (blockTouch) blockTouch->setActive(false);
    if (GameBattleManager* battle = GameBattleManager::Instance().get()) battle->Next();
}

void RollCardPopup::Refresh() {
    const int rerolls = playerData ? playerData->value().rerollCardCount : 0;
    const int takeAlls = playerData ? playerData->value().takeAllCardCount : 0;
    // Shows what is left: after two rerolls the text is "3/5". Without playerData nothing counts
    // as used.
    if (rerollText) rerollText->text(engine::format("{0}/{1}", MaxReroll - rerolls, MaxReroll));
    if (takeAllText) takeAllText->text(engine::format("{0}/{1}", MaxTakeAll - takeAlls, MaxTakeAll));
    if (btnReroll) btnReroll->interactable(rerolls < MaxReroll);
    if (btnTakeAll) btnTakeAll->interactable(takeAlls < MaxTakeAll);
}

void RollCardPopup::OnRollEvent() { Show(); }

void RollCardPopup::onEnable() {
    if (engine::SharedEvent<>* roll = rollEvent.get())
        rollConnection_ = roll->raised.add([this] { OnRollEvent(); }, this);
    if (btnReroll) btnReroll->onClick.add(this, &RollCardPopup::Reroll);
    if (btnTakeAll) btnTakeAll->onClick.add(this, &RollCardPopup::TakeAll);
}

// Mirrors onEnable, so switching the popup off and on again does not leave a handler registered
// twice.
void RollCardPopup::onDisable() {
    if (engine::SharedEvent<>* roll = rollEvent.get()) roll->raised.removeAll(this);
    if (btnReroll) btnReroll->onClick.remove(this, &RollCardPopup::Reroll);
    if (btnTakeAll) btnTakeAll->onClick.remove(this, &RollCardPopup::TakeAll);
}

void RollCardPopup::onDestroy() {
    for (const auto& ref : cards)
        if (CardInGame* reel = ref.get()) {
            // These callbacks capture a bare this, so a reel that outlives the popup must not keep
            // them.
            reel->OnSelectEvent.removeAll(this);
            reel->CanSelect = nullptr;
            reel->onFinishRoll = nullptr;
        }
}

void RollCardPopup::describe(engine::FieldList<RollCardPopup>& f) {
    f.field("container", &RollCardPopup::container);
    f.field("rerollText", &RollCardPopup::rerollText);
    f.field("takeAllText", &RollCardPopup::takeAllText);
    f.field("btnReroll", &RollCardPopup::btnReroll);
    f.field("btnTakeAll", &RollCardPopup::btnTakeAll);
    f.field("cards", &RollCardPopup::cards);
    f.field("blockTouch", &RollCardPopup::blockTouch);
    f.field("playerData", &RollCardPopup::playerData);
    f.field("rollEvent", &RollCardPopup::rollEvent);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::RollCardPopup);
