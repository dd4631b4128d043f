#pragma once
// One reel of the card roll and the face of the card it stops on. A spin scrolls the reel's
// cells down on game time, giving wrapped cells random card icons and cell 0 the result's;
// after spinRounds wraps of cell 0 (5, or 9 for a legend card) it slows down and stops with
// cell targetIndex at rest, shows the card's rank and information and calls onFinishRoll once.
// Epic and legend cards start as a lower rank and turn on a later wrap (upEpic, upLegend).
// A reel without cells stops in the frame after it starts.
//
// Select (the card's tap, also a click of a button on the reel's object): raises OnSelectEvent, then takes the card: one unit, equipped,
// into the battle inventory. The popup decides whether a tap still counts (CanSelect).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

class GroupColorUI;
class ImageSpritePicker;

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Trovek {

class BuffItem;

class CardInGame : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    float scrollSpeed = 100;
    float slowDownSpeed = 10;
    int targetIndex = 0;
    int spinRounds = 3;
    engine::Ref<engine::SceneObject> cardInfo;
    engine::Ref<GroupColorUI> colorFrameGradient;
    engine::Ref<ImageSpritePicker> frameBig;
    engine::Ref<ImageSpritePicker> frameSmall;
    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Image> glowFrame;
    engine::Ref<engine::Text> description;
    std::vector<engine::Color> rankColorConfig;
    std::vector<engine::Color> glowConfigRankColor;
    engine::WiredEvent<> upEpic;
    engine::WiredEvent<> upLegend;
    engine::WiredEvent<> OnSelectEvent;
    engine::WiredEvent<> startRoll;

    // ---- Run time ----
    std::vector<engine::Ref<engine::RectTransform>> items;
    float itemHeight = 0;
    int totalRounds = 0;
    bool isScrolling = false;
    bool isSlowingDown = false;
    engine::Ref<BuffItem> cacheResult;
    std::function<void()> onFinishRoll;
    // Whether a tap takes the card now; none set: always.
    std::function<bool()> CanSelect;

    void SetResult(BuffItem* card);
    // Frame, glow and picker sprites of the rank (0 to 3).
    void SetRank(int rank);
    // The rank the reel shows now.
    int ShownRank() const { return shownRank_; }
    void StartScrolling();
    void StopScrolling() { isScrolling = false; }
    void Select();
    // Adds the card without asking (take-all).
    void Take();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<CardInGame>& f);

private:
    engine::Routine Roll();
    engine::Routine RankLater(int rank);
    void CollectCells();
    void Finish();
    int shownRank_ = 0;
    bool cellsCollected_ = false;
};

}  // namespace Trovek
