// The chapter box: which progress a chapter shows, the texts filled from their first
// contents, and the play button.

#include <gtest/gtest.h>

#include "battle/LevelData.h"
#include "data/GameDataVariable.h"
#include "data/ZoneInfo.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "home/BoxChapterInfo.h"
#include "support/WorldTest.h"

namespace {

using Dravon::UI::BoxChapterInfo;

// Checks the chapter box in two layers: the static progress rule by a table of cases, then a box
// wired by hand whose texts follow the selected chapter. Below the best chapter a save record
// decides between all the waves and none, so chapter 2 gives 10 with a record and 0 without. The
// current chapter gives its best wave with or without a record. The widget takes its formats from
// the texts' first contents, so these are set while the box is still inactive.
TEST(BoxChapterInfoProgress, ClearedChaptersShowEveryWaveTheCurrentOneItsBestWave) {
    struct Case {
        int selected;
        bool hasRecord;
        int progress;
    };
    // Best chapter 3 (not cleared), current chapter 3 with 4 waves done; chapters of 10 waves.
    for (const Case& c : {Case{1, true, 10}, Case{2, true, 10}, Case{2, false, 0}, Case{3, true, 4}, Case{3, false, 4},
                          Case{4, false, 0}})
        EXPECT_EQ(BoxChapterInfo::Progress(c.selected, c.hasRecord, 3, 3, 4, 10), c.progress) << c.selected;
}

class BoxChapterInfoTest : public testing_support::WorldTest {};

TEST_F(BoxChapterInfoTest, ItFillsItsFirstTextsAndFollowsTheSelectedChapter) {
    auto& assets = engine::AssetDatabase::current();
    auto& levels = assets.create<Trovek::LevelData>("LevelData");
    levels.zones.resize(3);
    levels.onAfterLoad();
    auto& record = assets.create<GameDataVariable>("MainGameData");
    record.value().BestZone = 2;
    record.value().BestWave = 4;
    // The zone index counts from 0, so this is the record of chapter 1; chapter 2 has none and
    // still shows its 4 waves as the current one.
    record.value().ZoneInfoSave.zoneInfos.push_back(std::make_shared<ZoneInfo>(0, true));
    auto& current = assets.create<engine::SharedVariable<int>>("CurrentChapter");
    current.value(2);
    auto& select = assets.create<engine::SharedVariable<int>>("CurrentSelectChapter");
    select.value(2);

    engine::SceneObject& box = engine::SceneObject::create("ChapterBox", false);
    auto& info = box.addComponent<BoxChapterInfo>();
    info.playerDataVariable = &record;
    info.curChapterVariable = &current;
    info.curChapterSelect = &select;
    info.nameChapterTxt = &engine::SceneObject::create("Name", box.transform()).addComponent<engine::Text>();
    info.nameChapterTxt->text("Chapter {0}");
    info.progressChapterTxt = &engine::SceneObject::create("Progress", box.transform()).addComponent<engine::Text>();
    info.progressChapterTxt->text("Wave {0}");
    info.btnMap = &engine::SceneObject::create("Map", box.transform()).addComponent<engine::Image>();
    info.btnPlay = &engine::SceneObject::create("Play", box.transform()).addComponent<engine::Button>();
    box.setActive(true);

    EXPECT_EQ(info.nameChapterTxt->text(), "Chapter 2");
    EXPECT_EQ(info.progressChapterTxt->text(), "Wave 4");
    EXPECT_TRUE(info.btnPlay->interactable());
    EXPECT_EQ(info.btnMap->alphaHitTestMinimumThreshold, 1.0f);
    // Setting the variable is enough to redraw. Chapter 3 lies past the best zone 2, so it shows
    // no waves and cannot be played.
    select.value(3);
    EXPECT_EQ(info.nameChapterTxt->text(), "Chapter 3");
    EXPECT_EQ(info.progressChapterTxt->text(), "Wave 0");
    EXPECT_FALSE(info.btnPlay->interactable());
    // A chapter past the level data, and a format that cannot be filled.
    info.templateProgressTxt = "Wave {0";
    // The broken format is shown as it stands and logged, while the name text is still filled.
    select.value(9);
    EXPECT_EQ(info.nameChapterTxt->text(), "Chapter 9");
    EXPECT_EQ(info.progressChapterTxt->text(), "Wave {0");
    EXPECT_TRUE(log().containsSubstring("is not a usable format"));
    // An inactive box no longer follows the selection, so the text keeps chapter 9.
    box.setActive(false);
    select.value(1);
    EXPECT_EQ(info.nameChapterTxt->text(), "Chapter 9");
}

}  // namespace
