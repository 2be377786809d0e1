// The generated resource pack against its manifest, the game's sources and the layouts the
// pictures must fit.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "tools/artgen/Manifest.h"

namespace {

namespace fs = std::filesystem;

// Checks three things against the same manifest: the manifest text itself, the files built into
// the pack, and the file names written in the game's source. Most tests take their entries from
// one manifest that is read on first use and then shared, so a pack test is a loop over the
// entries of one kind with each file decoded or parsed from disk. Two small parsers support this:
// one steps through MP3 frames to measure a sound, the other pulls string literals out of C++
// text. The tests compare the pack as it lies on disk and generate nothing themselves, so the pack
// has to be built before they run.
const fs::path kPack = GAME_ASSET_DIR;
const fs::path kSource = GAME_SOURCE_DIR;

// Directory iteration has no defined order, so the paths are sorted to give the reader the same
// sequence on each run and keep its messages stable.
std::vector<std::string> manifestFiles() {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(kSource / "assets" / "manifest"))
        if (e.path().extension() == ".txt") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The local static is filled by whichever test asks first, and read errors are reported as
// failures of that test. If reading fails, an empty manifest is kept, so loops over its entries
// then run zero times instead of crashing.
const artgen::Manifest& manifest() {
    static const artgen::Manifest m = [] {
        std::vector<std::string> errors;
        auto read = artgen::readManifest(manifestFiles(), errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return read.value_or(artgen::Manifest{});
    }();
    return m;
}

// The pointers refer into the static manifest, which is const and lives until the program ends, so
// callers may keep them without copying entries.
std::vector<const artgen::Entry*> entriesOf(artgen::Kind kind) {
    std::vector<const artgen::Entry*> out;
    for (const auto& e : manifest().entries)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

// A file that cannot be opened gives an empty vector, not an error; callers have to check the size
// before indexing.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels lie row by row, four bytes each with alpha last. In a picture 10 wide, x=3, y=2 gives
// (2*10+3)*4+3 = 95. Coordinates are not checked here, so x and y must lie inside the picture.
std::uint8_t alphaAt(const engine::Image& img, int x, int y) {
    return img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3];
}

// ---- the manifest itself -------------------------------------------------------------------

TEST(ResourceManifest, ReadsWithoutErrorsAndListsEveryKind) {
    // An empty file list would leave the checks below with nothing to prove, so it stops the test
    // at once.
    ASSERT_FALSE(manifestFiles().empty());
    std::vector<std::string> errors;
    auto m = artgen::readManifest(manifestFiles(), errors);
    ASSERT_TRUE(m) << (errors.empty() ? "" : errors.front());
    EXPECT_FALSE(entriesOf(artgen::Kind::Png).empty());
    EXPECT_FALSE(entriesOf(artgen::Kind::Mp3).empty());
    EXPECT_FALSE(entriesOf(artgen::Kind::Plist).empty());
}

TEST(ResourceManifest, RejectsMalformedLinesDuplicatesAndUnknownParticlePictures) {
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's m.txt.
    const fs::path dir = fs::temp_directory_path() / ("artgen_manifest_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* text;
        const char* expected;   // part of the one error
        const char* where = "m.txt:3";
    };
    const Case cases[] = {
        {"png a.png 10 10 #ff0000 rect\n", "png <file>"},
        {"png a.png ten 10 #ff0000 rect \"A\"\n", "bad width"},
        {"png a.png 10 10 red rect \"A\"\n", "bad colour"},
        {"png a.jpg 10 10 #ff0000 rect \"A\"\n", ".png"},
        {"png a.png 10 10 #ff0000 rect \"A\" face\n", "key=value"},
        {"png \"a.png 10 10 #ff0000 rect A\n", "unclosed quote"},
        {"mp3 a.mp3 tone 5 0.2\n", "bad frequency"},
        {"mp3 a.mp3 beep 440 0.2\n", "mp3 <file>"},
        {"plist a.plist b.png duration=short\n", "key=number"},
        {"plist a.plist missing.png\n", "not a png of the manifest"},
        {"png a.png 10 10 #ff0000 rect \"A\"\npng a.png 10 10 #00ff00 rect \"B\"\n", "listed twice", "m.txt:4"},
        {"wav a.wav\n", "unknown kind"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / "m.txt";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the file. Opening it also truncates the text of the previous
        // case.
        std::ofstream(file) << "# a comment\n\n" << c.text;
        std::vector<std::string> errors;
        EXPECT_FALSE(artgen::readManifest({file.string()}, errors)) << c.text;
        // Exactly one error is demanded, so a bad line must not set off follow-up messages. As an
        // ASSERT it also guards the errors[0] accesses below.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
    }
    fs::remove_all(dir);
}

TEST(ResourceManifest, KeepsBlanksInsideQuotedNames) {
    // The lookup uses the whole name with its blank, so it succeeds only if the reader kept the
    // quoted name as one field.
    const artgen::Entry* e = manifest().find("Clean Stars.plist");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, artgen::Kind::Plist);
}

// ---- the generated pack ----------------------------------------------------------------------

TEST(ResourcePack, HoldsEveryEntryOfTheManifest) {
    for (const auto& e : manifest().entries) {
        const fs::path path = kPack / e.file;
        ASSERT_TRUE(fs::is_regular_file(path)) << e.file << " (" << e.where << ") is not in " << kPack;
        EXPECT_GT(fs::file_size(path), 0u) << e.file;
    }
}

TEST(ResourcePack, PicturesDecodeAtTheirManifestSize) {
    for (const auto* e : entriesOf(artgen::Kind::Png)) {
        std::string error;
        auto img = engine::Png::decodeFile((kPack / e->file).string(), &error);
        ASSERT_TRUE(img) << e->file << ": " << error;
        EXPECT_EQ(img->width, e->width) << e->file;
        EXPECT_EQ(img->height, e->height) << e->file;
    }
}

// Opaque shapes fill their picture; every other shape leaves its corner see-through (and a ring
// its hole) while drawing something.
TEST(ResourcePack, PicturesAreSeeThroughOutsideTheirShapes) {
    const std::set<std::string> opaque{"backdrop", "room", "rect"};
    for (const auto* e : entriesOf(artgen::Kind::Png)) {
        auto img = engine::Png::decodeFile((kPack / e->file).string());
        ASSERT_TRUE(img) << e->file;
        const int w = img->width, h = img->height;
        if (opaque.count(e->shape)) {
            // The four corners and the centre stand for the whole picture; the last column and row
            // are w - 1 and h - 1.
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
                EXPECT_EQ(alphaAt(*img, x, y), 255) << e->file << " at " << x << "," << y;
            continue;
        }
        if (e->shape == "wall") {
            // Painted down to the floor band, clear over it, so the room's floor shows below.
            const int floorTop = h - static_cast<int>(e->number("floor", h / 3.0));
            // Row floorTop itself is not sampled, which leaves one row of play at the edge. With a
            // band of 100 rows in a picture 300 high, floorTop is 200: row 199 must be opaque and
            // row 201 clear.
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {w / 2, floorTop - 1}})
                EXPECT_EQ(alphaAt(*img, x, y), 255) << e->file << " at " << x << "," << y;
            for (auto [x, y] : {std::pair{0, h - 1}, {w - 1, h - 1}, {w / 2, floorTop + 1}})
                EXPECT_EQ(alphaAt(*img, x, y), 0) << e->file << " at " << x << "," << y;
            continue;
        }
        EXPECT_EQ(alphaAt(*img, 0, 0), 0) << e->file << " has an opaque corner";
        if (e->shape == "ring") {
            // The hole is probed on the middle column a quarter of the way down, not at the
            // centre, so a ring whose band reaches that point fails.
            EXPECT_EQ(alphaAt(*img, w / 2, h / 4), 0) << e->file << " has no hole";
        }
        bool drawn = false;
        // Starts at the first alpha byte and moves one pixel at a time, stopping at the first that
        // is not fully clear.
        for (std::size_t i = 3; i < img->rgba.size() && !drawn; i += 4) drawn = img->rgba[i] > 0;
        EXPECT_TRUE(drawn) << e->file << " is empty";
    }
}

