#include "engine/audio/recording/RecordingAudio.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingAudioTest, HarnessInstallsAFreshRecorderThatKeepsCallsAndState) {
    harness::EngineHarness h;
    auto& audio = h.audio();
    EXPECT_EQ(&engine::AudioService::instance(), &audio);
    EXPECT_TRUE(audio.calls().empty());
    engine::AudioService::instance().playBackgroundMusic("BG.mp3", true);
    engine::AudioService::instance().pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.musicPaused());
    engine::AudioService::instance().resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "BG.mp3");
    EXPECT_TRUE(audio.musicLooping());
    const unsigned a = engine::AudioService::instance().playEffect("Button.mp3");
    const unsigned b = engine::AudioService::instance().playEffect("Complete.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"Button.mp3", "Complete.mp3"}));
    EXPECT_EQ(audio.calls()[3].pitch, 1.0f);
    EXPECT_EQ(audio.calls()[3].gain, 1.0f);
}

TEST(RecordingAudioTest, EffectsVolumeIsClampedBetweenSilentAndFull) {
    engine::recording::RecordingAudio audio;
    struct Case { float asked, kept; };
    for (const Case& c : {Case{0, 0}, Case{0.4f, 0.4f}, Case{1, 1}, Case{3, 1}, Case{-1, 0}}) {
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.getEffectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.calls().back().volume, c.asked);
    }
}

} // namespace
