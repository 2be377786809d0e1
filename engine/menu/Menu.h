#pragma once
// Menus of image buttons. A menu's origin is the window centre: item positions are offsets from
// it. Enabled, visible items take their touches before the layer behind: a touch that begins on
// one is claimed by the menu (it never reaches the layer); a touch that no enabled item takes
// goes on. The item shows its pressed picture while held and fires when the touch ends inside it.
// Items are tested front-most first (the last added of equal z lies on top).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class EventListenerTouchOneByOne;

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItemImage* create(const std::string& normalFile, const std::string& pressedFile, Callback callback);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Replaces the normal picture with `sprite` (the old one is freed).
    void setNormalImage(Sprite* sprite);
    void setSelectedImage(Sprite* sprite);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    void selected();
    void unselected();
    bool isSelected() const { return selected_state_; }
    void activate();

private:
    MenuItemImage() = default;
    void showPicture();
    Sprite* normal_ = nullptr;     // children
    Sprite* selected_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_state_ = false;
};

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* createWithArray(const std::vector<MenuItemImage*>& items);
    ~Menu() override;
    bool initWithArray(const std::vector<MenuItemImage*>& items);
    void onEnter() override;
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    Menu() = default;
    MenuItemImage* itemForTouch(Vec2 scenePoint) const;
    MenuItemImage* active_ = nullptr;   // retained while a touch holds it
    bool enabled_ = true;
    EventListenerTouchOneByOne* listener_ = nullptr;   // retained
};

} // namespace engine
