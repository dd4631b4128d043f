// The scripted player picks an offer up only once the row has stopped sliding, as a player
// does: a touch put down mid-slide can land on the piece beside the one aimed at.

#include <gtest/gtest.h>

#include "app/ChapterRun.h"
#include "app/ScriptedPlayer.h"
#include "battle/InteractableObject.h"
#include "battle/InteractableObjectManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "support/WorldTest.h"

namespace {

using Trovek::App::ChapterOutcome;
using Trovek::App::ChapterRun;
using Trovek::App::ChapterSettings;

class ScriptedPlayerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::SaveStore::setCurrent(nullptr);
    }
};

bool rowSliding() {
    auto* board = Trovek::InteractableObjectManager::Instance().get();
    if (!board) return false;
    for (Trovek::InteractableObject* offer : board->Offers())
        if (engine::Tweens::isTweening(offer->sceneObject().transform())) return true;
    return false;
}

TEST_F(ScriptedPlayerTest, EveryOfferIsPickedUpFromARowAtRestAndEveryPhasePlacesOne) {
    ChapterSettings s;
    s.heroLevel = 20;
    ChapterRun run(s);
    int drags = 0, duringSlide = 0, slidesSeen = 0;
    while (!run.finished()) {
        const bool slidingBefore = rowSliding();
        run.step();
        const Trovek::App::ScriptedPlayer* player = run.player();
        if (!player) continue;
        slidesSeen += slidingBefore;
        if (player->drags > drags) {
            drags = player->drags;
            // The press is made after the frame's step: the row it aims at is the one now.
            if (rowSliding()) ++duringSlide;
        }
    }
    ASSERT_EQ(run.report().outcome, ChapterOutcome::Victory) << run.FinalLine();
    ASSERT_GT(slidesSeen, 0) << "the row never slid: this run shows nothing";
    ASSERT_GT(drags, 0);
    EXPECT_EQ(duringSlide, 0) << "offers picked up while the row still slid";
    EXPECT_EQ(run.player()->placements, run.player()->placementPhases) << "every phase places an offer";
}

}  // namespace
