#pragma once
// The chapter box of the home screen: the name and wave progress of the chapter selected on
// the map, and whether it can be played.
//
// When created it keeps the two texts' first contents as their format strings, and lets
// only fully opaque pixels of btnMap take touches. While enabled it shows, and shows again
// on every change of curChapterSelect (s, counted from 1):
//   name      templateChapterTxt with {0} = s, {1} = the chapter's name
//   progress  templateProgressTxt with {0} = Progress(...), {1} = the chapter's wave count
//   btnPlay   interactable exactly when s <= curChapterVariable
// A chapter the level data lacks shows an empty name and no waves; a format the text cannot
// fill is shown as written, with a warning.

#include <string>

#include "data/GameDataVariable.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Dravon::UI {

class BoxChapterInfo : public engine::Component {
public:
    engine::Ref<GameDataVariable> playerDataVariable;
    engine::Ref<engine::Text> nameChapterTxt;
    engine::Ref<engine::Text> progressChapterTxt;
    engine::Ref<engine::Image> imgChapter;
    // The highest playable chapter.
    engine::Ref<engine::SharedVariable<int>> curChapterVariable;
    // The chapter selected on the map, from 1.
    engine::Ref<engine::SharedVariable<int>> curChapterSelect;
    engine::Ref<engine::Image> btnMap;
    engine::Ref<engine::Button> btnPlay;
    std::string templateChapterTxt;
    std::string templateProgressTxt;

    // Waves shown as done in chapter `selected`: all of them for a chapter with a progress
    // record before the best one, the best wave for the current chapter, else none.
    static int Progress(int selected, bool hasRecord, int bestZone, int current, int bestWave, int waveCount);

    void Show();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<BoxChapterInfo>& f);
};

}  // namespace Dravon::UI