// A picture drawn into an area of its canvas (layers sharing one canvas) leaves the rest of
// the canvas see-through and draws inside the area.
TEST(ResourcePack, PicturesDrawnInAnAreaAreSeeThroughOutsideIt) {
    for (const auto* e : entriesOf(artgen::Kind::Png)) {
        auto it = e->attributes.find("area");
        if (it == e->attributes.end()) continue;
        int ax = 0, ay = 0, aw = 0, ah = 0;
        // All four numbers must be read, as x, y, width and height. An area of "10,20,30,40"
        // covers columns 10 to 39 and rows 20 to 59.
        ASSERT_EQ(std::sscanf(it->second.c_str(), "%d,%d,%d,%d", &ax, &ay, &aw, &ah), 4) << e->file;
        auto img = engine::Png::decodeFile((kPack / e->file).string());
        ASSERT_TRUE(img) << e->file;
        // The start values suit the two questions: one stray pixel outside turns the first false,
        // one painted pixel inside turns the second true. An area as large as the canvas passes
        // the first check with no pixel to test.
        bool outsideClear = true, insideDrawn = false;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const bool inside = x >= ax && x < ax + aw && y >= ay && y < ay + ah;
                if (inside)
                    insideDrawn = insideDrawn || alphaAt(*img, x, y) > 0;
                else
                    outsideClear = outsideClear && alphaAt(*img, x, y) == 0;
            }
        EXPECT_TRUE(outsideClear) << e->file << " draws outside its area";
        EXPECT_TRUE(insideDrawn) << e->file << " draws nothing in its area";
    }
}

