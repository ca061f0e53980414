// A text of bounded length that lives inside its owner and never allocates: for names in records, and for lines that
// are put together during a frame. What does not fit is cut off, and the text is always terminated.
#pragma once

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string_view>

// Capacity counts characters, so a 9-byte field of a file is a FixedString<8>.
template <std::size_t Capacity>
class FixedString {
public:
    constexpr FixedString() = default;
    constexpr FixedString(std::string_view text) { append(text); }
    constexpr FixedString(const char* text) { append(text); }

    constexpr FixedString& operator=(std::string_view text) { return *this = FixedString(text); }
    constexpr FixedString& operator=(const char* text) { return *this = FixedString(text); }

    [[gnu::format(printf, 1, 2)]] static FixedString format(const char* pattern, ...)
    {
        std::va_list arguments;
        va_start(arguments, pattern);
        const FixedString result = vformat(pattern, arguments);
        va_end(arguments);
        return result;
    }

    [[gnu::format(printf, 1, 0)]] static FixedString vformat(const char* pattern, std::va_list arguments)
    {
        FixedString result;
        std::vsnprintf(result.chars_.data(), result.chars_.size(), pattern, arguments);
        return result;
    }

    constexpr void append(std::string_view text)
    {
        const std::size_t length = size();
        const std::size_t count = std::min(text.size(), Capacity - length);
        std::copy_n(text.data(), count, chars_.data() + length);
        chars_[length + count] = '\0';
    }

    constexpr void push_back(char c) { append({&c, 1}); }
    constexpr void truncate(std::size_t length) { chars_[std::min(length, Capacity)] = '\0'; }
    constexpr void clear() { truncate(0); }

    static constexpr std::size_t capacity() { return Capacity; }
    constexpr std::size_t size() const { return view().size(); }
    constexpr bool empty() const { return chars_[0] == '\0'; }

    constexpr const char* c_str() const { return chars_.data(); }
    constexpr std::string_view view() const { return c_str(); }
    constexpr operator std::string_view() const { return view(); }

    constexpr char operator[](std::size_t index) const { return chars_[index]; }
    constexpr char* begin() { return chars_.data(); }
    constexpr char* end() { return begin() + size(); }
    constexpr const char* begin() const { return chars_.data(); }
    constexpr const char* end() const { return begin() + size(); }

    constexpr bool operator==(const FixedString& other) const { return view() == other.view(); }
    constexpr bool operator==(std::string_view other) const { return view() == other; }
    constexpr bool operator==(const char* other) const { return view() == other; }

private:
    std::array<char, Capacity + 1> chars_{};
};
