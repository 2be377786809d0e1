/*
 * Turns one entry into an XML property list by walking a fixed table of emitter keys and writing
 * each with the entry's value, or the table's default where the entry gives none. The table drives
 * both halves of the work: names in the entry are first checked against it, then its order decides
 * the order of the output. The checks finish before the output file is opened, so a misspelt key
 * leaves an existing file untouched. The texture name is not in the table and is added last.
 */
#include "tools/artgen/Plists.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace artgen {
namespace {

// Every emitter key, in the order written, with its default; keys the engine reads as whole
// numbers are written as <integer>.
struct Key {
    const char* name;
    double value;
    // Rows that leave this out get false and are written as <real>.
    bool integer = false;
};

const std::vector<Key>& defaultKeys() {
    // Built once, on the first call; later calls return the same vector, so looking it up inside
    // loops costs no rebuilding.
    static const std::vector<Key> keys{
        {"emitterType", 0, true},
        {"maxParticles", 50, true},
        {"duration", 0.5},
        {"particleLifespan", 1.0},
        {"particleLifespanVariance", 0.3},
        {"angle", 90},
        {"angleVariance", 180},
        {"speed", 120},
        {"speedVariance", 40},
        {"gravityx", 0},
        {"gravityy", 0},
        {"radialAcceleration", 0},
        {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 0},
        {"maxRadius", 0},
        {"maxRadiusVariance", 0},
        {"minRadius", 0},
        {"minRadiusVariance", 0},
        {"rotatePerSecond", 0},
        {"rotatePerSecondVariance", 0},
        {"sourcePositionx", 0},
        {"sourcePositiony", 0},
        {"sourcePositionVariancex", 0},
        {"sourcePositionVariancey", 0},
        {"startParticleSize", 24},
        {"startParticleSizeVariance", 8},
        {"finishParticleSize", 6},
        {"finishParticleSizeVariance", 2},
        {"rotationStart", 0},
        {"rotationStartVariance", 90},
        {"rotationEnd", 180},
        {"rotationEndVariance", 90},
        {"startColorRed", 1},
        {"startColorGreen", 0.95},
        {"startColorBlue", 0.6},
        {"startColorAlpha", 1},
        {"startColorVarianceRed", 0},
        {"startColorVarianceGreen", 0.05},
        {"startColorVarianceBlue", 0.2},
        {"startColorVarianceAlpha", 0},
        {"finishColorRed", 1},
        {"finishColorGreen", 0.8},
        {"finishColorBlue", 0.3},
        {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"blendFuncSource", 770, true},
        {"blendFuncDestination", 1, true},
    };
    return keys;
}

// Whole numbers are rounded to nearest with halves away from zero, so 2.5 gives "3". Others keep
// six significant digits without trailing zeros, so 0.95 gives "0.95" and 180 gives "180".
std::string number(double v, bool integer) {
    char buf[64];
    if (integer)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(v)));
    else
        std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}   // namespace

bool writeParticleDefinition(const Entry& entry, const std::string& path, std::string& error) {
    for (const auto& [name, value] : entry.emitter) {
        bool known = false;
        // A linear scan of the table per name; matching is exact, including case.
        for (const auto& k : defaultKeys()) known = known || name == k.name;
        if (!known) {
            error = "unknown emitter key '" + name + "'";
            return false;
        }
    }
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& k : defaultKeys()) {
        auto it = entry.emitter.find(k.name);
        // An override replaces the default completely, even when it is zero.
        double v = it == entry.emitter.end() ? k.value : it->second;
        const char* tag = k.integer ? "integer" : "real";
        out << "\t<key>" << k.name << "</key>\n\t<" << tag << ">" << number(v, k.integer) << "</" << tag << ">\n";
    }
    out << "\t<key>textureFileName</key>\n\t<string>" << entry.texture << "</string>\n</dict>\n</plist>\n";
    // Stream failures stick and turn later writes into no-ops, so this one test also catches a
    // file that could not be opened.
    if (!out) {
        error = "cannot write";
        return false;
    }
    return true;
}

}   // namespace artgen
