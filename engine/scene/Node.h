#pragma once
// The scene graph node: placed by its anchor point (the centre unless set), scaled per axis,
// rotated in degrees clockwise, with an 8-bit opacity, a tag, a draw order and children
// that it owns (holds) until it is destroyed.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Counted.h"
#include "engine/base/Geometry.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Counted {
public:
    static Node* create();
    ~Node() override;

    // Set-up; subclasses call the base first. Returns false when the node cannot be made.
    virtual bool build();

    // --- geometry -------------------------------------------------------------------------
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& position() const { return position_; }

    // Normalised: (0, 0) bottom left, (0.5, 0.5) centre (the default), (1, 1) top right.
    void setAnchor(const Vec2& anchor);
    const Vec2& anchor() const { return anchor_; }
    // When set, the position places the node's bottom left corner (its local origin) while
    // scale and rotation still turn about the anchor. Scenes, layers and menus use it.
    void setPlacedByCorner(bool byCorner) { byCorner_ = byCorner; }
    bool isPlacedByCorner() const { return byCorner_; }

    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    void setScaleX(float sx);
    void setScaleY(float sy);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful only when both axes agree (returns the x scale).
    float scale() const { return scaleX_; }

    // Degrees, clockwise positive.
    void setRotation(float degrees);
    float rotation() const { return rotation_; }

    void setSize(const Size& s);
    const Size& size() const { return contentSize_; }

    // Axis-aligned box of the node's content in its parent's coordinates, with the current
    // position, anchor, scale and rotation applied (also in the middle of an action): the
    // content rect (0, 0, w, h) through parentTransform. Hit tests built on it ignore
    // visibility and opacity.
    Rect bounds() const;

    // Local → parent transform.
    Transform2D parentTransform() const;
    // Local → scene (world) transform.
    Transform2D sceneTransform() const;
    // A point in scene coordinates converted into this node's own coordinates.
    Vec2 sceneToLocal(const Vec2& scenePoint) const;
    Vec2 localToScene(const Vec2& localPoint) const;

    // --- appearance -----------------------------------------------------------------------
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // 8 bits, reads back exactly what was set.
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // --- tree -----------------------------------------------------------------------------
    // Draw order: lower z first; equal z in order of adding. The child is held.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // A reordered node counts as the last added among the nodes of its new order.
    void reorderChild(Node* child, int z);
    void setZ(int z);
    int z() const { return localZ_; }
    // Order of arrival among siblings (ties of z are drawn by it).
    std::uint64_t arrivalOrder() const { return arrival_; }
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const;   // sorted by draw order
    void removeChild(Node* child, bool tearDownChild = true);
    void removeAllChildren();
    void removeFromParent();
    Scene* scene() const;

    // True while the node is part of the running scene graph (between enteredScene and leftScene).
    bool isInScene() const { return running_; }
    virtual void enteredScene();
    virtual void leftScene();
    // Stops the node's actions, timers and listeners (called when it is destroyed from the tree).
    virtual void tearDown();

    // --- actions --------------------------------------------------------------------------
    // Runs the action on this node; several actions on one node run together, updated in the
    // order they were started. On a node outside the running scene the action waits (paused)
    // and counts from when the node enters. Returns the action.
    Action* run(Action* action);
    // Stops every action of this node; every property stays where it is.
    void stopActions();
    void stopAction(Action* action);
    std::size_t runningActionCount() const;

    // --- one-shot timers ------------------------------------------------------------------
    // Calls `member` on `target` once, `delay` seconds from now (0 = next frame), with the
    // elapsed time. A member already pending is not queued twice: its call moves to the new
    // delay. The call counts from the moment the node enters the running scene graph and is
    // dropped if the node ends first.
    template <class T>
    void callLater(void (T::*member)(float), float delay) {
        T* self = static_cast<T*>(this);
        callLaterKeyed(
            memberKey(member), [self, member](float dt) { (self->*member)(dt); }, delay);
    }
    void callLaterKeyed(const std::string& key, std::function<void(float)> call, float delay);
    bool isPending(const std::string& key) const;
    void cancelTimers();

    // Engine-internal per-frame update (particles, transitions); the game has none.
    void updateEveryFrame();
    void stopUpdatingEveryFrame();
    virtual void update(float dt) {}

    // --- drawing --------------------------------------------------------------------------
    // Draws this node and its children into `renderer`, `parentToScene` being the transform of
    // the parent. Invisible nodes and their children are skipped.
    virtual void drawTree(Renderer& renderer, const Transform2D& parentToScene, float parentOpacity = 1.0f);
    // Draws the node itself (children are drawn by drawTree).
    virtual void drawSelf(Renderer& renderer, const Transform2D& toScene, float opacity) {}

    template <class M>
    static std::string memberKey(M member) {
        std::string key(sizeof(member), '\0');
        std::memcpy(key.data(), &member, sizeof(member));
        return key;
    }

protected:
    Node();

private:
    void sortChildrenIfNeeded() const;
    void setParent(Node* p) { parent_ = p; }

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    int tag_ = -1;
    int localZ_ = 0;
    std::uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
    bool byCorner_ = false;
};

}   // namespace engine
