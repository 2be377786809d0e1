/*
 * Builds particle definitions and their embedded pictures in memory, and sets up an engine whose
 * renderer records what it is asked to draw. A picture goes from raw pixels to PNG, then gzip,
 * then wrapped Base64, the form in which a definition carries it as text. The fixture puts its own
 * temporary folder ahead of the engine's search folders, so definitions written there are found by
 * bare name.
 */
#include "tests/engine/particles/ParticleFixtures.h"

#include <zlib.h>

#include <fstream>
#include <random>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Scene.h"

namespace particles_test {

std::string plistXml(const Keys& keys) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist>\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) {
        // These two keys are written as strings and the others as numbers. Values go in unescaped,
        // so they must not contain XML markup characters.
        bool text = key == "textureFileName" || key == "textureImageData";
        xml += "\t<key>";
        xml += key;
        xml += "</key>\n\t";
        xml += text ? "<string>" : "<real>";
        xml += value;
        xml += text ? "</string>\n" : "</real>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

Keys baseKeys() {
    return {{"emitterType", "0"},         {"maxParticles", "10"},     {"duration", "-1"},
            {"particleLifespan", "1"},    {"startParticleSize", "8"}, {"finishParticleSize", "8"},
            {"startColorRed", "1"},       {"startColorGreen", "1"},   {"startColorBlue", "1"},
            {"startColorAlpha", "1"},     {"finishColorRed", "1"},    {"finishColorGreen", "1"},
            {"finishColorBlue", "1"},     {"finishColorAlpha", "1"},  {"blendFuncSource", "770"},
            {"blendFuncDestination", "1"}};
}

std::vector<std::uint8_t> pngBytes(int w, int h) {
    engine::Image image;
    image.width = w;
    image.height = h;
    // Every byte is 200, alpha included, so the picture is one slightly transparent grey.
    image.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 200);
    auto png = engine::Png::encodeRgba(image);
    EXPECT_TRUE(png.has_value());
    // A failed encoding is reported above, and the helper then returns an empty vector instead of
    // reading an empty optional.
    return png.value_or(std::vector<std::uint8_t>{});
}

std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);   // +16: gzip header
    // The bound leaves room for the whole output, so the single deflate call with Z_FINISH can
    // reach Z_STREAM_END.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

namespace {

// Three bytes form 24 bits, read as four groups of six; a short last group is padded with '='. The
// single byte 0x41 gives n = 0x410000, indices 16 and 16, and so "QQ==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = bytes[i] << 16;
        if (i + 1 < bytes.size()) n |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
        // A full line is 76 characters plus its newline, 77 in all, so breaks fall at sizes 76,
        // 153 and so on. Output grows by four and 76 is a multiple of four, so the test never
        // steps over a line end.
        if (out.size() % 77 == 76) out += '\n';   // tools wrap long lines
    }
    return out;
}

}   // namespace

std::string embed(const std::vector<std::uint8_t>& bytes) { return base64(gzip(bytes)); }
std::string embeddedPng(int w, int h) { return embed(pngBytes(w, h)); }

void ParticleTest::SetUp() {
    engine = std::make_unique<harness::EngineHarness>();
    dir = std::filesystem::temp_directory_path() /
        ("particles-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    auto& files = engine::Files::instance();
    std::vector<std::string> paths{dir.string()};
    for (const auto& p : files.folders()) paths.push_back(p);
    files.setFolders(paths);

    auto recorder = std::make_unique<RecordingRenderer>();
    // The plain pointer is taken before the move, since the runner owns the renderer from then on.
    renderer = recorder.get();
    engine->runner().setRenderer(std::move(recorder));
    scene = engine::Scene::create();
    engine->runner().start(scene);
    // Cleared last, so that linesNaming() does not count lines logged during the set-up.
    engine::Log::clear();
}

void ParticleTest::TearDown() {
    // The cache is emptied while the engine still exists; the folder goes last, and an error in
    // removing it does not fail the test.
    engine::TextureCache::instance().clear();
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void ParticleTest::writeFile(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written out
    // before the test goes on to load it.
    std::ofstream(dir / name, std::ios::binary) << content;
}

// Counts lines, not occurrences: a line that holds the text twice counts once.
int ParticleTest::linesNaming(const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::Log::debugLines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}   // namespace particles_test
