// The SDL2_mixer backend on SDL's dummy audio driver: real MP3s decoded and played (nothing is
// heard), bad sound files, the effects volume, and a device that cannot be opened.
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/sdl/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

using engine::sdl::SdlAudio;

namespace {

// A mono sine tone of `seconds`, as MP3 bytes.
std::vector<unsigned char> encodeTone(float seconds, float hertz) {
    constexpr int kRate = 44100;
    // The cast drops any part of a sample: 0.25 s at 44100 Hz gives 11025 samples.
    std::vector<short> pcm(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<short>(8000 * std::sin(2 * M_PI * hertz * static_cast<double>(i) / kRate));
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    EXPECT_GE(lame_init_params(lame), 0);
    // Room for LAME's worst case, 1.25 bytes a sample plus 7200, and another 7200 for the flush. A
    // quarter-second tone gets 13781 + 14400 = 28181 bytes here, cut down to the bytes really
    // written before the return.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 7200);
    // With one input channel LAME reads only the left buffer, so the same samples can stand in for
    // both.
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                               static_cast<int>(mp3.size()));
    EXPECT_GE(n, 0);
    // The encoder holds back samples until a frame is full. The flush writes those last frames
    // straight after the first n bytes; without it the end of the tone would be missing.
    int tail = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(lame);
    mp3.resize(static_cast<std::size_t>(n) + static_cast<std::size_t>(tail));
    return mp3;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it must be set before a test
        // constructs its SdlAudio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::record();
        // The process id and a random number keep tests that run at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
            ("sdlaudio-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        write("tone.mp3", encodeTone(0.25f, 440));
        write("empty.mp3", {});
        std::vector<unsigned char> junk(4096);
        // The fixed seed gives the same junk bytes on every run.
        std::mt19937 gen(7);
        for (auto& b : junk) b = static_cast<unsigned char>(gen() % 26 + 'a');   // no MP3 frame sync in letters
        write("junk.mp3", junk);
        // Files is one instance for the whole process, so its folders are kept here and put back
        // in TearDown for whichever test comes next.
        savedPaths = engine::Files::instance().folders();
        // Both folders are needed: the sounds written above are in the first, the pack's own
        // BG.mp3 and Button.mp3 in the second.
        engine::Files::instance().setFolders({dir.string(), GAME_ASSET_DIR});
        // Comes last in the set-up, so that the tests that count log lines start from none.
        engine::Log::clear();
        engine::Log::forgetBadFiles();
    }
    void TearDown() override {
        engine::Files::instance().setFolders(savedPaths);
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // can't be deleted doesn't fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on return. Empty bytes still make a file, of length zero.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static int linesNaming(const std::string& text) {
        int n = 0;
        // Adds one for a line that has the text, however often the text occurs in it.
        for (const auto& line : engine::Log::debugLines()) n += line.find(text) != std::string::npos;
        return n;
    }
    // Waits (at most `seconds` of wall time) for the mixer to reach `done`.
    template <class Pred>
    static bool waitFor(Pred done, float seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        // The condition is tested before the first sleep, so one that already holds costs no time.
        // Running out of time is only returned as false; the caller has to assert on it.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::filesystem::path dir;
    std::vector<std::string> savedPaths;
};

}   // namespace

TEST_F(SdlAudioTest, PlaysThePacksBackgroundTrackOnTheDummyDriver) {
    // Checked first so that an incomplete pack is reported as such and not as a playback failure.
    ASSERT_FALSE(engine::Files::instance().resolve("BG.mp3").empty()) << "the pack has no BG.mp3";
    SdlAudio audio;
    ASSERT_TRUE(audio.isDeviceOpen());
    audio.playTrack("BG.mp3", true);
    EXPECT_TRUE(audio.isTrackPlaying());
    EXPECT_TRUE(engine::Log::debugLines().empty());

    audio.pauseTrack();
    EXPECT_FALSE(audio.isTrackPlaying());
    audio.resumeTrack();
    EXPECT_TRUE(audio.isTrackPlaying());
    audio.stopTrack();
    EXPECT_FALSE(audio.isTrackPlaying());
    audio.resumeTrack();   // nothing to resume after a stop
    EXPECT_FALSE(audio.isTrackPlaying());
}

TEST_F(SdlAudioTest, ATrackPlayedOnceEndsAndALoopingOneRunsOn) {
    SdlAudio audio;
    ASSERT_TRUE(audio.isDeviceOpen());
    audio.playTrack("tone.mp3", false);
    ASSERT_TRUE(audio.isTrackPlaying());
    // The dummy driver consumes sound in real time, so a quarter-second tone ends.
    EXPECT_TRUE(waitFor([&] { return !audio.isTrackPlaying(); }, 3.0f));

    audio.playTrack("tone.mp3", true);
    // More than twice the tone's 0.25 s, so a track that did not loop would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(audio.isTrackPlaying());
    audio.playTrack("tone.mp3", true);   // replacing keeps one track playing
    EXPECT_TRUE(audio.isTrackPlaying());
}

TEST_F(SdlAudioTest, EffectsPlayOnceFromACacheAndPauseAndResumeTogether) {
    ASSERT_FALSE(engine::Files::instance().resolve("Button.mp3").empty()) << "the pack has no Button.mp3";
    SdlAudio audio;
    ASSERT_TRUE(audio.isDeviceOpen());
    unsigned second = audio.playEffect("tone.mp3");
    unsigned third = audio.playEffect("tone.mp3");
    unsigned first = audio.playEffect("Button.mp3");   // the shortest last, so all three still run below
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(third, second);
    // Three effects from two files: the second play of tone.mp3 adds a playing effect but no cache
    // entry.
    EXPECT_EQ(audio.cachedEffectCount(), 2u);
    EXPECT_EQ(audio.playingEffectCount(), 3);

    audio.pauseEffects();
    EXPECT_EQ(audio.pausedEffectCount(), 3);
    // Longer than a whole tone, so effects that kept running while paused would be gone from the
    // count below.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(audio.playingEffectCount(), 3);   // paused effects do not run out
    audio.resumeEffects();
    EXPECT_EQ(audio.pausedEffectCount(), 0);
    // Played once: the quarter-second tones finish by themselves.
    EXPECT_TRUE(waitFor([&] { return audio.playingEffectCount() <= 1; }, 3.0f));
    // One effect may still be running here, since the wait above accepts a count of one.
    audio.stopEffects();
    EXPECT_EQ(audio.playingEffectCount(), 0);
    EXPECT_TRUE(engine::Log::debugLines().empty());
}

TEST_F(SdlAudioTest, EffectsVolumeIsClampedToTheMixersRange) {
    SdlAudio audio;
    ASSERT_TRUE(audio.isDeviceOpen());
    audio.playEffect("tone.mp3");
    struct Case {
        float asked, kept;
        int mixer;
    };
    // The volume is clamped to 0..1 and scaled to the mixer's 0..128: 0.5 gives 64, 0.25 gives 32,
    // -0.5 is kept as 0, and 3 is kept as 1 and gives 128.
    for (Case c : {Case{0.5f, 0.5f, 64}, Case{-0.5f, 0, 0}, Case{0, 0, 0}, Case{1, 1, MIX_MAX_VOLUME},
                   Case{3, 1, MIX_MAX_VOLUME}, Case{0.25f, 0.25f, 32}}) {
        audio.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.kept) << c.asked;
        // Only one effect was started, so looking at the first and the last channel shows that the
        // volume also reaches channels with nothing playing.
        for (int channel : {0, SdlAudio::kChannels - 1}) EXPECT_EQ(audio.channelVolume(channel), c.mixer) << c.asked;
    }
    // A new effect plays at the volume set, not at full.
    audio.stopEffects();
    // The last case left the channels at 32, so the 64 expected below can only come from this
    // call.
    audio.setEffectsVolume(0.5f);
    ASSERT_NE(audio.playEffect("tone.mp3"), 0u);
    EXPECT_EQ(audio.channelVolume(0), 64);
}

