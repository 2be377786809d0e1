#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/Files.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/texture/Texture.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// value ± variance, spread evenly.
float spread(float value, float variance) { return value + variance * Random::nextMinus1To1(); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

RgbaF spreadColor(const RgbaF& c, const RgbaF& var) {
    // Each channel draws in r, g, b, a order, so seeded runs repeat.
    float r = clamp01(spread(c.r, var.r));
    float g = clamp01(spread(c.g, var.g));
    float b = clamp01(spread(c.b, var.b));
    float a = clamp01(spread(c.a, var.a));
    return {r, g, b, a};
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Definitions are written for pictures whose colours are already multiplied by their alpha,
// where a source factor of GL_ONE takes the texel as it is. Pictures here keep straight alpha,
// so the same look needs the texel multiplied by its alpha: GL_SRC_ALPHA. Without it a fading
// particle never dims, and the clear parts of its picture light up as a square.
Blend forStraightAlpha(Blend blend) {
    constexpr unsigned kGlOne = 1, kGlSrcAlpha = 770;
    if (blend.src == kGlOne) blend.src = kGlSrcAlpha;
    return blend;
}

std::string bareFileName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What reading one definition file found: the definition, when usable, and its picture.
struct LoadedDefinition {
    bool usable = false;
    ParticleDefinition def;
    std::string pictureFile;   // bare name of the picture file found in the search path
    std::optional<Image> embeddedPicture;   // when no file was found and the embedded one decoded
};

// Definitions can carry a full path from the machine they were written on; the picture is
// looked up by its bare name like every other resource, then, failing that, the embedded one is
// decoded. Anything wrong is logged here, once for the bad file.
void findPicture(const std::string& plistFile, LoadedDefinition& loaded) {
    const ParticleDefinition& def = loaded.def;
    std::string name = bareFileName(def.textureFileName);
    if (!name.empty() && !Files::instance().resolve(name).empty()) {
        loaded.pictureFile = name;
        return;
    }
    std::string missing = name.empty() ? std::string("no picture named") : "picture '" + name + "' not found";
    if (def.textureImageData.empty()) {
        // The missing picture is the bad file: told once, whichever definitions name it.
        logBadFile(name.empty() ? plistFile : name,
                   "ParticleSystem: definition '%s': %s and none embedded; drawing plain squares", plistFile.c_str(),
                   missing.c_str());
        return;
    }
    std::string why;
    loaded.embeddedPicture = particles::decodeEmbeddedImage(def.textureImageData, &why);
    if (!loaded.embeddedPicture)
        logBadFile(plistFile,
                   "ParticleSystem: definition '%s': %s and the embedded one is unreadable (%s); drawing plain squares",
                   plistFile.c_str(), missing.c_str(), why.c_str());
}

void readDefinition(const std::string& plistFile, const std::string& path, LoadedDefinition& loaded) {
    auto bytes = path.empty() ? std::nullopt : Files::readFile(path);
    if (!bytes) {
        logBadFile(plistFile, "ParticleSystem: definition '%s' not found", plistFile.c_str());
        return;
    }
    std::string why;
    if (!ParticleDefinition::parse(std::string(bytes->begin(), bytes->end()), loaded.def, &why)) {
        logBadFile(plistFile, "ParticleSystem: definition '%s' is unusable: %s", plistFile.c_str(), why.c_str());
        loaded.def = {};
        return;
    }
    loaded.usable = true;
    findPicture(plistFile, loaded);
}

// Every definition file read so far, by its full path. A name the search path does not hold
// is kept under the name and the folders searched, so that another search path still looks.
std::shared_ptr<const LoadedDefinition> loadDefinition(const std::string& plistFile) {
    const Files& files = Files::instance();
    const std::string path = files.resolve(plistFile);
    std::string key = path;
    if (key.empty()) {
        key = "\n" + plistFile;
        for (const std::string& folder : files.folders()) key += "\n" + folder;
    }
    static std::map<std::string, std::shared_ptr<const LoadedDefinition>> loadedFiles;
    if (auto found = loadedFiles.find(key); found != loadedFiles.end()) return found->second;
    auto loaded = std::make_shared<LoadedDefinition>();
    readDefinition(plistFile, path, *loaded);
    loadedFiles.emplace(key, loaded);
    return loaded;
}

}   // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    system->build();
    system->initFromFile(plistFile);
    system->letGoAtFrameEnd();
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->letGo();
}

