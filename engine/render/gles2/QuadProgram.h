#pragma once
// The one shader program: a textured quad whose texel is multiplied by the vertex colour.
namespace engine::gles2 {

struct QuadProgram {
    unsigned program = 0;
    int position = -1, texCoord = -1, color = -1;   // attribute locations
    int toClip = -1, texture = -1;   // uniform locations

    // Compiles and links; false (and one log line) when the driver refuses.
    bool build();
    void destroy();
};

}   // namespace engine::gles2
