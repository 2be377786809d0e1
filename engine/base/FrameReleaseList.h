#pragma once
#include <vector>

namespace engine {
class Counted;

// Objects handed over by Counted::letGoAtFrameEnd(); drained once at the end of every frame.
class FrameReleaseList {
public:
    static FrameReleaseList& instance();
    void add(Counted* object);
    // Releases every object added since the last drain (objects added while draining wait
    // for the next drain).
    void drain();
    bool contains(const Counted* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Counted*> objects_;
};

}   // namespace engine