// Distinct colours, shapes or labels: no two pictures come out the same.
TEST(ResourcePack, NoTwoPicturesAreAlike) {
    std::map<std::size_t, std::string> seen;
    for (const auto* e : entriesOf(artgen::Kind::Png)) {
        auto img = engine::Png::decodeFile((kPack / e->file).string());
        ASSERT_TRUE(img) << e->file;
        std::string bytes(img->rgba.begin(), img->rgba.end());
        // The size is part of the key because the pixel bytes alone do not tell the dimensions:
        // plain pictures of 2x8 and 4x4 in one colour hold the same 64 bytes.
        bytes += std::to_string(img->width) + "x" + std::to_string(img->height);
        // emplace keeps an existing entry, so on a clash the iterator points to the earlier
        // picture and the message can name both.
        auto [it, fresh] = seen.emplace(std::hash<std::string>{}(bytes), e->file);
        EXPECT_TRUE(fresh) << e->file << " looks the same as " << it->second;
    }
}

TEST(ResourcePack, EveryPictureButTheParticleGlowCarriesALabel) {
    std::set<std::string> particlePictures;
    // The exempt pictures are taken from the particle entries rather than listed by name, so a new
    // particle texture is excused without a change here.
    for (const auto* e : entriesOf(artgen::Kind::Plist)) particlePictures.insert(e->texture);
    for (const auto* e : entriesOf(artgen::Kind::Png))
        if (!particlePictures.count(e->file)) {
            EXPECT_FALSE(e->label.empty()) << e->file;
        }
}

