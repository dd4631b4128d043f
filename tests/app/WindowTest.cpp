// The game in a real window on SDL's offscreen driver and software renderer, played through
// real SDL mouse and key events: home, its pages, the shop's free chest opened, the play
// button, a weapon dragged onto the board, the debug panel's pass-chapter control, the victory
// popup and back home; each screen saved as a PNG in the build folder and checked against the
// texts drawn that frame. Then the program itself: `--frames N --screenshot FILE`, and what it
// refuses.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/RunProgram.h"
#include "app/ScratchFolder.h"
#include "app/WindowRun.h"
#include "battle/BattleContentCheck.h"
#include "battle/ButtonAnimation.h"
#include "battle/GameBattleManager.h"
#include "battle/InteractableObjectManager.h"
#include "battle/LayoutControl.h"
#include "battle/PopupVictory.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "battle/WeaponUI.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/LocalServices.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "heroes/ItemTreasure.h"
#include "heroes/OpenTreasurePanel.h"
#include "home/HomeScene.h"
#include "home/TransitionLoading.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Trovek::App::BackAction;
using Trovek::App::WindowKeys;
using Trovek::App::WindowRun;

// Apart from the scratch folder that TearDown removes, so the pictures outlive the test.
const fs::path Shots = TROVEK_SCREENSHOT_DIR;

// SDL reads these when it starts, so this has to run before a window is opened. The final 1
// replaces values already set in the shell. They stay set for the rest of this process and are
// inherited by programs started from it.
void offscreen() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
}

// More than a handful of colours: a drawn screen, not a blank or a single fill.
size_t colours(const fs::path& file) {
    engine::RgbaImage image;
    std::string why;
    // An unreadable file is recorded as a failure with its reason. The 0 returned also falls below
    // the minimum the callers ask for.
    if (!engine::readPng(file, image, &why)) {
        ADD_FAILURE() << why;
        return 0;
    }
    std::set<uint32_t> seen;
    // Every second pixel of every second row is enough to tell a drawn screen from a fill, at a
    // quarter of the work.
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) seen.insert(image.at(x, y));
    return seen.size();
}

// Can be polled from the first frame, since it is false while no home scene exists. A home that is
// active under a transition still in progress does not count as shown.
bool homeShown() {
    HomeScene* home = HomeScene::InstanceRaw().get();
    return home && home->transform().parent() && home->transform().parent()->sceneObject().activeInHierarchy() &&
           !Ixel::Orvo::TransitionLoading::Busy();
}

// The component's object must have a RectTransform, as the result is dereferenced at once.
const engine::RectTransform& rectOf(const engine::Component& c) { return *c.getComponent<engine::RectTransform>(); }

