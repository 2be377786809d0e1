// Writes the placeholder resource pack: every picture, particle definition and sound that the
// manifests list, into one folder.
//
//   artgen <output folder> <manifest file>...
//
// Exits non-zero, naming each bad line or failed file, when anything cannot be made.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/Manifest.h"
#include "tools/artgen/Pictures.h"
#include "tools/artgen/Plists.h"
#include "tools/artgen/Sounds.h"

// Works in three stages: read all the manifests, make the folder, then produce the entries one by
// one. A rejected manifest ends the run before the folder is created. Exit code 2 means wrong
// usage and 1 means any later failure.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <manifest file>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::vector<std::string> manifests(argv + 2, argv + argc);

    std::vector<std::string> errors;
    auto manifest = artgen::readManifest(manifests, errors);
    if (!manifest) {
        for (const auto& e : errors) std::fprintf(stderr, "artgen: %s\n", e.c_str());
        return 1;
    }
    std::error_code ec;
    // This overload reports through ec instead of throwing. Its return value is no use as a test,
    // since it is also false when the folder already exists.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    // Failures are counted rather than ending the loop, so one run reports every entry that cannot
    // be made.
    int failed = 0;
    for (const auto& entry : manifest->entries) {
        const std::string path = (outDir / entry.file).string();
        std::string error;
        // Stays false if no case matches, so an unhandled kind counts as a failure.
        bool ok = false;
        switch (entry.kind) {
            case artgen::Kind::Png:
                ok = artgen::writePicture(entry, path, error);
                break;
            case artgen::Kind::Mp3:
                ok = artgen::writeSound(entry, path, error);
                break;
            case artgen::Kind::Plist:
                ok = artgen::writeParticleDefinition(entry, path, error);
                break;
        }
        if (!ok) {
            std::fprintf(stderr, "artgen: %s: %s: %s\n", entry.where.c_str(), entry.file.c_str(), error.c_str());
            ++failed;
        }
    }
    if (failed) return 1;
    // Reached only when nothing failed, so the number of entries is also the number written.
    std::printf("artgen: %zu files in %s\n", manifest->entries.size(), outDir.c_str());
    return 0;
}
