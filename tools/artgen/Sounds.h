#pragma once
// Placeholder sounds: real MP3s (mono, 44.1 kHz, constant bit rate, no tag frame), a short
// tone for an effect or a few seconds of melody that loops cleanly for the background track.
#include <string>

#include "tools/artgen/Manifest.h"

namespace artgen {

bool writeSound(const Entry& entry, const std::string& path, std::string& error);

}   // namespace artgen
