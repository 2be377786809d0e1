#pragma once
// What the tests of every level read the same way, beside the player of LevelPlayer.h: the frame's
// debug lines, the sparkles left on finished targets and where a particle system came from.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "levels/frame/LevelConstants.h"
#include "tests/harness/EngineHarness.h"

namespace leveltest {

inline int linesStartingWith(const harness::EngineHarness& h, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : h.logLines())
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}
// Debug lines written by touch ends ("x==>...") and by the settings toggle ("tag=...").
inline int touchEndLines(const harness::EngineHarness& h) { return linesStartingWith(h, "x==>"); }
inline int settingsToggleLines(const harness::EngineHarness& h) { return linesStartingWith(h, "tag="); }

// The particle systems `layer` holds at the draw order of target sparkles, in the order they
// were made (children come in draw order: at equal z, in the order they were added).
inline std::vector<const engine::ParticleSystem*> sparklesOf(const engine::Node* layer) {
    std::vector<const engine::ParticleSystem*> found;
    for (engine::Node* child : layer->children())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child); system && child->z() == Z_TARGET_SPARKLE)
            found.push_back(system);
    return found;
}

// Whether `system` was made from the definition file `plist` (its definition matches a fresh
// system made from that file).
inline bool madeFrom(const engine::ParticleSystem* system, const std::string& plist) {
    const engine::ParticleSystem* reference = engine::ParticleSystem::create(plist);
    if (!system || !reference->hasDefinition() || !system->hasDefinition()) return false;
    const engine::ParticleDefinition &a = system->definition(), &b = reference->definition();
    return a.maxParticles == b.maxParticles && a.life == b.life && a.duration == b.duration && a.speed == b.speed &&
        a.sourcePositionVar == b.sourcePositionVar && a.startSize == b.startSize;
}

// Hit tests at the edges of their boxes. The centre that puts a box of size `held` `gap` units
// beside `target` on one side: right of it, left, above or below; a negative gap overlaps the
// target by that much (boxes that touch or overlap meet).
enum class Side { Right, Left, Above, Below };
inline engine::Vec2 besideBox(const engine::Rect& target, engine::Size held, Side side, float gap) {
    const float midX = (target.minX() + target.maxX()) / 2, midY = (target.minY() + target.maxY()) / 2;
    switch (side) {
        case Side::Right:
            return {target.maxX() + gap + held.width / 2, midY};
        case Side::Left:
            return {target.minX() - gap - held.width / 2, midY};
        case Side::Above:
            return {midX, target.maxY() + gap + held.height / 2};
        case Side::Below:
            break;
    }
    return {midX, target.minY() - gap - held.height / 2};
}

}   // namespace leveltest
