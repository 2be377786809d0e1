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
class TouchHandler;

class PictureItem : public Node {
public:
    using Callback = std::function<void(Counted* sender)>;
    static PictureItem* create(const std::string& normalFile, const std::string& pressedFile, Callback callback);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Replaces the normal picture with `sprite` (the old one is freed).
    void setPicture(Sprite* sprite);
    void setPressedPicture(Sprite* sprite);
    Sprite* picture() const { return normal_; }
    Sprite* pressedPicture() const { return selected_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    void press();
    void unpress();
    bool isPressed() const { return pressedState_; }
    void fire();

private:
    PictureItem() = default;
    void showPicture();
    Sprite* normal_ = nullptr;   // children
    Sprite* selected_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool pressedState_ = false;
};

class Menu : public Node {
public:
    static Menu* create(std::initializer_list<PictureItem*> items);
    static Menu* create(const std::vector<PictureItem*>& items);
    ~Menu() override;
    bool initWithItems(const std::vector<PictureItem*>& items);
    void enteredScene() override;
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    Menu() = default;
    PictureItem* itemAt(Vec2 scenePoint) const;
    PictureItem* active_ = nullptr;   // held while a touch holds it
    bool enabled_ = true;
    TouchHandler* listener_ = nullptr;   // held
};

}   // namespace engine
