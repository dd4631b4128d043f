// Settings, sound volumes, the chapter map's snap and return, and the small scene helpers.

#include <gtest/gtest.h>

#include "battle/LevelData.h"
#include "data/GlobalVariables.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedEvent.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "home/DragMap.h"
#include "home/HudTest.h"
#include "home/MoveToObject.h"
#include "home/RectElementLayout.h"
#include "home/RotateAxis.h"
#include "home/SettingsPopup.h"
#include "home/SoundController.h"
#include "home/VariantStyleObject.h"

namespace hud_test {
namespace {

// Builds small scenes by hand around sound sources, the settings popup, the chapter map and a few
// scene helpers, and checks how they follow shared variables and time. The switches are shared
// variables found by name in the asset database, so a write in a test reaches the components in
// the way a write from the popup does. Components that need their fields when they are enabled are
// built on an inactive object, which is activated last. The map tests extend the same fixture with
// a camera, a scroll area and two chapter variables.
class SettingsAndMapTest : public HudTest {
protected:
    engine::SharedVariable<bool>& shared(const char* name) {
        // The result is dereferenced at once, so the name has to belong to a variable already in
        // the database.
        return *engine::AssetDatabase::current().find<engine::SharedVariable<bool>>(name);
    }
    SoundController& source(bool music, float volume) {
        // Inactive until the volume and the kind are set, because the controller depends on both:
        // the volume is the base for its factor, and the kind selects the switch it obeys.
        engine::SceneObject& object = engine::SceneObject::create("Source", false);
        object.addComponent<engine::AudioSource>().volume(volume);
        SoundController& sound = object.addComponent<SoundController>();
        sound.isMusic = music;
        object.setActive(true);
        return sound;
    }
    float volume(SoundController& s) { return s._source->volume(); }
};

TEST_F(SettingsAndMapTest, ASwitchedOffSourceIsSilentWhateverItsFactor) {
    SoundController& music = source(true, 0.8f);
    SoundController& effects = source(false, 0.5f);
    music.FactorVolume(0.5f);
    // The factor scales the source's own volume: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(volume(music), 0.4f);
    shared("Music").value(false);
    EXPECT_FLOAT_EQ(volume(music), 0.0f);
    // The factor is kept while the switch is off, though nothing is heard: once music is on again
    // the volume is 0.8 x 1.0, not the earlier 0.4.
    music.FactorVolume(1.0f);
    EXPECT_FLOAT_EQ(volume(music), 0.0f);
    EXPECT_FLOAT_EQ(volume(effects), 0.5f) << "the sound switch is its own";
    shared("Music").value(true);
    EXPECT_FLOAT_EQ(volume(music), 0.8f);
    shared("Sound").value(false);
    EXPECT_FLOAT_EQ(volume(effects), 0.0f);
}

TEST_F(SettingsAndMapTest, TheSettingsPopupShowsAndWritesTheSwitches) {
    engine::SceneObject& object = engine::SceneObject::create("Settings");
    engine::SceneObject& content = engine::SceneObject::create("Content", object.transform());
    SettingsPopup& popup = object.addComponent<SettingsPopup>();
    popup.actualContent = &content.transform();
    popup.musicVariable = &shared("Music");
    popup.sfxVariable = &shared("Sound");
    popup.vibrationVariable = &shared("Vibration");
    popup.music = &engine::SceneObject::create("Music", content.transform()).addComponent<engine::Toggle>();
    popup.sfx = &engine::SceneObject::create("Sfx", content.transform()).addComponent<engine::Toggle>();
    popup.vibration = &engine::SceneObject::create("Vibration", content.transform()).addComponent<engine::Toggle>();
    auto& home = engine::AssetDatabase::current().create<engine::SharedEvent<>>("ReturnHome");
    int homes = 0;
    home.raised.add([&] { ++homes; });
    popup.eventCommandReturnHome = &home;
    // The component joined an active object before its fields were assigned, so it goes through
    // disable and enable once more to attach to the toggles and variables it now has.
    popup.onDisable();  // listeners again from the enable below
    popup.onEnable();
    shared("Music").value(false);
    shared("Vibration").value(false);
    int musicChanges = 0;
    // Added after the test's own write, so the count covers only what the popup does. Setting a
    // toggle from its variable must not write back to the variable.
    shared("Music").changed.add([&] { ++musicChanges; });
    popup.Show();
    EXPECT_FALSE(popup.music->isOn());
    EXPECT_TRUE(popup.sfx->isOn());
    EXPECT_FALSE(popup.vibration->isOn());
    EXPECT_EQ(musicChanges, 0) << "showing writes nothing";
    // A change of the toggle goes straight to the shared variable, with no confirming step.
    popup.sfx->isOn(false);
    EXPECT_FALSE(shared("Sound").value());
    popup.Quit();
    EXPECT_EQ(homes, 1);
    popup.Continue();
    EXPECT_FALSE(popup.IsShow());
}

TEST_F(SettingsAndMapTest, SnapIndexTable) {
    struct Case {
        float chapterUnder, velocity;
        int index;
    };
    const Case cases[] = {
        {2.5f, 0, 2},                  // halves to the even index: chapter 3
        {3.5f, 0, 4},                  // chapter 5
        {2.4f, 0, 2},  {1.0f, -8, 3},  // a fling carries a quarter second ahead: 1 + 8 x 0.25
        {0.2f, 40, 0},                 // flung left past chapter 1
    };
    // Positions and speeds are given in chapters and scaled here. A negative speed moves the
    // content left, towards later chapters, so it adds to the index. In the last case 0.2 - 40 x
    // 0.25 = -9.8, which is held to 0. Indices count from zero, so index 2 is chapter 3.
    for (const Case& c : cases)
        EXPECT_EQ(
            DragMap::SnapIndex(c.chapterUnder * DragMap::ChapterSpacing, c.velocity * DragMap::ChapterSpacing, 1.0f),
            c.index)
            << c.chapterUnder << " at " << c.velocity;
}

class DragMapTest : public SettingsAndMapTest {
protected:
    void SetUp() override {
        SettingsAndMapTest::SetUp();
        auto& assets = engine::AssetDatabase::current();
        selected = assets.find<engine::SharedVariable<int>>("CurrentSelectChapter");
        current = assets.find<engine::SharedVariable<int>>("CurrentChapter");
        // Set before the map is activated, because the map takes its starting position and
        // selection from the current chapter.
        current->value(3);
        engine::SceneObject& cameraObject = engine::SceneObject::create("Camera");
        camera = &cameraObject.addComponent<engine::Camera>();
        camera->orthographic = true;
        engine::SceneObject& mapObject = engine::SceneObject::create("Map", false);
        mapObject.transform().localScale({0.01f, 0.01f, 0.01f});  // a canvas: 450 units a chapter
        engine::SceneObject& contentObject = engine::SceneObject::create("Content", mapObject.transform());
        content = &contentObject.addComponent<engine::RectTransform>();
        scroll = &mapObject.addComponent<engine::ScrollRect>();
        map = &mapObject.addComponent<DragMap>();
        map->_camera = camera;
        map->content = content;
        map->scroll = scroll;
        map->currentChapter = current;
        map->currentSelectChapter = selected;
        map->buttonPlay = &engine::SceneObject::create("Play", mapObject.transform());
        mapObject.setActive(true);
        // One step lets the map start, so that each test begins with the content already centred.
        step();
    }
    float x() const { return content->anchoredPosition().x; }
    void drag(float to, float velocity) {
        engine::PointerEventData e;
        // Plays a whole gesture in order: press, move, release. The position and speed must be in
        // place before the release, since the snap is worked out from them at that moment.
        map->onPointerDown(e);
        content->anchoredPosition({to, 0});
        scroll->velocity({velocity, 0});
        map->onPointerUp(e);
    }

