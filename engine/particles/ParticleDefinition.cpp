// Reading a particle definition from its property-list XML.
#include <tinyxml2.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {

// The <key> → value pairs of the top-level <dict>, values as their text.
struct PlistDict {
    std::map<std::string, std::string> values;
};

// Walks the children in pairs, key then value, and copies them as strings, so the result does not
// depend on the XML document. A repeated key keeps its last value. A value with no text of its
// own, such as an empty element, is stored as an empty string.
bool readDict(const tinyxml2::XMLElement* dict, PlistDict& out, std::string& error) {
    for (const auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0) {
            error = std::string("<") + e->Name() + "> where a <key> was expected";
            return false;
        }
        const auto* value = e->NextSiblingElement();
        if (!value) {
            error = std::string("key '") + (e->GetText() ? e->GetText() : "") + "' has no value";
            return false;
        }
        std::string name = e->GetText() ? e->GetText() : "";
        std::string tag = value->Name();
        // A boolean carries its value in the tag name, so it is turned into digits that number()
        // can read.
        if (tag == "true" || tag == "false")
            out.values[name] = tag == "true" ? "1" : "0";
        else
            out.values[name] = value->GetText() ? value->GetText() : "";
        // Steps onto the value, so that the loop's own advance lands on the next key.
        e = value;
    }
    return true;
}

// Typed reads over the collected pairs. The dictionary and the error string are held by reference
// and must outlive the reader. The first error sticks: later numeric reads see it and leave their
// targets alone, so the caller may read everything and check once at the end.
class KeyReader {
public:
    KeyReader(const PlistDict& dict, std::string& error) : dict_(dict), error_(error) {}

    bool has(const char* key) const { return dict_.values.count(key) != 0; }

    // Leaves `out` alone when the key is absent; an unreadable number is an error.
    void number(const char* key, float& out) {
        auto it = dict_.values.find(key);
        if (it == dict_.values.end() || !error_.empty()) return;
        std::string_view text = trim(it->second);
        // from_chars does not accept a leading plus sign, so it is dropped first.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        float v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be used up, so "12px" fails at "p". from_chars also reads "inf" and
        // "nan", which the finite test turns away.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
            error_ = std::string("key '") + key + "' is not a number ('" + it->second + "')";
            return;
        }
        out = v;
    }
    void integer(const char* key, int& out) {
        // Starts from the current value, so an absent key hands the same value back. A fraction is
        // cut off towards zero: "3.7" gives 3.
        float v = static_cast<float>(out);
        number(key, v);
        if (!error_.empty()) return;
        // 2147483520 is the largest float below 2^31. The next one up is 2^31 itself, which does
        // not fit an int, and converting it would be undefined.
        if (v < -2147483648.0f || v > 2147483520.0f) {
            error_ = std::string("key '") + key + "' is out of range";
            return;
        }
        out = static_cast<int>(v);
    }
    // A number GL does not know as a factor would be refused by the GL call, leaving in force
    // whatever blend was drawn with before.
    void blendFactor(const char* key, unsigned& out, bool source) {
        int v = static_cast<int>(out);
        integer(key, v);
        if (!error_.empty()) return;
        // 771 (0x303) passes for either side, 776 (0x308) only as a source, and 5 for neither.
        const bool known =
            v == 0 || v == 1 || (v >= 0x300 && v <= 0x307) || (source && v == 0x308) || (v >= 0x8001 && v <= 0x8004);
        if (!known)
            error_ = std::string("key '") + key + "' is not a GL blend factor (" + std::to_string(v) + ")";
        else
            out = static_cast<unsigned>(v);
    }
    void text(const char* key, std::string& out) {
        auto it = dict_.values.find(key);
        if (it != dict_.values.end()) out = std::string(trim(it->second));
    }
    // The four keys are the prefix plus a channel name, as in "startColorRed"; a missing channel
    // keeps its default. No range is imposed here: the particle system clamps to 0..1 when it
    // emits.
    void color(const char* prefix, RgbaF& out) {
        std::string p(prefix);
        number((p + "Red").c_str(), out.r);
        number((p + "Green").c_str(), out.g);
        number((p + "Blue").c_str(), out.b);
        number((p + "Alpha").c_str(), out.a);
    }

private:
    // Returns a view into the caller's characters, so the string behind it must outlive the
    // result. The casts matter because isspace is undefined for negative char values.
    static std::string_view trim(std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return s;
    }
    const PlistDict& dict_;
    std::string& error_;
};

}   // namespace

