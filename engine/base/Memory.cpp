#include "engine/base/Memory.h"

#include <cstdlib>   // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// Every picture costs a few large blocks: its file, its decoded pixels (3 MiB for a full-screen
// one), and the copy that the GL driver makes of them. By default glibc maps each block of that
// size afresh from the system and unmaps it when freed, and gives back the free top of its heap
// as soon as it passes 128 KiB, so every new picture (and every frame's GL work) pays for fresh
// zeroed pages, a page fault each 4 KiB, again and again. Served from the heap, and with the freed
// top kept for reuse, a screen's pictures land in the pages the screen before them left.
void keepFreedLargeBlocksForReuse() {
#if defined(__GLIBC__)
    constexpr int kMiB = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);   // the largest glibc takes
    mallopt(M_TRIM_THRESHOLD, 64 * kMiB);
#endif
}

}   // namespace engine
