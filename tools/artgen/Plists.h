#pragma once
// Particle definitions in the public XML property-list format: a full set of emitter keys with
// quiet defaults (a gravity-mode star emitter), overridden by the entry's key=number pairs.
#include <string>

#include "tools/artgen/Manifest.h"

namespace artgen {

bool writeParticleDefinition(const Entry& entry, const std::string& path, std::string& error);

}   // namespace artgen