// The pieces depend on one another: the run is built on the window, the sound on the SDL that the
// window started, and the store and services on the scratch folder. SetUp builds in that order and
// TearDown takes them down explicitly instead of leaving it to the members' destruction.
class WindowTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Comes before everything else, because opening the window below starts SDL with these
        // drivers.
        offscreen();
        WorldTest::SetUp();
        folder = scratchFolder("trovek-window");
        engine::DataDirectory::set(folder);
        engine::SaveStore::setCurrent(engine::SaveStore::open(folder / engine::DataDirectory::DatabaseFileName));
        // Videos load and play, so the shop's free chest opens as a player opens it.
        std::ofstream(folder / engine::LocalServices::FileName) << R"({
            "ads": {"initDelay": 0.1, "load": {"fill": true, "latency": 0.2}, "show": {"outcome": "watched", "after": 1}},
            "consent": {"canRequestAds": true, "latency": 0.1}})";
        // The stream that wrote the settings was a temporary and is closed by now, so the services
        // find a complete file.
        services = std::make_unique<engine::LocalServices>(folder);
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
        Trovek::BattleContentCheck::Check();
        // Past the first launch, which goes from the start into a battle.
        engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);

        engine::WindowSettings settings;
        settings.software = true;
        // Without vsync the frames are not held to a display's pace; game time comes from the
        // test's own clock.
        settings.vsync = false;
        std::string why;
        window = engine::openWindow(settings, &why);
        // A fatal failure here skips the test body, but TearDown still runs, with `run` null;
        // resetting a null pointer does nothing.
        ASSERT_TRUE(window) << why;
        engine::AudioSystem::get().setBackend(std::make_unique<engine::SdlAudioBackend>());
        run = std::make_unique<WindowRun>(*window);
        fs::create_directories(Shots);
    }
    void TearDown() override {
        // The run was built on the window, so it goes first.
        run.reset();
        // The device sound goes before the window that started SDL.
        engine::AudioSystem::get().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        window.reset();
        WorldTest::TearDown();
        services.reset();
        // The store on disk is replaced before its folder is deleted below.
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        engine::DataDirectory::set(std::nullopt);
        std::error_code ec;
        // With the error code, a folder that cannot be removed does not throw out of TearDown.
        fs::remove_all(folder, ec);
    }

    // Frames of 1/30 s on the test's clock until `done`; false when it never came.
    bool stepUntil(const std::function<bool()>& done, int frames = 600) {
        // `done` is asked after each step, so at least one frame is played even when it already
        // holds. The default 600 frames are 20 s of game time.
        for (int i = 0; i < frames; ++i) {
            advanceWall(33'333'333ns);
            // A window that closes ends the wait as a failure too.
            if (!run->step()) return false;
            if (done()) return true;
        }
        return false;
    }
    void stepFrames(int frames) {
        // The condition never holds, so all the frames are played and the false that comes back
        // carries no meaning here.
        stepUntil([] { return false; }, frames);
    }

    // Takes a point in game coordinates and turns it into window ones, as SDL reports the mouse.
    // The event is only queued: the caller has to step a frame for the game to see it.
    void mouse(Uint32 type, const engine::Vector2& game) {
        const engine::Vector2 at = window->toWindow(game);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
            // The motion says the left button is held, as it is during a drag.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error. A failed assertion in a helper leaves the helper, not the
        // test that called it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Pushes the key press without a release and, unlike mouse(), plays the frame that handles it,
    // so the result can be checked right after the call.
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        stepFrames(1);
    }
    // A click at the centre of what a finger could press there.
    void click(const engine::RectTransform& rect) {
        // Checked first, so a covered control is reported by name instead of the click landing on
        // whatever covers it.
        ASSERT_TRUE(WindowKeys::Pressable(rect)) << rect.sceneObject().name() << " is covered";
        const engine::Vector2 at = WindowKeys::ScreenRect(rect).center();
        mouse(SDL_MOUSEBUTTONDOWN, at);
        // The press and the release are handled in separate frames, as they would be with a real
        // finger.
        stepFrames(1);
        mouse(SDL_MOUSEBUTTONUP, at);
        stepFrames(1);
    }
    // The frame saved and checked: drawn, and showing these texts.
    void shoot(const std::string& name, const std::vector<std::string>& texts) {
        // Missing texts do not stop the function, so the picture is still saved and shows what was
        // there instead.
        for (const std::string& text : texts) EXPECT_TRUE(run->frame().hasText(text)) << name << ": no \"" << text << "\"";
        std::string why;
        ASSERT_TRUE(window->screenshot(Shots / name, &why)) << why;
        // The count comes from a sample of the pixels, so at least nine different colours must
        // turn up among those.
        EXPECT_GT(colours(Shots / name), 8u) << name << " looks blank";
    }

    fs::path folder;
    std::unique_ptr<engine::LocalServices> services;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<WindowRun> run;
};

