// A long seeded session on the weapon board: random offers, drags (merges and evictions
// among them), rerolls, extra pieces, late and early video answers, waves and restarts.
// After every step the board's books agree.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BoardServices.h"
#include "battle/BoardTest.h"
#include "battle/LayoutControl.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace board_test;
using Trovek::InteractableObject;
using Trovek::InteractableObjectState;

// Adds a check of the pieces to the board's link check. It walks the children of both holders, so
// pooled pieces are seen as well as live ones, and compares the records kept of each: its active
// flag, its entry in the live list, its place among the placed weapons and its state.
class BoardInvariantTest : public BoardTest {
protected:
    // Every piece is on the board (placed), in the row (an offer) or back in its pool.
    void expectPiecesAccounted() {
        const auto& live = board()._listInteractableObject;
        const auto placed = board().PlacedWeapons();
        for (const auto* holder :
             {weapons()._interactableObjectHolder.get(), weapons()._pickupInteractableObjectHolder.get()})
            for (int i = 0; i < holder->childCount(); ++i) {
                auto* piece = holder->child(i).sceneObject().getComponent<InteractableObject>();
                if (!piece) continue;
                const bool listed =
                    std::any_of(live.begin(), live.end(), [&](const auto& r) { return r.get() == piece; });
                // Checked both ways: an inactive piece left in the list would still be treated as
                // live, and an active one missing from it would be on screen with nothing looking
                // after it.
                EXPECT_EQ(listed, piece->sceneObject().activeSelf()) << "a live piece is listed, a pooled one not";
                if (!listed) continue;
                const bool onBoard = std::find(placed.begin(), placed.end(), piece) != placed.end();
                EXPECT_TRUE(onBoard || piece->State() == InteractableObjectState::Pool)
                    << "a listed piece is placed or an offer";
                // Together with the line above, a listed piece has just two valid states once the
                // board has settled: Take on the board, Pool in the row.
                EXPECT_EQ(onBoard, piece->State() == InteractableObjectState::Take);
            }
    }
};

TEST_F(BoardInvariantTest, ASeededSessionKeepsLinksInventoryStarsAndPiecesInStep) {
    RewardPrompt prompt;
    std::vector<std::function<void()>> videos;
    // Videos are queued instead of answered. A later step may run the callback, with rerolls,
    // waves or restarts in between, which is how late answers get into the session.
    Trovek::BoardServices::showRewardVideo = [&](std::function<void()> onSuccess, std::string, const engine::Object&) {
        videos.push_back(std::move(onSuccess));
    };
    Trovek::BoardServices::showToast = [](std::string) {};
    // The fixed seed repeats the same choices on each run, so the step number in a failure message
    // leads back to the same state.
    engine::Random::seed(2024);
    startBoard(true);
    int merges = 0, placements = 0;
    for (int stepIndex = 0; stepIndex < 240; ++stepIndex) {
        // One draw from 0 to 99 picks the action by range, such as 0 to 54 for a drag. A range
        // whose condition fails falls through to the next that fits: 75 with no prompt and no
        // video waiting begins a wave.
        const int op = engine::Random::range(0, 100);
        // A copy, because the drag below can remove pieces from the board's own list while this
        // one still serves for picking a piece and for the size before.
        const auto live = board()._listInteractableObject;
        if (op < 55 && !live.empty()) {
            InteractableObject* piece =
                live[static_cast<size_t>(engine::Random::range(0, static_cast<int>(live.size())))].get();
            const size_t placedBefore = board().PlacedWeapons().size();
            const size_t liveBefore = live.size();
            // One drag in four aims at a piece, which may be the dragged one itself. The others
            // are split evenly between raw indices and cells known to be open.
            if (engine::Random::range(0, 4) == 0 && !live.empty()) {
                // Onto another piece: a merge when they are equal.
                InteractableObject* other =
                    live[static_cast<size_t>(engine::Random::range(0, static_cast<int>(live.size())))].get();
                drag(*piece, other->Position());
            } else if (engine::Random::range(0, 2) == 0) {
                // Draws from -3 to 37, so some targets lie outside the 35 cells.
                drag(*piece, engine::Random::range(-3, 38));
            } else {
                std::vector<int> open;
                for (int c = 0; c < 35; ++c)
                    if (grid().GetSlotByID(c)->IsUnlocked()) open.push_back(c);
                drag(*piece, open[static_cast<size_t>(engine::Random::range(0, static_cast<int>(open.size())))]);
            }
            merges += board()._listInteractableObject.size() < liveBefore;
            // Counts a drag only when the number of placed weapons grows; a drop that evicts one
            // weapon for another leaves it unchanged.
            placements += board().PlacedWeapons().size() > placedBefore;
        } else if (op < 65) {
            board().Reroll();
        } else if (op < 70) {
            board().GetSlotByReward();
        } else if (op < 80 && !prompt.requests.empty()) {
            // Taken out of the queue before it is answered, so the answer may add a new request
            // without disturbing this one.
            auto request = prompt.requests.front();
            prompt.requests.erase(prompt.requests.begin());
            if (engine::Random::range(0, 2) == 0) request.onSuccess();
            else request.onCancel();
        } else if (op < 84 && !videos.empty()) {
            videos.front()();
            videos.erase(videos.begin());
        } else if (op < 92) {
            board().BeginScenario();
            // Draws wave indices 0 to 5, on both sides of index 3, where the reroll by video
            // becomes available.
            board().AdjustWeapon(0, engine::Random::range(0, 6));
            settle();
            board().OpenTreasure();
        } else if (op < 96) {
            board().BeginBattle();
            board().OpenTreasure();
        } else {
            board().InstantiateInteractableObject(0, engine::Random::range(0, 8));
        }
        settle();
        SCOPED_TRACE("step " + std::to_string(stepIndex));
        expectLinksAgree();
        expectPiecesAccounted();
        EXPECT_GE(hub().Star(), 0);
        // Later steps would build on a broken board and only repeat the failure, so the session
        // ends at the first one.
        if (HasFailure()) break;
    }
    // Without these floors a session in which each drag was refused would pass, having tested very
    // little.
    EXPECT_GT(placements, 10);
    EXPECT_GT(merges, 0);
}

}  // namespace
