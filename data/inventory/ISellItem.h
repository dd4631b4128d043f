#pragma once
// Per-stack data that remembers what the stack was bought or sold for.

class ISellItem {
public:
    virtual ~ISellItem() = default;

    virtual int Price() const = 0;
    virtual void Price(int value) = 0;
};