TEST_F(WindowTest, APlayerGoesFromHomeThroughABattleToItsVictoryAndBackWithTheMouse) {
    ASSERT_TRUE(run->boot());
    ASSERT_TRUE(stepUntil(homeShown)) << "home never showed";
    stepFrames(10);
    // A first run opens on the equipment page (its tutorial); the home tab, pressed, covers it.
    VeltGroupTabUI* menu = HomeScene::InstanceRaw()->menuTab.get();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->currentTab, 0);
    shoot("equipment.png", {"All"});
    // Each page as a player sees it once it has settled.
    click(rectOf(*menu->groupTab[1]));
    ASSERT_EQ(menu->currentTab, 1);
    // Half a second of game time for the page to come to rest.
    stepFrames(15);
    shoot("shop.png", {"Gold Chest"});
    // The gold chest's free video opens the chest screen; its drops show, then the tap to close.
    engine::Button* video = nullptr;
    // The parent's name is compared as well, because "Video" alone does not say which chest the
    // button belongs to.
    for (engine::Button* b : world().findObjectsOfType<engine::Button>())
        if (b->sceneObject().name() == "Video" && b->transform().parent()->sceneObject().name() == "GoldChest")
            video = b;
    ASSERT_TRUE(video);
    OpenTreasurePanel* chest = world().findObjectOfType<OpenTreasurePanel>(true);
    ASSERT_TRUE(chest && chest->panelTouchToClose);
    // Up to 3 s for the button to become pressable, since click() fails at once on a covered one.
    ASSERT_TRUE(stepUntil([&] { return WindowKeys::Pressable(rectOf(*video)); }, 90));
    click(rectOf(*video));
    // Up to 10 s for the video and the reveal together. The close layer becoming active is taken
    // as the sign that the reveal is over.
    ASSERT_TRUE(stepUntil([&] { return chest->panelTouchToClose->sceneObject().activeInHierarchy(); }, 300))
        << "the chest screen never finished its reveal";
    ASSERT_FALSE(chest->ActiveItems().empty());
    std::vector<std::string> chestTexts{"Tap to close"};
    EXPECT_TRUE(WindowKeys::Pressable(rectOf(*chest->panelTouchToClose)))
        << "a drop or the page covers the close layer";
    // Centres are cut to whole pixels and kept in a set, so two drops on the same spot count once:
    // three drops with two at (540, 900) give 2 places, and the comparison with 3 fails.
    std::set<std::pair<int, int>> places;
    for (ItemTreasure* drop : chest->ActiveItems()) {
        EXPECT_TRUE(drop->Revealed());
        ASSERT_TRUE(drop->iconItem && drop->container);
        EXPECT_TRUE(drop->iconItem->sprite()) << "a drop shows a blank";
        const engine::Vector2 at = WindowKeys::ScreenRect(rectOf(*drop->container)).center();
        // Tested against the 1080 by 1920 game screen, with its edges excluded.
        EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920) << "a drop lies off the screen";
        places.emplace(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    EXPECT_EQ(places.size(), chest->ActiveItems().size()) << "drops lie on one another";
    // The title is read from the panel, so shoot() checks that the text the panel holds was really
    // drawn.
    chestTexts.push_back(chest->title->text());
    shoot("chest.png", chestTexts);
    click(rectOf(*chest->panelTouchToClose));
    stepFrames(15);
    EXPECT_FALSE(chest->container->sceneObject().activeInHierarchy()) << "the tap did not close the chest screen";
    click(rectOf(*menu->groupTab[3]));
    ASSERT_EQ(menu->currentTab, 3);
    stepFrames(15);
    shoot("hero.png", {"Level up"});
    click(rectOf(*menu->groupTab[2]));
    ASSERT_EQ(menu->currentTab, 2);
    engine::Button* play = HomeScene::InstanceRaw()->playButton.get();
    ASSERT_TRUE(play);
    // The label is taken from the button, so the check does not depend on its wording.
    const engine::Text* playLabel = play->getComponentInChildren<engine::Text>();
    ASSERT_TRUE(playLabel);
    shoot("home.png", {playLabel->text()});
    key(SDLK_ESCAPE);
    EXPECT_EQ(run->lastBack(), BackAction::None) << "back at home with nothing open does nothing";

    // The play button, pressed with the mouse, starts the battle.
    click(rectOf(*play));
    // Looked up again on each frame of the wait, because the board may not exist until the battle
    // has loaded. The pointer found last is used for the rest of the battle.
    Trovek::InteractableObjectManager* board = nullptr;
    ASSERT_TRUE(stepUntil([&] {
        board = Trovek::InteractableObjectManager::Instance().get();
        return board && board->startGame;
    })) << "no placement phase";
    // This step is optional: the button is pressed only if it is there and showing.
    if (Sabrel::UI::ButtonAnimation* treasure = board->_buttonOpenTreasure.get();
        treasure && treasure->sceneObject().activeInHierarchy())
        click(rectOf(*treasure));
    ASSERT_TRUE(stepUntil([&] { return !board->Offers().empty(); }, 60)) << "no offers";

    // A weapon offer dragged onto the first free cell it fits, as a finger drags it.
    auto screenOf = [&](const engine::Vector3& local) {
        // Slots and offers give positions local to the board, while the mouse needs screen points:
        // local goes to world, then to screen, with no camera passed.
        return engine::RectTransformUtility::worldToScreenPoint(nullptr, board->transform().transformPoint(local));
    };
    const size_t placed = board->PlacedWeapons().size();
    // Goes through the cells in order until one drop has raised the number of placed weapons. A
    // cell that accepts attachments may still not fit the weapon's shape, and then the next one is
    // tried.
    for (int cell = 0; cell < 35 && board->PlacedWeapons().size() == placed; ++cell) {
        const Trovek::Slot* slot = board->GetSlotManager()->GetSlotByID(cell);
        if (!slot || !slot->CanAttach()) continue;
        Trovek::InteractableObject* offer = nullptr;
        // The first weapon is looked up afresh for each attempt, so no pointer to an offer is kept
        // across a drop.
        for (Trovek::InteractableObject* o : board->Offers())
            if (dynamic_cast<Sabrel::UI::Battle::WeaponUI*>(o) && !offer) offer = o;
        ASSERT_TRUE(offer) << "no weapon among the offers";
        const engine::Vector2 from = screenOf(offer->Position());
        const engine::Vector2 to =
            screenOf(Trovek::LayoutControl::PositionByCoordinate(Trovek::LayoutControl::CoordinateByIndex(cell)));
        // A short move comes first, then the long one, both with the same offset. From (100, 200)
        // to (300, 900) the mouse goes to (100, 212), then to (300, 912), and is released there.
        const engine::Vector2 lift{0, 12};
        mouse(SDL_MOUSEBUTTONDOWN, from);
        // One frame per event, so the press, the first move, the long move and the release are
        // each handled on their own.
        stepFrames(1);
        mouse(SDL_MOUSEMOTION, from + lift);
        stepFrames(1);
        mouse(SDL_MOUSEMOTION, to + lift);
        stepFrames(1);
        mouse(SDL_MOUSEBUTTONUP, to + lift);
        // A few frames for the drop to take effect before the loop condition counts the placed
        // weapons.
        stepFrames(5);
    }
    ASSERT_EQ(board->PlacedWeapons().size(), placed + 1) << "the weapon was not placed";
    shoot("board.png", {"Fight"});

    // The begin button, pressed, sends the wave.
    Sabrel::UI::ButtonAnimation* begin = board->_buttonBeginWave.get();
    ASSERT_TRUE(begin);
    click(rectOf(*begin));
    Trovek::GameBattleManager* battle = Trovek::GameBattleManager::Instance().get();
    ASSERT_TRUE(battle);
    // At least three enemies within 10 s. A miss is recorded without stopping the test, so the
    // picture below is still taken.
    EXPECT_TRUE(stepUntil([&] { return battle->enemies.Count() >= 3; }, 300)) << "no wave came";
    shoot("battle.png", {"II"});

    // Back pauses the battle, and again continues it.
    key(SDLK_ESCAPE);
    EXPECT_EQ(run->lastBack(), BackAction::Paused);
    // Scaled time stands still here, but stepFrames() moves the real clock, so the next key press
    // is still handled.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    key(SDLK_ESCAPE);
    EXPECT_EQ(run->lastBack(), BackAction::Continued);
    // Asks that time runs again, not at which speed.
    EXPECT_GT(engine::Time::timeScale(), 0.0f);

    // The debug panel's pass-chapter button, pressed until the victory shows.
    key(SDLK_F1);
    engine::Button* pass = nullptr;
    for (engine::Button* b : world().findObjectsOfType<engine::Button>())
        if (b->sceneObject().name() == "PassChapter") pass = b;
    // Skipping leaves the test body here; the checks above have already been made, and TearDown
    // still runs.
    if (!pass) GTEST_SKIP() << "this build has no debug panel";
    Trovek::PopupVictory* victory = world().findObjectOfType<Trovek::PopupVictory>(true);
    ASSERT_TRUE(victory);
    // One press need not be enough. Each is given up to 2 s to bring the popup, and the condition
    // is asked before the next, so nothing is pressed once the victory shows. The wait's own
    // result can be ignored for that reason.
    for (int presses = 0; presses < 10 && !victory->Shown(); ++presses) {
        click(rectOf(*pass));
        stepUntil([&] { return victory->Shown(); }, 60);
    }
    ASSERT_TRUE(victory->Shown()) << "no victory";
    // The second F1 puts the debug panel away, so it does not lie over the popup.
    key(SDLK_F1);
    engine::Button* claim = victory->claimButton.get();
    ASSERT_TRUE(claim);
    // The popup can be shown before its button can be pressed, hence a wait of up to 3 s.
    ASSERT_TRUE(stepUntil([&] { return WindowKeys::Pressable(rectOf(*claim)); }, 90)) << "the claim stays covered";
    const engine::Text* claimLabel = claim->getComponentInChildren<engine::Text>();
    ASSERT_TRUE(claimLabel);
    shoot("victory.png", {claimLabel->text(), "VICTORY"});

    // The claim takes the player home.
    click(rectOf(*claim));
    // True as soon as click() has played its two frames; the way home takes longer and is waited
    // for.
    EXPECT_TRUE(victory->Claimed());
    EXPECT_TRUE(stepUntil(homeShown)) << "not back home";
}

