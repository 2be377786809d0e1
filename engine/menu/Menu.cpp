// Menus of image buttons.
// - The menu's origin is the window centre: it is placed at visible size / 2 by its local
//   origin, so item positions are offsets from the centre; it covers the screen.
// - It listens with one touch handler that takes its touches, itself as target. A touch is claimed
//   only when it begins inside an enabled, visible item (its box in menu coordinates), tested
//   front-most first (the last added of equal z lies on top); any other touch goes on to what
//   lies behind (the layer).
// - The claimed item shows its pressed picture while the touch is inside it and fires its
//   callback when the touch ends inside it.
#include "engine/menu/Menu.h"

#include "engine/input/Events.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- image item ------------------------------------------------------------------------------

PictureItem* PictureItem::create(const std::string& normalFile, const std::string& pressedFile, Callback callback) {
    auto* item = new PictureItem;
    if (!item->build()) {
        delete item;
        return nullptr;
    }
    item->callback_ = std::move(callback);
    item->setPicture(Sprite::create(normalFile));
    if (!pressedFile.empty()) item->setPressedPicture(Sprite::create(pressedFile));
    item->letGoAtFrameEnd();
    return item;
}

// The item is as large as its normal picture; both pictures sit on its centre.
void PictureItem::showPicture() {
    if (normal_) {
        const Size s = normal_->size();
        setSize(s);
        normal_->setPosition(s.width / 2, s.height / 2);
    }
    const Size s = size();
    if (selected_) selected_->setPosition(s.width / 2, s.height / 2);
    const bool pressed = pressedState_ && selected_;
    if (normal_) normal_->setVisible(!pressed);
    if (selected_) selected_->setVisible(pressed);
}

void PictureItem::setPicture(Sprite* sprite) {
    if (sprite == normal_) return;
    if (normal_) removeChild(normal_, true);
    normal_ = sprite;
    if (normal_) addChild(normal_);
    showPicture();
}

void PictureItem::setPressedPicture(Sprite* sprite) {
    if (sprite == selected_) return;
    if (selected_) removeChild(selected_, true);
    selected_ = sprite;
    if (selected_) addChild(selected_);
    showPicture();
}

void PictureItem::press() {
    pressedState_ = true;
    showPicture();
}

void PictureItem::unpress() {
    pressedState_ = false;
    showPicture();
}

void PictureItem::fire() {
    if (!enabled_ || !callback_) return;
    // The callback may replace itself or free the menu: both stay alive until it returns.
    Callback callback = callback_;
    Held<PictureItem> keep(this);
    callback(this);
}

// --- menu ------------------------------------------------------------------------------------

Menu* Menu::create(std::initializer_list<PictureItem*> items) { return create(std::vector<PictureItem*>(items)); }

Menu* Menu::create(const std::vector<PictureItem*>& items) {
    auto* menu = new Menu;
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->letGoAtFrameEnd();
    return menu;
}

Menu::~Menu() {
    if (active_) active_->letGo();
    if (listener_) {
        SceneRunner::instance().input().forget(listener_);
        listener_->letGo();
    }
}

bool Menu::initWithItems(const std::vector<PictureItem*>& items) {
    if (!Node::build()) return false;
    const Size visible = SceneRunner::instance().visibleSize();
    setPlacedByCorner(true);
    setSize(visible);
    setPosition(visible.width / 2, visible.height / 2);
    for (PictureItem* item : items)
        if (item) addChild(item);
    return true;
}

namespace {
bool shownOnScreen(const Node* node) {
    for (; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}
}   // namespace

PictureItem* Menu::itemAt(Vec2 scenePoint) const {
    const Vec2 local = sceneToLocal(scenePoint);
    const auto& items = children();
    for (std::size_t i = items.size(); i-- > 0;) {   // front-most first
        auto* item = dynamic_cast<PictureItem*>(items[i]);
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        if (item->bounds().contains(local)) return item;
    }
    return nullptr;
}

void Menu::enteredScene() {
    Node::enteredScene();
    if (listener_ && listener_->isListening()) return;
    if (listener_) listener_->letGo();
    listener_ = TouchHandler::create();
    listener_->hold();
    listener_->setTakesTouch(true);
    listener_->touchBegan = [this](Touch* touch, Event*) {
        // A button still held from a touch whose end never came (it ended while the menu was
        // paused) lets go first.
        if (active_) {
            active_->unpress();
            active_->letGo();
            active_ = nullptr;
        }
        if (!enabled_ || !shownOnScreen(this)) return false;
        PictureItem* item = itemAt(touch->glPoint());
        if (!item) return false;
        item->hold();
        active_ = item;
        item->press();
        return true;
    };
    listener_->touchMoved = [this](Touch* touch, Event*) {
        if (!active_) return;
        const bool inside = active_->parent() == this && itemAt(touch->glPoint()) == active_;
        if (inside != active_->isPressed()) inside ? active_->press() : active_->unpress();
    };
    listener_->touchEnded = [this](Touch* touch, Event*) {
        if (!active_) return;
        PictureItem* item = active_;
        active_ = nullptr;
        const bool inside = item->parent() == this && itemAt(touch->glPoint()) == item;
        item->unpress();
        if (inside) item->fire();
        item->letGo();
    };
    listener_->touchCancelled = [this](Touch*, Event*) {
        if (!active_) return;
        active_->unpress();
        active_->letGo();
        active_ = nullptr;
    };
    SceneRunner::instance().input().listen(listener_, this);
}

}   // namespace engine
