#pragma once
// Event-bus record: the detail screen bought one or more hero levels (raised once per
// purchase, after the save). The info panel and the level-booster track redraw on it.

struct UpgradeHeroEvent {};
