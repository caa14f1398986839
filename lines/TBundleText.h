#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Where the lines of a bundle (TLineBundle) lie: its text, followed by the offsets of every line but
// the first as 32-bit numbers. A cursor keeps this of the node it reads, so that reading the next
// line goes through no bundle or node.
struct TBundleText {
    const char* data = nullptr;
    std::size_t textSize = 0;
    std::uint32_t count = 0;  // lines

    // Where line i begins in the text; line count is its end. Precondition: i <= count. O(1).
    std::size_t start(std::size_t i) const
    {
        if (i == 0 || i == count)
            return i == 0 ? 0 : textSize;
        std::uint32_t offset;
        std::memcpy(&offset, data + textSize + 4 * (i - 1), 4);
        return offset;
    }
    // Precondition: i < count. O(1).
    std::string_view line(std::size_t i) const
    {
        if (count == 1)
            return {data, textSize};
        const std::size_t begin = start(i);
        return {data + begin, start(i + 1) - begin};
    }
};