TEST(ResourcePack, ParticleDefinitionsAreXmlPlistsWithTheEmitterKeys) {
    const char* required[] = {"emitterType",
                              "maxParticles",
                              "duration",
                              "particleLifespan",
                              "angle",
                              "angleVariance",
                              "speed",
                              "gravityx",
                              "gravityy",
                              "startParticleSize",
                              "finishParticleSize",
                              "startColorRed",
                              "startColorGreen",
                              "startColorBlue",
                              "startColorAlpha",
                              "finishColorRed",
                              "finishColorGreen",
                              "finishColorBlue",
                              "finishColorAlpha",
                              "blendFuncSource",
                              "blendFuncDestination",
                              "textureFileName"};
    for (const auto* e : entriesOf(artgen::Kind::Plist)) {
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((kPack / e->file).c_str()), tinyxml2::XML_SUCCESS) << e->file;
        const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
        ASSERT_NE(plist, nullptr) << e->file;
        const tinyxml2::XMLElement* dict = plist->FirstChildElement("dict");
        ASSERT_NE(dict, nullptr) << e->file;
        std::map<std::string, std::string> values;
        // A plist dict is a flat run of key and value elements. The loop hops from key to key by
        // tag name, while the value is simply the next element, whatever its tag.
        for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            ASSERT_NE(v, nullptr) << e->file << ": " << k->GetText();
            // GetText returns null for an element without text, and a std::string must not be
            // built from null, so such a value is stored as an empty string.
            values[k->GetText()] = v->GetText() ? v->GetText() : "";
        }
        for (const char* key : required) EXPECT_TRUE(values.count(key)) << e->file << " lacks " << key;
        // Numbers set in the manifest must arrive in the file unchanged; EXPECT_DOUBLE_EQ allows
        // only a difference of a few units in the last place, so rounding on output would show.
        for (const auto& [key, number] : e->emitter)
            EXPECT_DOUBLE_EQ(std::stod(values[key]), number) << e->file << ": " << key;
        EXPECT_EQ(values["textureFileName"], e->texture);
        EXPECT_TRUE(fs::is_regular_file(kPack / values["textureFileName"])) << e->file;
    }
}

// The engine reads every definition, finds its picture through the pack's search path, and the
// background flow, the pouring powder and the work particles of the car wash (each shown only
// while its work lasts) run for ever while the bursts and sparkles stop by themselves.
TEST(ResourcePack, TheEngineReadsEveryParticleDefinition) {
    // The search folder must be set before the reads and lookups below, which use bare file names.
    engine::Files::instance().setFolders({kPack.string()});
    for (const auto* e : entriesOf(artgen::Kind::Plist)) {
        auto bytes = engine::Files::instance().readResource(e->file);
        ASSERT_TRUE(bytes) << e->file;
        engine::ParticleDefinition def;
        std::string error;
        ASSERT_TRUE(engine::ParticleDefinition::parse(std::string(bytes->begin(), bytes->end()), def, &error))
            << e->file << ": " << error;
        EXPECT_FALSE(engine::Files::instance().resolve(def.textureFileName).empty()) << e->file;
        // The background flow runs for ever, and so do the work effects that a level makes at its
        // build and shows only while they work: level 3's seeds and water, level 4's pouring powder,
        // the car wash's oil and water.
        if (e->file == "Unstop_BG_star_flow.plist" || e->file == "seed_part.plist" || e->file == "Wtr_Part.plist" ||
            e->file == "color_powder_part.plist" || e->file == "white_powder_part.plist" ||
            e->file == "Oil_Part.plist" || e->file == "Water_Pipe_Part.plist") {
            // Both comparisons are strict, so a duration of exactly zero fails in either group. A
            // new effect that should run on has to be added to the list above.
            EXPECT_LT(def.duration, 0) << e->file << " must not stop";
        } else {
            EXPECT_GT(def.duration, 0) << e->file << " must stop by itself";
        }
    }
}

// Walks the MPEG audio frames; the count gives the length.
struct Mp3Walk {
    // True only when the walk landed exactly on the end of the data after at least one frame;
    // otherwise problem says why.
    bool ok = false;
    int frames = 0;
    double seconds = 0;
    std::string problem;
};

