/*
 * Synthesises a sound as float samples in memory, encodes them to MP3 with LAME, and writes the
 * result in one go. Both the single tone and the looping tune are built by adding notes into a
 * zeroed buffer, and the gains are chosen so that the sum stays within -1 to 1. One sample rate is
 * shared by synthesis and encoder, which keeps pitch and length right. The output file is opened
 * only after encoding has succeeded.
 */
#include "tools/artgen/Sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

namespace artgen {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A plucked note: a sine with two soft overtones, a 5 ms attack and an exponential fade that
// reaches silence at the note's end, so that notes join (and the tune loops) without clicks.
void addNote(std::vector<float>& pcm, double startSeconds, double seconds, double hz, double gain) {
    auto from = static_cast<std::size_t>(startSeconds * kRate);
    auto count = static_cast<std::size_t>(seconds * kRate);
    // The second test cuts off a note that would run past the buffer, so callers need not make the
    // lengths match to the sample.
    for (std::size_t i = 0; i < count && from + i < pcm.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double attack = std::min(1.0, t / 0.005);
        // The exponential only falls to about 0.05 (e to the -3) by the end, so this 20 ms ramp
        // brings it the rest of the way to zero.
        double release = std::min(1.0, (seconds - t) / 0.02);
        double env = attack * release * std::exp(-3.0 * t / seconds);
        double v = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t) + 0.1 * std::sin(6 * kPi * hz * t);
        // Adds rather than assigns, so melody and bass can share samples. 1.4 is the sum of the
        // partials' weights (1 + 0.3 + 0.1), which makes gain the upper bound of the note's level.
        pcm[from + i] += static_cast<float>(gain * env * v / 1.4);
    }
}

std::vector<float> tone(double hz, double seconds) {
    std::vector<float> pcm(static_cast<std::size_t>(seconds * kRate), 0.0f);
    addNote(pcm, 0, seconds, hz, 0.8);
    return pcm;
}

// A cheerful loop: a pentatonic melody over a bass note a beat, ending on the note that leads
// back to its first.
std::vector<float> loopTune(double seconds) {
    static const double melody[] = {523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.00, 783.99,
                                    659.25, 783.99, 1046.5, 880.00, 783.99, 659.25, 587.33, 493.88};
    static const double bass[] = {130.81, 174.61, 196.00, 130.81};
    std::vector<float> pcm(static_cast<std::size_t>(seconds * kRate), 0.0f);
    const int notes = sizeof(melody) / sizeof(melody[0]);
    // The note count divides the whole length, so the tune fills it at any duration: with 8
    // seconds each of the 16 melody notes lasts 0.5 s and each of the 4 bass notes 2 s.
    double step = seconds / notes;
    for (int i = 0; i < notes; ++i) addNote(pcm, i * step, step, melody[i], 0.45);
    const int beats = sizeof(bass) / sizeof(bass[0]);
    double beat = seconds / beats;
    // Melody and bass peak at 0.45 + 0.35 = 0.8 together, the same ceiling as a single tone.
    for (int i = 0; i < beats; ++i) addNote(pcm, i * beat, beat, bass[i], 0.35);
    return pcm;
}

bool encode(const std::vector<float>& pcm, const std::string& path, std::string& error) {
    // The deleter closes the encoder on every return path below.
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), lame_close);
    if (!gf) {
        error = "the MP3 encoder did not start";
        return false;
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), kRate);
    lame_set_out_samplerate(gf.get(), kRate);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), 96);
    lame_set_quality(gf.get(), 5);
    lame_set_bWriteVbrTag(gf.get(), 0);   // the file starts with an audio frame
    // Applies the settings above, so it has to follow them and come before any encoding.
    if (lame_init_params(gf.get()) < 0) {
        error = "the MP3 encoder refused its settings";
        return false;
    }

    std::vector<short> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(),
                   [](float v) { return static_cast<short>(std::clamp(v, -1.0f, 1.0f) * 32000.0f); });
    // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes; the extra 16384
    // leaves room for the flush. One second needs 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 16384);
    // Mono input, so there is no right channel to pass. The result is a byte count, and zero is
    // not an error because the encoder may hold samples back.
    int written = lame_encode_buffer(gf.get(), samples.data(), nullptr, static_cast<int>(samples.size()), mp3.data(),
                                     static_cast<int>(mp3.size()));
    if (written < 0) {
        error = "encoding failed (" + std::to_string(written) + ")";
        return false;
    }
    // Drains the samples still held in the encoder, appending after the bytes already written;
    // without it the end of the sound would be missing.
    int tail = lame_encode_flush(gf.get(), mp3.data() + written, static_cast<int>(mp3.size()) - written);
    if (tail < 0) {
        error = "encoding failed at the end (" + std::to_string(tail) + ")";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), written + tail);
    if (!out) {
        error = "cannot write";
        return false;
    }
    return true;
}

}   // namespace

bool writeSound(const Entry& entry, const std::string& path, std::string& error) {
    // When the entry asks for the tune, its frequency is not used.
    return encode(entry.loopTune ? loopTune(entry.seconds) : tone(entry.frequency, entry.seconds), path, error);
}

}   // namespace artgen
