// libFuzzer target: any bytes as a particle definition file, its embedded picture included.
#include <cstdio>

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = fuzzing::particleDefinitionFault(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "particle definition reader: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
