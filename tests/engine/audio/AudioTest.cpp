/*
 * Checks what audio sources and the global listener settings hand to a recording backend, which
 * keeps a list of events instead of being judged by ear. Tests play clips and then read back clip,
 * volume, kind and muting from that list.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class AudioTest : public testing_support::WorldTest {
protected:
    // Dereferences the pointer unchecked, so these tests need a world whose audio system runs on
    // the recording backend.
    RecordingAudioBackend& rec() { return *AudioSystem::get().recording(); }
};

TEST_F(AudioTest, SourcesRecordWhatPlayedWithWhichClipAndVolume) {
    AudioClip drop("Drop", 0.5f);
    AudioClip music("Music", 10.0f);
    SceneObject& o = SceneObject::create("board");
    auto& source = o.getOrAddComponent<AudioSource>();
    source.clip(&drop);
    source.volume(0.8f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    source.playOneShot(&music, 0.5f);
    ASSERT_EQ(rec().plays().size(), 2u);
    EXPECT_EQ(rec().plays()[0].clip, "Drop");
    EXPECT_FLOAT_EQ(rec().plays()[0].volume, 0.8f);
    EXPECT_EQ(rec().plays()[1].kind, AudioEvent::Kind::PlayOneShot);
    // The one-shot factor multiplies the source's own volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(rec().plays()[1].volume, 0.4f);
    EXPECT_EQ(rec().plays()[0].sourceName, "board");

    // A clip ends after its length of real time, also while the game is paused.
    Time::timeScale(0.0f);
    // The clip lasts 0.5 s. After 0.3 s it still plays, after 0.6 s it has ended, although the
    // time scale is 0.
    step(0.3f);
    EXPECT_TRUE(source.isPlaying());
    step(0.3f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, SwitchingSourcesOnAndOff) {
    AudioClip normal("Normal", 30.0f);
    SceneObject& o = SceneObject::create("music", false);
    auto& source = o.addComponent<AudioSource>();
    source.clip(&normal);
    source.loop = true;
    source.play();  // inactive: nothing
    EXPECT_TRUE(log().contains("Can not play a disabled audio source"));
    EXPECT_TRUE(rec().plays().empty());
    o.setActive(true);  // plays on enable
    EXPECT_TRUE(source.isPlaying());
    source.enabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(rec().events().back().kind, AudioEvent::Kind::Stop);
    // The refused call while inactive left no record, so the single play is the one started by
    // enabling.
    EXPECT_EQ(rec().playCount("Normal"), 1);
}

TEST_F(AudioTest, ListenerVolumeAndPauseApplyToEverything) {
    AudioClip clip("Hit", 1.0f);
    auto& source = SceneObject::create("s").addComponent<AudioSource>();
    AudioListener::volume(0.0f);  // an ad is showing
    source.playOneShot(&clip);
    EXPECT_EQ(rec().plays().back().audibleVolume(), 0.0f);
    AudioListener::volume(1.0f);
    AudioListener::volume(3.0f);
    // The 3.0 set just before is clamped to 1.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::pause(true);
    source.playOneShot(&clip);
    // A paused listener does not drop the play; it is recorded and marked as muted.
    EXPECT_TRUE(rec().plays().back().muted);
    AudioListener::pause(false);
    source.mute(true);
    source.playOneShot(&clip);
    EXPECT_EQ(rec().plays().back().audibleVolume(), 0.0f);
}

}  // namespace
