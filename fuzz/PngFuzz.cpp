// libFuzzer target: any bytes as a PNG file.
#include <cstdio>

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = fuzzing::pngFault(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "picture decoder: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