// Nothing is decoded: each frame header gives the frame's length, which leads to the next header.
// The walk therefore proves that the frames join without gaps and that the last one is complete.
Mp3Walk walkMp3(const std::vector<std::uint8_t>& b) {
    // Kilobits per second for MPEG-1 layer III, indexed by the header's four bitrate bits. The
    // zeros at both ends mark the free-format and forbidden values, which are refused below.
    static const int bitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[] = {44100, 48000, 32000, 0};
    Mp3Walk w;
    std::size_t at = 0;
    // An ID3v2 tag may come first. Its size is stored in four bytes of seven bits each and leaves
    // out the 10-byte tag header: size bytes 0, 0, 2, 1 mean 2*128+1 = 257, so the first frame
    // starts at 267.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        at = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    // A header takes four bytes. Fewer left over end the loop with at short of the size, which the
    // final check treats as a failure.
    while (at + 4 <= b.size()) {
        // A frame begins with eleven set bits: the whole first byte and the top three of the
        // second.
        if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            w.problem = "no frame sync at byte " + std::to_string(at);
            return w;
        }
        bool mpeg1 = (b[at + 1] & 0x18) == 0x18, layer3 = (b[at + 1] & 0x06) == 0x02;
        int bitrate = bitrates[b[at + 2] >> 4], rate = rates[(b[at + 2] >> 2) & 3], padding = (b[at + 2] >> 1) & 1;
        // This must come before the length is worked out, since a reserved rate is 0 in the table
        // and would be a divisor.
        if (!mpeg1 || !layer3 || !bitrate || !rate) {
            w.problem = "not an MPEG-1 layer III frame";
            return w;
        }
        // Multiplying before dividing keeps the precision, and the division then rounds down as
        // the format requires. At 128 kbit/s and 44100 Hz it gives 417 bytes, or 418 with the
        // padding byte.
        at += 144 * bitrate * 1000 / rate + padding;
        ++w.frames;
        // A layer III frame of MPEG-1 holds 1152 samples per channel, about 0.026 s at 44100 Hz.
        w.seconds += 1152.0 / rate;
    }
    // A cut last frame carries at beyond the size, and empty input matches the size but has no
    // frames; both are refused.
    w.ok = at == b.size() && w.frames > 0;
    if (!w.ok && w.problem.empty()) w.problem = "truncated last frame";
    return w;
}

TEST(ResourcePack, SoundsAreWholeMp3sOfTheirManifestLength) {
    for (const auto* e : entriesOf(artgen::Kind::Mp3)) {
        auto bytes = readBytes(kPack / e->file);
        // Guards the byte accesses that follow, because an unreadable file comes back empty.
        ASSERT_GE(bytes.size(), 4u) << e->file;
        bool sync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
        bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
        EXPECT_TRUE(sync || id3) << e->file;
        Mp3Walk w = walkMp3(bytes);
        ASSERT_TRUE(w.ok) << e->file << ": " << w.problem;
        // The encoder adds its delay and pads the last frame: up to about 0.1 s more.
        EXPECT_GE(w.seconds, e->seconds) << e->file;
        // A sound listed at 2 s may thus measure from 2.00 to 2.12 s; a shorter one fails because
        // part of it would be missing.
        EXPECT_LE(w.seconds, e->seconds + 0.12) << e->file;
    }
}

// ---- the game's sources name only resources of the manifest -----------------------------------------

