/*
 * Checks the audio backend that plays nothing and writes down what it is asked to do. Calls made
 * through the AudioService instance arrive at the recorder installed by the harness, which adds
 * each to a list and also updates its state for music, pausing and volume. The list keeps
 * arguments as they were passed, while the state holds what results from them, such as a clamped
 * volume. The volume test needs no harness and drives a recorder directly.
 */
#include "engine/audio/recording/RecordingAudio.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingAudioTest, HarnessInstallsAFreshRecorderThatKeepsCallsAndState) {
    harness::EngineHarness h;
    auto& audio = h.audio();
    EXPECT_EQ(&engine::AudioService::instance(), &audio);
    EXPECT_TRUE(audio.calls().empty());
    engine::AudioService::instance().playTrack("BG.mp3", true);
    engine::AudioService::instance().pauseTrack();
    EXPECT_FALSE(audio.isTrackPlaying());
    EXPECT_TRUE(audio.musicPaused());
    engine::AudioService::instance().resumeTrack();
    EXPECT_TRUE(audio.isTrackPlaying());
    EXPECT_EQ(audio.musicFile(), "BG.mp3");
    EXPECT_TRUE(audio.musicLooping());
    const unsigned a = engine::AudioService::instance().playEffect("Button.mp3");
    const unsigned b = engine::AudioService::instance().playEffect("Complete.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"Button.mp3", "Complete.mp3"}));
    // Entries 0 to 2 are the play, pause and resume of the track, so 3 is the first effect, played
    // with default pitch and gain.
    EXPECT_EQ(audio.calls()[3].pitch, 1.0f);
    EXPECT_EQ(audio.calls()[3].gain, 1.0f);
}

TEST(RecordingAudioTest, KeepsEveryCallInOrderWithItsArguments) {
    harness::EngineHarness h;
    auto& service = engine::AudioService::instance();
    service.playTrack("BG.mp3", true);
    service.playEffect("Button.mp3");
    service.playEffect("Popup_Button.mp3", true, 0.5f, -1.0f, 0.25f);
    service.setEffectsVolume(5.0f);
    service.pauseTrack();
    service.pauseEffects();
    service.resumeTrack();
    service.resumeEffects();

    using Call = engine::recording::RecordingAudio::Call;
    // The columns are op, file, loop, pitch, pan, gain and volume. Fields a call does not use stay
    // empty or zero, while an effect given only a file records its defaults of 1, 0 and 1.
    const std::vector<Call> expected = {
        {"playTrack", "BG.mp3", true, 0, 0, 0, 0},
        {"playEffect", "Button.mp3", false, 1.0f, 0.0f, 1.0f, 0},
        {"playEffect", "Popup_Button.mp3", true, 0.5f, -1.0f, 0.25f, 0},
        {"setEffectsVolume", "", false, 0, 0, 0, 5.0f},
        {"pauseTrack", "", false, 0, 0, 0, 0},
        {"pauseEffects", "", false, 0, 0, 0, 0},
        {"resumeTrack", "", false, 0, 0, 0, 0},
        {"resumeEffects", "", false, 0, 0, 0, 0},
    };
    const auto& calls = h.audio().calls();
    // An assertion and not an expectation, since the loop below indexes both lists by the expected
    // length.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].file, expected[i].file);
        EXPECT_EQ(calls[i].loop, expected[i].loop);
        EXPECT_EQ(calls[i].pitch, expected[i].pitch);
        EXPECT_EQ(calls[i].pan, expected[i].pan);
        EXPECT_EQ(calls[i].gain, expected[i].gain);
        EXPECT_EQ(calls[i].volume, expected[i].volume);
    }
    // The request for 5 is kept as 1 in the state, although the recorded call above still says 5.
    EXPECT_EQ(h.audio().effectsVolume(), 1.0f);
    EXPECT_FALSE(h.audio().effectsPaused());
}

TEST(RecordingAudioTest, EffectsVolumeIsClampedBetweenSilentAndFull) {
    engine::recording::RecordingAudio audio;
    struct Case {
        float asked, kept;
    };
    for (const Case& c : {Case{0, 0}, Case{0.4f, 0.4f}, Case{1, 1}, Case{3, 1}, Case{-1, 0}}) {
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.asked;
        // The log must show the raw request: asking for 3 records 3 while the volume kept is 1.
        EXPECT_EQ(audio.calls().back().volume, c.asked);
    }
}

}   // namespace