TEST_F(SdlAudioTest, MissingEmptyAndCorruptSoundsLogOneLineEachForTheProcessAndStaySilent) {
    for (const char* file : {"nowhere.mp3", "empty.mp3", "junk.mp3"}) {
        engine::Log::clear();
        // Played as a track and as effects, again and again, by one backend and the next.
        for (int backend = 0; backend < 2; ++backend) {
            // A new backend each time round: the memory of which files are bad has to outlast the
            // SdlAudio that met them. Two backends with five rounds of two plays make 20 attempts
            // for one line.
            SdlAudio audio;
            ASSERT_TRUE(audio.isDeviceOpen());
            for (int i = 0; i < 5; ++i) {
                audio.playTrack(file, true);
                EXPECT_FALSE(audio.isTrackPlaying()) << file;
                EXPECT_EQ(audio.playEffect(file), 0u) << file;
                EXPECT_EQ(audio.playingEffectCount(), 0) << file;
            }
        }
        EXPECT_EQ(linesNaming(file), 1) << file;
        // Together with the check above: the one line that names the file is also the only line
        // logged.
        EXPECT_EQ(engine::Log::debugLines().size(), 1u) << file;
    }
    SdlAudio audio;
    // A bad sound replacing a good track leaves silence, and good sounds still play after.
    audio.playTrack("tone.mp3", true);
    audio.playTrack("empty.mp3", true);
    EXPECT_FALSE(audio.isTrackPlaying());
    audio.playTrack("tone.mp3", true);
    EXPECT_TRUE(audio.isTrackPlaying());
    EXPECT_NE(audio.playEffect("tone.mp3"), 0u);
}

