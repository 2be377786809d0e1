#include "engine/base/Counted.h"

#include "engine/base/FrameReleaseList.h"

namespace engine {

Counted::~Counted() = default;

void Counted::hold() { ++references_; }

void Counted::letGo() {
    if (references_ == 0) return;   // already dying: a release from inside the destructor chain
    if (--references_ == 0) delete this;
}

Counted* Counted::letGoAtFrameEnd() {
    FrameReleaseList::instance().add(this);
    return this;
}

}   // namespace engine
