// libFuzzer target: any bytes as the gzip stream of a picture a particle definition carries.
#include <cstdio>

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = fuzzing::embeddedPictureFault(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "embedded picture reader: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
