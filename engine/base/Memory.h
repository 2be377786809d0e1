#pragma once

namespace engine {

// Sets the C library's allocator so that large blocks freed by one screen are reused by the
// next instead of being handed back to the system and asked for again. Called once as the
// engine starts; does nothing where the allocator has no such settings.
void keepFreedLargeBlocksForReuse();

}   // namespace engine
