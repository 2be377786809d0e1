#pragma once
// Particle systems made from ".plist" definitions (gravity and radius modes). A definition that
// is missing, truncated or nonsense gives one log line and an empty node that can still be
// placed, scaled, shown and hidden.
//
// Each definition file is read, parsed and its picture decoded once per search path: later
// systems made from the same file reuse what the first one found, and a bad file is logged
// only the first time.
//
// Particles live in the node's own coordinates, born at its origin (the plist's source position
// is ignored, its variance is not), so the node's position, scale, rotation and visibility apply
// to them as to any child. Random spreads come from engine::Random, so a seeded run repeats.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

struct ParticleDefinition {
    int emitterType = 0;   // 0 gravity, 1 radius
    int maxParticles = 0;
    float duration = -1;   // seconds; negative (-1) for ever
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    Vec2 sourcePositionVar;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    RgbaF startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    Blend blend;
    std::string textureFileName;
    std::string textureImageData;   // base64 of gzip-compressed image bytes

    static constexpr float kKeepStartSize = -1;   // endSize meaning "keep the start size"

    // The most particles one system may hold. Every particle lives in memory and is stepped
    // and drawn each frame, so a definition asking for millions would take hundreds of
    // megabytes and far more than a frame's time (or fail to allocate at all). The game's
    // largest effect holds a few hundred; a definition above this ceiling is refused like any
    // other unusable one.
    static constexpr int kMaxParticlesCeiling = 10000;

    // Reads a definition; false (and `error`) when it is not a usable definition.
    // Required: a plist <dict> holding "maxParticles" (above 0 and at most
    // kMaxParticlesCeiling) and "particleLifespan" (> 0), the two that fix the emission rate.
    // Every other key may be absent and takes the value above (gravity mode, for ever, no
    // spread, white, no picture); a key that is present but not a finite number is an error.
    static bool parse(const std::string& xml, ParticleDefinition& out, std::string* error);
};

class ParticleSystem : public Node {
public:
    // Never null: a bad definition gives an empty node (hasDefinition() false) and one log line.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;

    // False for the empty node of a bad definition.
    bool hasDefinition() const { return valid_; }
    const ParticleDefinition& definition() const { return def_; }
    std::size_t particleCount() const { return particles_.size(); }
    // True while the emitter still emits.
    bool isActive() const { return active_; }
    // Particles a second (maxParticles / particleLifespan).
    float emissionRate() const { return emissionRate_; }
    // The particle picture: the file's, the embedded one, or null (plain squares of the
    // particle colour) when neither could be read.
    Texture* texture() const { return texture_; }
    // Stops emitting; living particles run out their lives.
    void stopEmitting();
    // Kills every particle and starts emitting afresh.
    void restart();

    void enteredScene() override;
    void leftScene() override;
    void update(float dt) override;
    void drawSelf(Renderer& renderer, const Transform2D& toScene, float opacity) override;

private:
    ParticleSystem() = default;
    bool initFromFile(const std::string& plistFile);
    void emitOne();

    struct Particle {
        Vec2 pos;   // node space
        Vec2 origin;   // where it was born (the emitter origin plus its spread)
        RgbaF color, deltaColor;
        float size, deltaSize, rotation, deltaRotation, timeToLive;
        // gravity mode
        Vec2 dir;
        float radialAccel, tangentialAccel;
        // radius mode (angle in radians)
        float angle, radiansPerSecond, radius, deltaRadius;
    };
    void step(Particle& p, float dt) const;

    ParticleDefinition def_;
    bool valid_ = false;
    bool active_ = false;
    float elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    std::vector<Particle> particles_;
    Texture* texture_ = nullptr;   // held
};

}   // namespace engine