bool ParticleSystem::initFromFile(const std::string& plistFile) {
    std::shared_ptr<const LoadedDefinition> loaded = loadDefinition(plistFile);
    if (!loaded->usable) return false;
    def_ = loaded->def;
    valid_ = true;
    emissionRate_ = static_cast<float>(def_.maxParticles) / def_.life;
    particles_.reserve(static_cast<std::size_t>(std::min(def_.maxParticles, 4096)));
    if (!loaded->pictureFile.empty()) {
        texture_ = TextureCache::instance().load(loaded->pictureFile);
        texture_->hold();
    } else if (loaded->embeddedPicture) {
        texture_ = Texture::fromImage(*loaded->embeddedPicture, plistFile + "#textureImageData");
        texture_->hold();
    }
    restart();
    return true;
}

void ParticleSystem::stopEmitting() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::restart() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = valid_;
}

void ParticleSystem::enteredScene() {
    Node::enteredScene();
    updateEveryFrame();
}

void ParticleSystem::leftScene() {
    stopUpdatingEveryFrame();
    Node::leftScene();
}

void ParticleSystem::emitOne() {
    const ParticleDefinition& d = def_;
    Particle p{};
    p.timeToLive = std::max(0.0f, spread(d.life, d.lifeVar));
    // A particle born dead changes nothing before it is removed.
    float inverseLife = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    p.origin = {d.sourcePositionVar.x * Random::nextMinus1To1(), d.sourcePositionVar.y * Random::nextMinus1To1()};
    p.pos = p.origin;

    RgbaF start = spreadColor(d.startColor, d.startColorVar);
    RgbaF end = spreadColor(d.endColor, d.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife, (end.b - start.b) * inverseLife,
                    (end.a - start.a) * inverseLife};

    float startSize = std::max(0.0f, spread(d.startSize, d.startSizeVar));
    float endSize =
        d.endSize == ParticleDefinition::kKeepStartSize ? startSize : std::max(0.0f, spread(d.endSize, d.endSizeVar));
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * inverseLife;

    float startSpin = spread(d.startSpin, d.startSpinVar);
    float endSpin = spread(d.endSpin, d.endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;

    float angle = spread(d.angle, d.angleVar) * kRadiansPerDegree;
    if (d.emitterType == 0) {
        float speed = spread(d.speed, d.speedVar);
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = spread(d.radialAccel, d.radialAccelVar);
        p.tangentialAccel = spread(d.tangentialAccel, d.tangentialAccelVar);
    } else {
        float startRadius = spread(d.maxRadius, d.maxRadiusVar);
        float endRadius = spread(d.minRadius, d.minRadiusVar);
        p.angle = angle;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inverseLife;
        p.radiansPerSecond = spread(d.rotatePerSecond, d.rotatePerSecondVar) * kRadiansPerDegree;
        p.pos = p.origin + Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (def_.emitterType == 0) {
        // Radial and tangential pulls are taken about the emitter's origin.
        Vec2 radial;
        float length = std::hypot(p.pos.x, p.pos.y);
        if (length > 0) radial = p.pos * (1.0f / length);
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + def_.gravity;
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.origin + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (!valid_) return;
    const auto max = static_cast<std::size_t>(def_.maxParticles);
    if (active_) {
        float period = 1.0f / emissionRate_;
        // A full system saves up no births: emission resumes at the steady rate once room frees.
        if (particles_.size() < max) emitCounter_ += dt;
        while (particles_.size() < max && emitCounter_ >= period) {
            emitOne();
            emitCounter_ -= period;
        }
        // Filled within a long frame: the births it had no room for are dropped, or they would
        // come out all at once as soon as room frees. One stays due, as in a full steady state.
        if (particles_.size() >= max) emitCounter_ = std::min(emitCounter_, period);
        elapsed_ += dt;
        if (def_.duration >= 0 && elapsed_ >= def_.duration) stopEmitting();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step(p, dt);
            ++i;
        } else {
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
}

void ParticleSystem::drawSelf(Renderer& renderer, const Transform2D& toScene, float opacity) {
    const Blend blend = forStraightAlpha(def_.blend);
    for (const Particle& p : particles_) {
        float h = p.size * 0.5f;
        // Spin is clockwise, like node rotation.
        float s = std::sin(p.rotation * kRadiansPerDegree), c = std::cos(p.rotation * kRadiansPerDegree);
        auto corner = [&](float x, float y) {
            return toScene.apply({p.pos.x + x * c + y * s, p.pos.y - x * s + y * c});
        };
        Quad quad;
        quad.corners[0] = corner(-h, -h);
        quad.corners[1] = corner(h, -h);
        quad.corners[2] = corner(-h, h);
        quad.corners[3] = corner(h, h);
        quad.color = {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a * opacity)};
        renderer.drawQuad(texture_, quad, blend);
    }
}

}   // namespace engine
