#pragma once
// A copy of a short list taken before calling out of it (the calls may change the list), kept
// on the stack when the list is short: a heap copy at every hit costs more than the calls.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

template <class T, size_t Inline = 4>
class ListSnapshot {
public:
    explicit ListSnapshot(const std::vector<T>& list) : size_(list.size()) {
        if (size_ <= Inline) std::copy(list.begin(), list.end(), inline_.begin());
        else heap_ = list;
    }
    ListSnapshot(const ListSnapshot&) = delete;
    ListSnapshot& operator=(const ListSnapshot&) = delete;

    const T* begin() const { return size_ <= Inline ? inline_.data() : heap_.data(); }
    const T* end() const { return begin() + size_; }

private:
    size_t size_;
    std::array<T, Inline> inline_{};
    std::vector<T> heap_;
};
