#pragma once
// The reward data of both daily rewards: the seven days of the login cycle, in order, and the
// five milestone lists every page of the long track repeats.
//
// Check() lists what the boxes cannot play, each problem naming the file and the entry: fewer
// than 7 days or 5 milestones, a day or milestone without a reward, a reward rule without an
// item, and a reward package none of whose rules can drop. The check runs when the content
// loads (each problem logged as an error), and the boxes refuse to show or claim anything from
// a container that fails it.

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "home/DailyRewardConfig.h"

class DailyRewardContainer : public engine::Asset {
public:
    static constexpr int Days = 7;
    static constexpr int Milestones = 5;

    std::vector<DailyRewardConfig> listItemReward;
    std::vector<DailyRewardConfig> listRewardLong;

    std::vector<engine::DataError> Check() const;
    // Check() found nothing.
    bool Playable() const { return Check().empty(); }

    void onAfterLoad() override;

    static void describe(engine::FieldList<DailyRewardContainer>& f);
};
