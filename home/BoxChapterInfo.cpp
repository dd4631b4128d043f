/*
 * Shows the selected chapter's name, wave progress and whether it can be played. onCreate keeps
 * the labels' original texts as formats, and Show fills them anew each time, so onCreate has to
 * run first. Only a change of the selection triggers a redraw; the other variables are read when
 * one happens.
 */
#include "home/BoxChapterInfo.h"

#include "battle/LevelElementData.h"
#include "data/TrovekUtility.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"

namespace Dravon::UI {
namespace {

// The chapter record carries its name and waves once the battle's level data has them;
// until then a chapter reads as unnamed and without waves.
template <class Zone>
std::string chapterName(const Zone& zone) {
    // The test works because zone's type is a template parameter: a missing member makes it false
    // instead of stopping the build.
    if constexpr (requires { zone.zoneName.value; }) return zone.zoneName.value;
    else return {};
}

template <class Zone>
int waveCount(const Zone& zone) {
    // Without wave data, even a finished chapter reads 0 of 0.
    if constexpr (requires { zone.waves.size(); }) return static_cast<int>(zone.waves.size());
    else return 0;
}

template <class... Args>
std::string filled(const std::string& format, const Args&... args) {
    // A bad format in the scene's text shows up as raw text with a warning, and the rest of Show
    // still runs.
    try {
        return StringUtils::FormartString(format, args...);
    } catch (const engine::Error& e) {
        engine::Log::warning("BoxChapterInfo: the text \"" + format + "\" is not a usable format: " + e.what());
        return format;
    }
}

}  // namespace

int BoxChapterInfo::Progress(int selected, bool hasRecord, int bestZone, int current, int bestWave, int waves) {
    // With a record, bestZone 4 and 10 waves, chapter 2 gives 10. With current 4 and bestWave 6,
    // chapter 4 gives 6 and chapter 5 gives 0. An earlier chapter without a record also gives 0,
    // unless it is the current one.
    if (hasRecord && selected < bestZone) return waves;
    if (selected == current) return bestWave;
    return 0;
}

void BoxChapterInfo::onCreate() {
    // Read before Show first overwrites the labels; afterwards the placeholders are gone from
    // them.
    if (engine::Text* text = nameChapterTxt.get()) templateChapterTxt = text->text();
    if (engine::Text* text = progressChapterTxt.get()) templateProgressTxt = text->text();
    if (engine::Image* map = btnMap.get()) map->alphaHitTestMinimumThreshold = 1.0f;
}

void BoxChapterInfo::onEnable() {
    // Selections made while disabled were not heard, so the box redraws before subscribing.
    Show();
    if (auto* select = curChapterSelect.get()) select->changed.add(this, &BoxChapterInfo::Show);
}

void BoxChapterInfo::onDisable() {
    if (auto* select = curChapterSelect.get()) select->changed.remove(this, &BoxChapterInfo::Show);
}

void BoxChapterInfo::Show() {
    // A missing variable counts as chapter 1, here and for the current chapter.
    const int selected = curChapterSelect ? curChapterSelect->value() : 1;
    const int current = curChapterVariable ? curChapterVariable->value() : 1;
    // Chapters count from 1 and zones from 0, so chapter 3 is zone 2. A null zone gives an empty
    // name and 0 waves.
    const Trovek::LevelElementData* zone = TrovekUtility::GetCurrentZoneByIndex(selected - 1);
    const int waves = zone ? waveCount(*zone) : 0;
    int progress = 0;
    // Without player data the progress stays 0.
    if (GameDataVariable* variable = playerDataVariable.get()) {
        const GameData& data = variable->value();
        const bool hasRecord = data.ZoneInfoSave.FindZone(selected - 1) != nullptr;
        progress = Progress(selected, hasRecord, data.BestZone, current, data.BestWave, waves);
    }
    if (engine::Text* text = nameChapterTxt.get())
        text->text(filled(templateChapterTxt, selected, zone ? chapterName(*zone) : std::string()));
    if (engine::Text* text = progressChapterTxt.get()) text->text(filled(templateProgressTxt, progress, waves));
    // Later chapters can be looked at but not started: with current 3, chapter 4 disables the
    // button.
    if (engine::Button* play = btnPlay.get()) play->interactable(selected <= current);
}

void BoxChapterInfo::describe(engine::FieldList<BoxChapterInfo>& f) {
    f.field("playerDataVariable", &BoxChapterInfo::playerDataVariable);
    f.field("nameChapterTxt", &BoxChapterInfo::nameChapterTxt);
    f.field("progressChapterTxt", &BoxChapterInfo::progressChapterTxt);
    f.field("imgChapter", &BoxChapterInfo::imgChapter);
    f.field("curChapterVariable", &BoxChapterInfo::curChapterVariable);
    f.field("curChapterSelect", &BoxChapterInfo::curChapterSelect);
    f.field("btnMap", &BoxChapterInfo::btnMap);
    f.field("btnPlay", &BoxChapterInfo::btnPlay);
}

}  // namespace Dravon::UI

ENGINE_KIND(Dravon::UI::BoxChapterInfo);