// Starts the program as a separate process, so none of the world, window or store set up for the
// tests above is involved.
class WindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratchFolder("trovek-window-program");
        // The leading space lets this be appended straight to the other arguments.
        data = " --data-dir " + (root / "data").string();
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    std::string data;
};

// Written as shell assignments before the command, so they hold for that one program and leave
// this process unchanged.
const std::string Offscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";

TEST_F(WindowProgramTest, FramesAndAScreenshotShowWhatTheGameDrawsWithoutADisplay) {
    const fs::path shot = root / "shot.png";
    // Without --headless the program opens its window, here on SDL's offscreen driver.
    const ProgramOutcome r = runProgram("--frames 5 --screenshot " + shot.string() + data, Offscreen);
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(fs::exists(shot)) << r.output;
    // After only five frames the test asks for no more than a second colour, a lower bar than
    // shoot() sets.
    EXPECT_GT(colours(shot), 1u);
}

TEST_F(WindowProgramTest, WhatTheWindowCannotDoIsOneLineNamingIt) {
    const ProgramOutcome headless = runProgram("--headless --screenshot a.png" + data);
    // The clash between the two options counts as a bad command line, hence 2; the failures below
    // come from running and give 1.
    EXPECT_EQ(headless.status, 2);
    EXPECT_EQ(headless.output, "trovek: --screenshot saves what the window draws: it cannot be used with --headless\n");

    // The folder "missing" is never created, so the picture has nowhere to go.
    const fs::path nowhere = root / "missing" / "shot.png";
    const ProgramOutcome unwritable = runProgram("--frames 1 --screenshot " + nowhere.string() + data, Offscreen);
    EXPECT_EQ(unwritable.status, 1);
    // Searched for, not compared whole: the program may print other lines, and the reason after
    // the colon is left open.
    EXPECT_NE(unwritable.output.find("trovek: --screenshot \"" + nowhere.string() + "\": cannot be written"),
              std::string::npos)
        << unwritable.output;

    // No display at all (SDL would draw offscreen unasked), or a driver that cannot start.
    for (const std::string environment : {"DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=", "SDL_VIDEODRIVER=nosuchdriver"}) {
        // The prefix overrides the drivers offscreen() may have left in this process, which the
        // program would otherwise inherit.
        const ProgramOutcome noDisplay = runProgram("--frames 1" + data, environment);
        EXPECT_EQ(noDisplay.status, 1) << environment;
        EXPECT_NE(noDisplay.output.find("trovek: no window could be opened ("), std::string::npos) << noDisplay.output;
        // The two halves of the line are looked for separately, because the reason given in the
        // brackets between them depends on the machine and the driver.
        EXPECT_NE(noDisplay.output.find("): run with --headless, or with SDL_VIDEODRIVER=offscreen"), std::string::npos)
            << noDisplay.output;
    }
}

}  // namespace
