#pragma once
#include <vector>

namespace engine {
class Ref;

// Objects handed over by Ref::autorelease(); drained once at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    // Releases every object added since the last drain (objects added while draining wait
    // for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