// The contents of the string literals of C++ source text; comments and character literals are
// skipped, so a file name mentioned in a comment does not count.
std::vector<std::string> stringLiterals(const std::string& text) {
    std::vector<std::string> out;
    // One pass in which each branch leaves i on the last character it consumed, and the loop's own
    // step moves past it. Because a literal is swallowed whole, a // inside a string does not
    // start a comment, and a quote inside a comment does not start a string.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            // Without this break, the loop's increment would wrap npos to 0 and scan the text
            // again from the start.
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            // Moves onto the closing slash, so that it cannot pair with a following slash and look
            // like a line comment.
            ++i;
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            std::string literal;
            for (++i; i < text.size() && text[i] != quote && text[i] != '\n'; ++i) {
                // A backslash is kept together with the character after it, so an escaped quote
                // does not end the literal. The result is the source spelling, not the value the
                // compiler would produce.
                if (text[i] == '\\' && i + 1 < text.size()) literal += text[i++];
                literal += text[i];
            }
            // Character literals go through the same loop but are dropped; reading them is what
            // stops '"' from opening a string.
            if (quote == '"') out.push_back(literal);
        }
    }
    return out;
}

// Resources are named by bare file name; a literal holding a path (the photo the game writes) is
// not one.
bool namesResource(const std::string& s) {
    if (s.find('/') != std::string::npos) return false;
    // The length must exceed the extension's, which rules out a bare ".png" and keeps the
    // subtraction from going below zero.
    for (const char* ext : {".png", ".mp3", ".plist"})
        if (s.size() > std::strlen(ext) && s.compare(s.size() - std::strlen(ext), std::string::npos, ext) == 0)
            return true;
    return false;
}

TEST(ResourcePack, ReadsStringLiteralsOutsideComments) {
    // Covers a quote in a line comment, a double quote as a character literal, escaped quotes, and
    // a block comment between two calls.
    auto found = stringLiterals(
        "// \"a.png\" in a comment\nf(\"b.png\", '\"', \"say \\\"hi\\\"\"); /* \"c.png\" */ g(\"d.mp3\");");
    EXPECT_EQ(found, (std::vector<std::string>{"b.png", "say \\\"hi\\\"", "d.mp3"}));
}

// Every string literal ending in .png, .mp3 or .plist in the game's sources. Literals holding a
// printf pattern ("spider_0%d.png") must match at least one manifest name.
TEST(ResourcePack, CoversEveryResourceTheGameNames) {
    // A set, so a name used in several places is checked and reported once.
    std::set<std::string> names;
    for (const char* dir : {"shell", "bridge", "levels"}) {
        if (!fs::is_directory(kSource / dir)) continue;
        for (const auto& f : fs::recursive_directory_iterator(kSource / dir)) {
            auto ext = f.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(f.path());
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto& s : stringLiterals(text))
                if (namesResource(s)) names.insert(s);
        }
    }
    if (names.empty()) GTEST_SKIP() << "the game's sources name no resource yet";
    // Matches %d and forms with a width such as %02d; other conversions are not turned into
    // digits.
    const std::regex conversion("%0?([0-9]*)d");
    for (const auto& name : names) {
        if (name.find('%') == std::string::npos) {
            EXPECT_NE(manifest().find(name), nullptr)
                << "\"" << name << "\" is used by the game but not in the manifest";
            continue;
        }
        // Escape the pattern's other characters, then turn each %d / %0Nd into digits.
        std::string escaped;
        // Escaping has to come first, or the brackets and plus sign of the inserted "[0-9]+" would
        // be escaped too. The percent sign is not special in a regex, so the conversions survive
        // this step.
        for (char c : name) escaped += std::string(std::strchr(".^$|()[]{}*+?\\", c) ? "\\" : "") + c;
        // "spider_0%d.png" becomes "spider_0[0-9]+\.png", which accepts spider_01.png but not
        // spider_0.png. The width is ignored, so %02d accepts any number of digits.
        std::string pattern = std::regex_replace(escaped, conversion, "[0-9]+");
        std::regex re(pattern);
        bool matched = false;
        // regex_match has to cover the whole file name. One match is enough: this does not show
        // that each number the game may insert has a file.
        for (const auto& e : manifest().entries) matched = matched || std::regex_match(e.file, re);
        EXPECT_TRUE(matched) << "no manifest name matches the pattern \"" << name << "\"";
    }
}

}   // namespace
