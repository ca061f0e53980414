// A list of bounded length that lives inside its owner and never allocates, for what is collected during a frame.
#pragma once

#include <array>
#include <cstddef>

template <typename T, std::size_t Capacity>
class FixedVector {
public:
    // False, and nothing added, when the list is full.
    constexpr bool push_back(const T& item)
    {
        if (full())
            return false;
        items_[size_++] = item;
        return true;
    }

    constexpr void pop_back() { --size_; }
    constexpr void clear() { size_ = 0; }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr bool full() const { return size_ == Capacity; }

    constexpr T& operator[](std::size_t index) { return items_[index]; }
    constexpr const T& operator[](std::size_t index) const { return items_[index]; }
    constexpr T& back() { return items_[size_ - 1]; }
    constexpr const T& back() const { return items_[size_ - 1]; }

    constexpr T* data() { return items_.data(); }
    constexpr const T* data() const { return items_.data(); }
    constexpr T* begin() { return data(); }
    constexpr const T* begin() const { return data(); }
    constexpr T* end() { return data() + size_; }
    constexpr const T* end() const { return data() + size_; }

    constexpr bool contains(const T& wanted) const
    {
        for (const T& item : *this)
            if (item == wanted)
                return true;
        return false;
    }

private:
    std::array<T, Capacity> items_; // left uninitialised: a list is cheap to make however large it may grow
    std::size_t size_ = 0;
};
