/*
 * Checks how audio requests become voices and samples. The mixer tests submit events to a
 * ToneMixer and pull its output by hand, so its time moves only when mix is called and voice
 * counts can be exact. The last test goes through SdlAudioBackend, where the device's thread mixes
 * on its own, so voices are checked there only against bounds. The driver is picked by an
 * environment variable that must be set before a backend is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/ToneMixer.h"
#include "engine/render/PlaceholderArt.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

constexpr int Rate = 8000;

class SoundTest : public testing_support::WorldTest {
protected:
    // The second half of the id is fixed at 1, so two events with the same source number address
    // the same source. Fields not set here, such as muted, keep their defaults.
    static AudioEvent event(AudioEvent::Kind kind, uint32_t source, float volume = 1.0f, bool loop = false) {
        AudioEvent e;
        e.kind = kind;
        e.sourceId = ObjectId{source, 1};
        e.clip = "hit";
        e.volume = volume;
        e.loop = loop;
        return e;
    }
    // The loudest sample of the next `seconds`.
    static float peak(ToneMixer& m, float seconds) {
        std::vector<float> buffer(static_cast<size_t>(seconds * Rate));
        m.mix(buffer.data(), static_cast<int>(buffer.size()));
        float p = 0;
        for (float s : buffer) p = std::max(p, std::abs(s));
        return p;
    }
    static int toneSamples() { return static_cast<int>(std::lround(PlaceholderArt::clip("hit").seconds * Rate)); }
};

TEST_F(SoundTest, AToneFadesInPlaysItsLengthAndEnds) {
    ToneMixer m(Rate);
    m.submit(event(AudioEvent::Kind::PlayOneShot, 1, 0.5f));
    ASSERT_EQ(m.voices(), 1u);
    // The buffer is exactly one tone long, so the voice must be gone right after this single mix,
    // with no extra call to retire it.
    std::vector<float> buffer(static_cast<size_t>(toneSamples()));
    m.mix(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(buffer.front(), 0.0f);  // no click at the start
    EXPECT_LT(std::abs(buffer.back()), 0.01f);
    const float loudest = *std::max_element(buffer.begin(), buffer.end());
    EXPECT_GT(loudest, 0.05f);
    EXPECT_LE(loudest, 0.5f);
    EXPECT_EQ(m.voices(), 0u);
    EXPECT_EQ(peak(m, 0.1f), 0.0f);

    // Twice the volume, twice as loud.
    m.submit(event(AudioEvent::Kind::PlayOneShot, 1, 1.0f));
    EXPECT_NEAR(peak(m, 0.2f), 2 * loudest, 0.01f);
}

TEST_F(SoundTest, LoopsRepeatUntilStoppedAndEachSourceHasOneClip) {
    ToneMixer m(Rate);
    m.submit(event(AudioEvent::Kind::Play, 1, 1.0f, true));
    m.submit(event(AudioEvent::Kind::Play, 1, 1.0f, true));  // a source plays one clip at a time
    m.submit(event(AudioEvent::Kind::PlayOneShot, 1));
    EXPECT_EQ(m.voices(), 2u);
    // Three tone lengths: the one-shot runs out during the first, while the loop has to start over
    // to still sound afterwards.
    const float seconds = 3.0f * static_cast<float>(toneSamples()) / Rate;
    peak(m, seconds);
    EXPECT_EQ(m.voices(), 1u);  // the one-shot ended, the loop goes on
    EXPECT_GT(peak(m, 0.1f), 0.05f);
    m.submit(event(AudioEvent::Kind::Stop, 1));
    EXPECT_EQ(m.voices(), 0u);
    EXPECT_EQ(peak(m, 0.1f), 0.0f);
}

TEST_F(SoundTest, PauseMuteAndTheListenerSilenceWhatTheyShould) {
    ToneMixer m(Rate);
    m.submit(event(AudioEvent::Kind::Play, 1, 1.0f, true));
    m.submit(event(AudioEvent::Kind::Play, 2, 1.0f, true));
    // Baseline with both loops at full listener volume, compared further down with the peak at
    // half.
    const float both = peak(m, 0.2f);
    EXPECT_EQ(m.audible(), 2u);

    m.submit(event(AudioEvent::Kind::Pause, 1));
    EXPECT_EQ(m.audible(), 1u);
    m.submit(event(AudioEvent::Kind::UnPause, 1));
    EXPECT_EQ(m.audible(), 2u);

    AudioEvent mute = event(AudioEvent::Kind::Volume, 2);
    mute.muted = true;
    m.submit(mute);
    EXPECT_EQ(m.audible(), 1u);
    // A Volume event carries the muted flag too, so sending one with the flag at its default
    // unmutes the source.
    m.submit(event(AudioEvent::Kind::Volume, 2));
    EXPECT_EQ(m.audible(), 2u);

    AudioEvent quieter = event(AudioEvent::Kind::ListenerVolume, 0);
    quieter.listenerVolume = 0.5f;
    m.submit(quieter);
    // The tolerance is a tenth of the baseline, as this window starts 0.2 s further into the
    // loops.
    EXPECT_NEAR(peak(m, 0.2f), both * 0.5f, both * 0.1f);

    // For ListenerPause the muted field is the switch: true pauses, false resumes.
    AudioEvent pause = event(AudioEvent::Kind::ListenerPause, 0);
    pause.muted = true;
    m.submit(pause);
    // Played while the listener is paused: heard once it resumes, not muted for good.
    AudioEvent during = event(AudioEvent::Kind::PlayOneShot, 3);
    during.muted = true;
    m.submit(during);
    EXPECT_EQ(m.audible(), 0u);
    EXPECT_EQ(peak(m, 0.2f), 0.0f);
    pause.muted = false;
    m.submit(pause);
    // Two loops plus the one-shot, which the 0.2 s mixed during the pause did not use up.
    EXPECT_EQ(m.audible(), 3u);
}

TEST_F(SoundTest, ManyOneShotsKeepTheVoiceListBounded) {
    ToneMixer m(Rate);
    m.submit(event(AudioEvent::Kind::Play, 1, 1.0f, true));
    for (uint32_t i = 0; i < 200; ++i) m.submit(event(AudioEvent::Kind::PlayOneShot, 2 + i));
    EXPECT_EQ(m.voices(), ToneMixer::MaxVoices);
    // The loop survives the crowd: one-shots give way first.
    m.submit(event(AudioEvent::Kind::Stop, 1));
    // One fewer voice proves the loop was still listed; had it been pushed out, Stop would find
    // nothing and the count would stay at the maximum.
    EXPECT_EQ(m.voices(), ToneMixer::MaxVoices - 1);
    EXPECT_LE(peak(m, 0.05f), 1.0f);
}

TEST_F(SoundTest, TheBackendTakesRequestsWithTheDummyDriverAndWithoutAnyDevice) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        SdlAudioBackend backend;
        backend.submit(event(AudioEvent::Kind::Play, 1, 1.0f, true));
        backend.submit(event(AudioEvent::Kind::PlayOneShot, 2));
        backend.submit(event(AudioEvent::Kind::Pause, 1));
        // Requests while the device's thread mixes (the dummy driver's runs in real time).
        for (uint32_t i = 0; i < 500; ++i) {
            backend.submit(event(AudioEvent::Kind::PlayOneShot, 10 + i % 7));
            if (i % 5 == 0) backend.submit(event(AudioEvent::Kind::Stop, 10 + i % 7));
        }
        backend.submit(event(AudioEvent::Kind::Stop, 1));
        // Three requests before the loop, then 500 one-shots, 100 stops (every fifth i) and the
        // final Stop.
        EXPECT_EQ(backend.requests(), 3u + 601u) << driver;
        EXPECT_LE(backend.voices(), ToneMixer::MaxVoices);
        // A paused loop cannot run out, so at least one voice remains however far the device's
        // thread has mixed by the time of the check.
        backend.submit(event(AudioEvent::Kind::Play, 1, 1.0f, true));
        backend.submit(event(AudioEvent::Kind::Pause, 1));
        EXPECT_GE(backend.voices(), 1u) << driver;
        EXPECT_EQ(backend.hasDevice(), std::string(driver) == "dummy");
        if (!backend.hasDevice()) {
            SdlAudioBackend again;
            EXPECT_LE(log().count(LogLevel::Warning), 1u);  // said once, not per backend
        }
    }
    // The loop ends on the driver that does not exist; later tests in this process should find the
    // dummy one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
