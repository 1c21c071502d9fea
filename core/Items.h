#pragma once

namespace jambry {

// A runtime pair of an item id and an amount (gacha, reward popup).
class Items {
public:
    Items(int id, int quantity) : itemId_(id), itemQuantity_(quantity) {}
    int itemId() const { return itemId_; }
    void setItemId(int v) { itemId_ = v; }
    int itemQuantity() const { return itemQuantity_; }
    void setItemQuantity(int v) { itemQuantity_ = v; }

private:
    int itemId_;
    int itemQuantity_;
};

}  // namespace jambry
