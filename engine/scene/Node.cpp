#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Scene.h"
#include "engine/timers/Timers.h"

namespace engine {
namespace {

// Order of arrival is global, so a reordered node can be given a number later than every
// sibling it now ties with.
std::uint64_t g_nextArrival = 0;

SceneRunner& runner() { return SceneRunner::instance(); }

// cos and sin of a clockwise angle; exact at quarter turns so that boxes of nodes turned by
// 90, 180 or 270 degrees have exact edges for hit tests.
void cosSin(float degrees, float& c, float& s) {
    double r = std::fmod(static_cast<double>(degrees), 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) {
        c = 1;
        s = 0;
        return;
    }
    if (r == 90) {
        c = 0;
        s = 1;
        return;
    }
    if (r == 180) {
        c = -1;
        s = 0;
        return;
    }
    if (r == 270) {
        c = 0;
        s = -1;
        return;
    }
    double rad = r * M_PI / 180.0;
    c = static_cast<float>(std::cos(rad));
    s = static_cast<float>(std::sin(rad));
}

// A snapshot of children that stays valid if a callback removes some of them meanwhile.
std::vector<Held<Node>> snapshot(const std::vector<Node*>& children) { return {children.begin(), children.end()}; }

}   // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node;
    if (!node->build()) {
        delete node;
        return nullptr;
    }
    node->letGoAtFrameEnd();
    return node;
}

Node::~Node() {
    // Whatever still refers to this node by plain pointer forgets it now.
    runner().actions().stopAll(this);
    runner().timers().cancelAll(this);
    runner().input().forgetNode(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->letGo();
    }
    children_.clear();
}

bool Node::build() { return true; }

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchor(const Vec2& anchor) { anchor_ = anchor; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setSize(const Size& s) { contentSize_ = s; }

// Local point → subtract the anchor (in points) → scale per axis → rotate clockwise → add the
// position (plus the anchor again when the position places the local origin).
Transform2D Node::parentTransform() const {
    float c, s;
    cosSin(rotation_, c, s);
    const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    Transform2D t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    float px = position_.x, py = position_.y;
    if (byCorner_) {
        px += ax;
        py += ay;
    }
    t.tx = px - (t.a * ax + t.c * ay);
    t.ty = py - (t.b * ax + t.d * ay);
    return t;
}

Transform2D Node::sceneTransform() const {
    Transform2D t = parentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->parentTransform().concat(t);
    return t;
}

Rect Node::bounds() const { return parentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height}); }

Vec2 Node::sceneToLocal(const Vec2& scenePoint) const { return sceneTransform().inverse().apply(scenePoint); }

Vec2 Node::localToScene(const Vec2& localPoint) const { return sceneTransform().apply(localPoint); }

// --- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int z, int tag) {
    addChild(child, z);
    if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int z) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node::addChild: the node already has a parent; not added again");
        return;
    }
    child->hold();
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = ++g_nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->enteredScene();
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = z;
    child->arrival_ = ++g_nextArrival;   // counts as the last added among its new order
    childrenDirty_ = true;
}

void Node::setZ(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
        arrival_ = ++g_nextArrival;
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->localZ_ != r->localZ_ ? l->localZ_ < r->localZ_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::removeChild(Node* child, bool tearDownChild) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->leftScene();
    if (tearDownChild) child->tearDown();
    // Look again: leftScene/tear-down of game code may have changed the list.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->letGo();
}

void Node::removeAllChildren() {
    for (auto& child : snapshot(children_)) removeChild(child.get(), true);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this, true);
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::enteredScene() {
    running_ = true;
    // Timers and actions asked for before now start counting from here.
    runner().timers().resume(this);
    runner().actions().resume(this);
    for (auto& child : snapshot(children()))
        if (child->parent_ == this && !child->running_) child->enteredScene();
}

void Node::leftScene() {
    running_ = false;
    runner().timers().pause(this);
    runner().actions().pause(this);
    for (auto& child : snapshot(children()))
        if (child->parent_ == this && child->running_) child->leftScene();
}

void Node::tearDown() {
    runner().actions().stopAll(this);
    runner().timers().cancelAll(this);
    runner().input().forgetNode(this);
    for (auto& child : snapshot(children_))
        if (child->parent_ == this) child->tearDown();
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::run(Action* action) {
    if (!action) return nullptr;
    // A node outside the running scene holds its actions until it enters.
    runner().actions().add(action, this, !running_);
    return action;
}

void Node::stopActions() { runner().actions().stopAll(this); }
void Node::stopAction(Action* action) { runner().actions().remove(action); }
std::size_t Node::runningActionCount() const { return runner().actions().runningCount(this); }

// --- timers ----------------------------------------------------------------------------------

void Node::callLaterKeyed(const std::string& key, std::function<void(float)> call, float delay) {
    runner().timers().callLater(this, key, std::move(call), delay);
}

bool Node::isPending(const std::string& key) const { return runner().timers().isPending(this, key); }
void Node::cancelTimers() { runner().timers().cancelAll(this); }
void Node::updateEveryFrame() { runner().timers().updateEveryFrame(this); }
void Node::stopUpdatingEveryFrame() { runner().timers().stopUpdatingEveryFrame(this); }

// --- drawing ---------------------------------------------------------------------------------

// Children of negative z are drawn behind the node, the rest in front, each in draw order.
// Opacity multiplies down the tree.
void Node::drawTree(Renderer& renderer, const Transform2D& parentToScene, float parentOpacity) {
    if (!visible_) return;
    const Transform2D world = parentToScene.concat(parentTransform());
    const float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.0f);
    const auto& kids = children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->drawTree(renderer, world, opacity);
    drawSelf(renderer, world, opacity);
    for (; i < kids.size(); ++i) kids[i]->drawTree(renderer, world, opacity);
}

}   // namespace engine
