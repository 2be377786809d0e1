// Menus of image buttons.
// - The menu's origin is the window centre: it is placed at visible size / 2 by its local
//   origin, so item positions are offsets from the centre; it covers the screen.
// - It listens with one swallowing single-touch listener, itself as target. A touch is claimed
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

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& pressedFile, Callback callback) {
    auto* item = new MenuItemImage;
    if (!item->init()) { delete item; return nullptr; }
    item->callback_ = std::move(callback);
    item->setNormalImage(Sprite::create(normalFile));
    if (!pressedFile.empty()) item->setSelectedImage(Sprite::create(pressedFile));
    item->autorelease();
    return item;
}

// The item is as large as its normal picture; both pictures sit on its centre.
void MenuItemImage::showPicture() {
    if (normal_) {
        const Size s = normal_->getContentSize();
        setContentSize(s);
        normal_->setPosition(s.width / 2, s.height / 2);
    }
    const Size s = getContentSize();
    if (selected_) selected_->setPosition(s.width / 2, s.height / 2);
    const bool pressed = selected_state_ && selected_;
    if (normal_) normal_->setVisible(!pressed);
    if (selected_) selected_->setVisible(pressed);
}

void MenuItemImage::setNormalImage(Sprite* sprite) {
    if (sprite == normal_) return;
    if (normal_) removeChild(normal_, true);
    normal_ = sprite;
    if (normal_) addChild(normal_);
    showPicture();
}

void MenuItemImage::setSelectedImage(Sprite* sprite) {
    if (sprite == selected_) return;
    if (selected_) removeChild(selected_, true);
    selected_ = sprite;
    if (selected_) addChild(selected_);
    showPicture();
}

void MenuItemImage::selected() {
    selected_state_ = true;
    showPicture();
}

void MenuItemImage::unselected() {
    selected_state_ = false;
    showPicture();
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may replace itself or free the menu: both stay alive until it returns.
    Callback callback = callback_;
    RefPtr<MenuItemImage> keep(this);
    callback(this);
}

// --- menu ------------------------------------------------------------------------------------

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    return createWithArray(std::vector<MenuItemImage*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItemImage*>& items) {
    auto* menu = new Menu;
    if (!menu->initWithArray(items)) { delete menu; return nullptr; }
    menu->autorelease();
    return menu;
}

Menu::~Menu() {
    if (active_) active_->release();
    if (listener_) {
        SceneRunner::instance().eventDispatcher().removeEventListener(listener_);
        listener_->release();
    }
}

bool Menu::initWithArray(const std::vector<MenuItemImage*>& items) {
    if (!Node::init()) return false;
    const Size visible = SceneRunner::instance().getVisibleSize();
    setIgnoreAnchorPointForPosition(true);
    setContentSize(visible);
    setPosition(visible.width / 2, visible.height / 2);
    for (MenuItemImage* item : items)
        if (item) addChild(item);
    return true;
}

namespace {
bool shownOnScreen(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}
} // namespace

MenuItemImage* Menu::itemForTouch(Vec2 scenePoint) const {
    const Vec2 local = convertToNodeSpace(scenePoint);
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        if (item->getBoundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    if (listener_ && listener_->isRegistered()) return;
    if (listener_) listener_->release();
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        // A button still held from a touch whose end never came (it ended while the menu was
        // paused) lets go first.
        if (active_) {
            active_->unselected();
            active_->release();
            active_ = nullptr;
        }
        if (!enabled_ || !shownOnScreen(this)) return false;
        MenuItemImage* item = itemForTouch(touch->getLocation());
        if (!item) return false;
        item->retain();
        active_ = item;
        item->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (!active_) return;
        const bool inside = active_->getParent() == this && itemForTouch(touch->getLocation()) == active_;
        if (inside != active_->isSelected()) inside ? active_->selected() : active_->unselected();
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        if (!active_) return;
        MenuItemImage* item = active_;
        active_ = nullptr;
        const bool inside = item->getParent() == this && itemForTouch(touch->getLocation()) == item;
        item->unselected();
        if (inside) item->activate();
        item->release();
    };
    listener_->onTouchCancelled = [this](Touch*, Event*) {
        if (!active_) return;
        active_->unselected();
        active_->release();
        active_ = nullptr;
    };
    SceneRunner::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

} // namespace engine