TEST_F(SdlAudioTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.isDeviceOpen());
        EXPECT_EQ(engine::Log::debugLines().size(), 1u);
        audio.playTrack("tone.mp3", true);
        EXPECT_FALSE(audio.isTrackPlaying());
        EXPECT_EQ(audio.playEffect("tone.mp3"), 0u);
        // The volume is kept and clamped even with no device, so 2 reads back as 1.
        audio.setEffectsVolume(2);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), 1);
        audio.pauseEffects();
        audio.resumeEffects();
        audio.pauseTrack();
        audio.resumeTrack();
        audio.stopEffects();
        audio.stopTrack();
        // Still the one line from the constructor: none of the calls above added another.
        EXPECT_EQ(engine::Log::debugLines().size(), 1u);
    }
    // The environment belongs to the process, so the working driver is put back before anything
    // else opens a device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio again;   // a later backend opens the device as usual
    EXPECT_TRUE(again.isDeviceOpen());
}

namespace {

// Runs `body` in a child process whose stderr comes back through a pipe; returns what the
// child wrote there and its wait status.
struct ChildRun {
    std::string stderrText;
    // The raw value from waitpid, to be read with WIFEXITED and its companions, not as an exit
    // code.
    int status = 0;
};

template <class Body>
ChildRun runInChild(Body body) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        body();
        // Ends the child without exit handlers or static destructors, and keeps it from returning
        // into the test runner and running the remaining tests a second time.
        std::_Exit(0);
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char buffer[512];
    // Reads until the pipe's last write end closes, which is why the parent closed its own copy
    // first. Waiting for the child before reading could hang, with the child blocked on a full
    // pipe.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.stderrText.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

}   // namespace

TEST(SdlAudioWithoutSoundCard, SaysInOneLineThatTheGameRunsSilentAndNothingElse) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
    // A child process keeps the driver and the log sink set here away from other tests, and its
    // pipe also catches what the ALSA library itself prints to stderr.
    ChildRun run = runInChild([] {
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        engine::Log::setSink(nullptr);   // the default: lines on stderr
        SdlAudio audio;
        // The child's exit code carries the answer back: 3 if a device opened after all, 0 if none
        // did.
        std::_Exit(audio.isDeviceOpen() ? 3 : 0);
    });
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.stderrText.find("ALSA lib"), std::string::npos) << run.stderrText;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("the game runs silent"), std::string::npos) << run.stderrText;
}

TEST(SdlAudioSignals, TerminateAndInterruptStillEndAProcessThatPlaysSound) {
    // SDL by default installs handlers that turn these two signals into quit events, which would
    // leave a process that never reads its events running.
    for (int signal : {SIGTERM, SIGINT}) {
        // The child writes to this pipe once its SdlAudio exists, so the signal can't arrive
        // before the audio set-up is done.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            SdlAudio audio;
            char byte = audio.isDeviceOpen() ? 'y' : 'n';
            (void)!::write(ready[1], &byte, 1);
            // Without the signal the child would sleep out its ten seconds and exit 0.
            for (int i = 0; i < 100; ++i) ::usleep(100 * 1000);
            std::_Exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(byte, 'y');
        ::kill(pid, signal);
        int status = 0;
        pid_t done = 0;
        // At most 50 waits of 100 ms, 5 s in all, well short of the child's own ten seconds;
        // waitpid gives 0 while the child still runs.
        for (int i = 0; i < 50 && done == 0; ++i) {
            done = ::waitpid(pid, &status, WNOHANG);
            if (done == 0) ::usleep(100 * 1000);
        }
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "signal " << signal << " did not end the process within 5 s";
            // Goes on to the next signal, since the status now tells of the SIGKILL and not of the
            // signal under test.
            continue;
        }
        // The child must die of the signal itself; one that caught it and then exited would not
        // pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
    }
}
