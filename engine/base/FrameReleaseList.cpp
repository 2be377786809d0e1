#include "engine/base/FrameReleaseList.h"

#include <algorithm>

#include "engine/base/Counted.h"

namespace engine {

FrameReleaseList& FrameReleaseList::instance() {
    // Never destroyed: objects may still be handed over while the program exits.
    static auto* pool = new FrameReleaseList;
    return *pool;
}

void FrameReleaseList::add(Counted* object) {
    if (object) objects_.push_back(object);
}

void FrameReleaseList::drain() {
    // Take the batch first, so objects let go at the frame end by destructors wait for the next drain.
    std::vector<Counted*> batch;
    batch.swap(objects_);
    for (Counted* object : batch) object->letGo();
}

bool FrameReleaseList::contains(const Counted* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}   // namespace engine