// Works in stages: XML to a dictionary, dictionary to a local definition, then checks on the
// values. `out` is assigned only after everything has passed, so a failure leaves it as it was.
bool ParticleDefinition::parse(const std::string& xml, ParticleDefinition& out, std::string* error) {
    std::string why;
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };

    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return fail(std::string("not readable XML (") + doc.ErrorName() + ")");
    // The <dict> may sit inside a <plist> or be the root itself. A <plist> without one is refused.
    const tinyxml2::XMLElement* dict = nullptr;
    if (const auto* plist = doc.FirstChildElement("plist"))
        dict = plist->FirstChildElement("dict");
    else
        dict = doc.FirstChildElement("dict");
    if (!dict) return fail("no property-list <dict>");

    PlistDict values;
    if (!readDict(dict, values, why)) return fail(why);

    // The reader writes its errors into `why`, which is still empty here; a text already in it
    // would make every number read do nothing.
    KeyReader keys(values, why);
    for (const char* required : {"maxParticles", "particleLifespan"})
        if (!keys.has(required)) return fail(std::string("missing key '") + required + "'");

    // Starts with the defaults from the struct, which is what absent keys keep.
    ParticleDefinition d;
    keys.integer("emitterType", d.emitterType);
    keys.integer("maxParticles", d.maxParticles);
    keys.number("duration", d.duration);
    keys.number("particleLifespan", d.life);
    keys.number("particleLifespanVariance", d.lifeVar);
    // Angles and spins stay in degrees here; the particle system converts them when it needs
    // radians.
    keys.number("angle", d.angle);
    keys.number("angleVariance", d.angleVar);
    keys.number("speed", d.speed);
    keys.number("speedVariance", d.speedVar);
    keys.number("gravityx", d.gravity.x);
    keys.number("gravityy", d.gravity.y);
    keys.number("radialAcceleration", d.radialAccel);
    keys.number("radialAccelVariance", d.radialAccelVar);
    keys.number("tangentialAcceleration", d.tangentialAccel);
    keys.number("tangentialAccelVariance", d.tangentialAccelVar);
    keys.number("maxRadius", d.maxRadius);
    keys.number("maxRadiusVariance", d.maxRadiusVar);
    keys.number("minRadius", d.minRadius);
    keys.number("minRadiusVariance", d.minRadiusVar);
    keys.number("rotatePerSecond", d.rotatePerSecond);
    keys.number("rotatePerSecondVariance", d.rotatePerSecondVar);
    keys.number("sourcePositionVariancex", d.sourcePositionVar.x);
    keys.number("sourcePositionVariancey", d.sourcePositionVar.y);
    keys.number("startParticleSize", d.startSize);
    keys.number("startParticleSizeVariance", d.startSizeVar);
    // An exact -1 is kept as it is: emitOne() compares it with kKeepStartSize and then ignores the
    // end variance.
    keys.number("finishParticleSize", d.endSize);
    keys.number("finishParticleSizeVariance", d.endSizeVar);
    keys.number("rotationStart", d.startSpin);
    keys.number("rotationStartVariance", d.startSpinVar);
    keys.number("rotationEnd", d.endSpin);
    keys.number("rotationEndVariance", d.endSpinVar);
    keys.color("startColor", d.startColor);
    keys.color("startColorVariance", d.startColorVar);
    keys.color("finishColor", d.endColor);
    keys.color("finishColorVariance", d.endColorVar);
    keys.blendFactor("blendFuncSource", d.blend.src, true);
    keys.blendFactor("blendFuncDestination", d.blend.dst, false);
    keys.text("textureFileName", d.textureFileName);
    // Kept as base64 text; it is decoded later, and only if the named picture file is not found.
    keys.text("textureImageData", d.textureImageData);
    // One test covers all the reads above and reports the earliest error. It must come before the
    // value checks, which would otherwise judge defaults left by a failed read.
    if (!why.empty()) return fail(why);

    if (d.emitterType != 0 && d.emitterType != 1)
        return fail("emitterType " + std::to_string(d.emitterType) + " is neither 0 (gravity) nor 1 (radius)");
    if (d.maxParticles <= 0) return fail("maxParticles must be above 0");
    if (d.maxParticles > kMaxParticlesCeiling)
        return fail("maxParticles " + std::to_string(d.maxParticles) + " is above the ceiling of " +
                    std::to_string(kMaxParticlesCeiling));
    // The emission rate is maxParticles divided by this, so 100 particles living 2 seconds give 50
    // a second; zero would leave no finite rate.
    if (d.life <= 0) return fail("particleLifespan must be above 0");

    out = std::move(d);
    return true;
}

}   // namespace engine
