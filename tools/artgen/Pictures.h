#pragma once
// Placeholder pictures: a shape in the entry's colour, labelled with its readable name, written
// as a PNG with transparency wherever the shape leaves the picture see-through.
#include <string>

#include "tools/artgen/Manifest.h"

namespace artgen {

// Shapes a png entry may name (for messages and the manifest's documentation).
const char* pictureShapes();

// Draws the entry and writes it to `path`. Returns false (and sets `error`) for an unknown
// shape or a failed write.
bool writePicture(const Entry& entry, const std::string& path, std::string& error);

}   // namespace artgen