    engine::SharedVariable<int>* selected = nullptr;
    engine::SharedVariable<int>* current = nullptr;
    engine::Camera* camera = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    DragMap* map = nullptr;
};

TEST_F(DragMapTest, TheMapCentresTheCurrentChapterAndTheCameraFollowsIt) {
    EXPECT_EQ(selected->value(), 3);
    // Chapter 3 has index 2, and the content moves left by 450 units a chapter: -2 x 450 = -900.
    EXPECT_FLOAT_EQ(x(), -900.0f);
    step();
    // The canvas scale of 0.01 turns 900 units into 9 in the world, and the camera goes right by
    // as much as the content went left.
    EXPECT_NEAR(camera->transform().position().x, 9.0f, 1e-3);
}

TEST_F(DragMapTest, AReleaseSnapsToAChapterWithinTheChapterTable) {
    // Six zones set the upper limit for the selection, which the second drag runs into.
    GlobalVariables::Instance()->levelData->zones.resize(6);
    drag(-450.0f * 3.5f, 0);  // between chapters 4 and 5: the even index
    step();
    // Halfway between indices 3 and 4 the even one wins, so index 4 is selected, which is chapter
    // 5 at -4 x 450 = -1800.
    EXPECT_EQ(selected->value(), 5);
    EXPECT_FALSE(map->buttonPlay->activeSelf()) << "a chapter above the current one cannot be played";
    stepSeconds(1.0f);
    EXPECT_NEAR(x(), -1800.0f, 0.5f);

    drag(-450.0f * 40, 0);  // far past the last chapter
    step();
    // Index 40 is held to the last of the six zones, chapter 6.
    EXPECT_EQ(selected->value(), 6);
}

TEST_F(DragMapTest, BackToCurrentJumpsCloseFirstOnlyFromFarAway) {
    const float target = -900.0f;
    // At 400 units the map counts as near, and 2000 further down counts as far; the limit itself
    // is not pinned here.
    content->anchoredPosition({target + 400, 0});
    map->BackToCurrent();
    step();
    EXPECT_GT(x(), target + 300) << "near: a tween from where it is";
    stepSeconds(0.6f);
    EXPECT_NEAR(x(), target, 0.5f);

    selected->value(1);  // the previous selection was below the current chapter
    content->anchoredPosition({target + 2000, 0});
    map->BackToCurrent();
    // Checked without a step in between, so the jump happens inside the call and only the
    // remaining 500 units are left to the tween.
    EXPECT_FLOAT_EQ(x(), target + 500) << "far: jumps to 500 short on the side it came from";
    EXPECT_EQ(selected->value(), 3);
    content->anchoredPosition({target - 2000, 0});
    // Now the selection is above the current chapter and the content lies beyond it, so the jump
    // ends on the other side, at -1400.
    selected->value(5);
    map->BackToCurrent();
    EXPECT_FLOAT_EQ(x(), target - 500);
}

TEST_F(SettingsAndMapTest, RotateAxisTurnsOnGameTimeAndAStyleIsPlayedByName) {
    engine::SceneObject& object = engine::SceneObject::create("Spinner");
    RotateAxis& spin = object.addComponent<RotateAxis>();
    spin.axis = Axis::Y;
    spin.rotateSpeed = 90;
    step(0.5f);
    step(0.5f);
    EXPECT_NEAR(spin.euler.y, 90.0f, 1e-3) << "started in the first frame, turning from the second";

    auto& styles = object.addComponent<Kessaly::VariantStyleObject>();
    auto& a = engine::SceneObject::create("A").addComponent<FeedBackAction>();
    auto& b = engine::SceneObject::create("B").addComponent<FeedBackAction>();
    int playedA = 0, playedB = 0;
    a.onPlayEvent.add([&] { ++playedA; });
    b.onPlayEvent.add([&] { ++playedB; });
    // Two entries share a name, and only the first of them may play. An entry without a feedback
    // and a name not in the list must both pass without effect.
    styles.datas = {{"Hit", &a}, {"Hit", &b}, {"Empty", {}}};
    styles.ExecuteStyle("Hit");
    styles.ExecuteStyle("Empty");
    styles.ExecuteStyle("Missing");
    EXPECT_EQ(playedA, 1);
    EXPECT_EQ(playedB, 0);
}

TEST_F(SettingsAndMapTest, AHighlightIsPlacedTheFirstTimeAndSlidesLater) {
    engine::SceneObject& bar = engine::SceneObject::create("Bar");
    auto& a = engine::SceneObject::create("A", bar.transform()).addComponent<engine::RectTransform>();
    auto& b = engine::SceneObject::create("B", bar.transform()).addComponent<engine::RectTransform>();
    a.transform().position({-200, 0, 0});
    b.transform().position({300, 0, 0});
    // Starts inactive, because the call itself switches the marker on and the end of the move
    // switches it off again.
    engine::SceneObject& marker = engine::SceneObject::create("Marker", bar.transform(), false);
    MoveToObject& mover = marker.addComponent<MoveToObject>();
    mover.MoveToObjectTarget(&a);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_FLOAT_EQ(marker.transform().position().x, 0.0f) << "the layout settles first";
    stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(marker.transform().position().x, -200.0f);
    EXPECT_FALSE(marker.activeSelf());

    // The marker now has a place to start from, so it slides: after 0.1 seconds it is between -200
    // and 300, and by 0.3 it has arrived.
    mover.MoveToObjectTarget(&b);
    stepSeconds(0.1f);
    EXPECT_GT(marker.transform().position().x, -200.0f);
    EXPECT_LT(marker.transform().position().x, 300.0f);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(marker.transform().position().x, 300.0f);
    EXPECT_FALSE(marker.activeSelf());
}

TEST_F(SettingsAndMapTest, ALayoutElementPrefersTheWidthOfItsRectangle) {
    auto& label = engine::SceneObject::create("Label").addComponent<engine::RectTransform>();
    label.sizeDelta({180, 40});
    auto& element = engine::SceneObject::create("Cell").addComponent<RectElementLayout>();
    // Without a rectangle there is no width to report, and -1 says so.
    EXPECT_FLOAT_EQ(element.preferredWidth(), -1.0f);
    element.rect = &label;
    element._preferredHeight = 50;
    EXPECT_FLOAT_EQ(element.preferredWidth(), 180.0f);
    // The width is read from the rectangle at each call, so a resize shows without assigning it
    // again. The height is the element's own 50, not the rectangle's 40.
    label.sizeDelta({260, 40});
    EXPECT_FLOAT_EQ(element.preferredWidth(), 260.0f);
    EXPECT_FLOAT_EQ(element.preferredHeight(), 50.0f);
}

}  // namespace
}  // namespace hud_test
