#pragma once
// The day's steps for the loops that open from the home screen's buttons: the seven-day reward
// and the long track, the hunt, the endless offer chain, the daily shop, the boss duel and the
// mine. Each taps what a player taps (the home button, then claim, buy or fight, then the
// reward popup's claim) and prints one line per action through the day.

namespace Trovek::App {

class DayRun;

// The daily button, the claimable day's claim, then the track's claim on a milestone.
void ClaimDailyRewards(DayRun& day);
// The hunt button, the idle reward's claim, then a free quick recon while one is left today.
void ClaimHunt(DayRun& day);
// The offer icon, then the next free pack of the chain.
void ClaimEndless(DayRun& day);
// The shop icon, then every entry not sold whose price the wallet holds.
void BuyDailyShop(DayRun& day);
// The duel's home button and fight button while tickets last (DuelRun plays each duel).
void PlayDuels(DayRun& day);
// The mine's home button and play button while tickets last (MineRun plays each level).
void PlayMine(DayRun& day);

}  // namespace Trovek::App
