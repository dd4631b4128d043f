#pragma once
// The endless offer chain's screen: one group of three free packs, claimed in order; after
// the third the next group shows, and after the last group the last one shows again. The
// chain starts again from group 0 in every new week of the game clock (TrovekUtility::
// CurrentWeekOfYear; only the number is compared, not the year), checked when the screen is
// created, shown and before each claim (so a screen left open across Monday claims nothing of
// the old week). A countdown shows the time to 00:00 of the next Monday.
//
// Opened by the home's next-step check (the shared event showEndless) and by its own icon;
// closing it runs the home's next-step check again.
//
// Claim(pack): a locked pack (an earlier one of the group unclaimed) gives the toast "Claim
// previous offer to unlock"; a pack already claimed gives nothing. Otherwise its rewards are
// raised on the reward popup ("SUCCESS", placement "EndlessTreasure") and the position moves
// on, in one write with the popup's pending lines: after a kill both happened or neither.
// Without a reward popup to receive it the claim is refused (logged).
//
// Save keys: "LastWeekEndless" (week of the last reset), "EndlessGroup", "EndlessClaim".

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"
#include "home/AnimationQueue.h"
#include "home/EndlessPackUI.h"
#include "home/EndlessTreasureConfig.h"

class EndlessTreasure : public BaseBox<EndlessPackUI, std::shared_ptr<EndlessPack>> {
public:
    static constexpr const char* Title = "SUCCESS";
    static constexpr const char* Placement = "EndlessTreasure";
    static constexpr const char* LockedToast = "Claim previous offer to unlock";

    engine::Ref<EndlessTreasureConfig> config;
    engine::Ref<UIElement> container;
    engine::Ref<engine::SharedVariable<int>> currentGroup;
    engine::Ref<engine::SharedVariable<int>> currentClaim;
    engine::Ref<engine::Text> timeToReset;
    // The cells' entrance, played when the group changes; optional.
    engine::Ref<AnimationQueue> cellAnimation;
    // The home's next-step check raises it to open the screen.
    engine::Ref<engine::SharedEvent<>> showEndless;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;

    static int CurrentWeekOfYear();
    // From `now` to 00:00 of the next Monday (a Monday counts to the one a week later).
    static engine::TimeSpan TimeLeftToNextWeek(engine::DateTime now);
    static engine::TimeSpan TimeLeftToNextWeek();
    // "6d 14h 0m" from one whole day on, else "1h 30m 0s".
    static std::string ResetText(engine::TimeSpan left);
    int LastWeekEndless() const;
    void LastWeekEndless(int value);

    void Show();
    void Close();
    void Claim(EndlessPackUI& pack);
    void UpdateView();
    void ChangeGroup();
    void ChangeClaimIndex();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

    static void describe(engine::FieldList<EndlessTreasure>& f);

private:
    const EndlessTreasureConfig* chain() const;
    // The chain back to its start on a new week; true when it was reset.
    bool resetOnNewWeek();
    int group() const;
    int claim() const;
};
