#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace console {

// Copies `text` into `buffer`, cut to fit and always terminated, without allocating.
inline const char* boundedCopy(const char* text, char* buffer, std::size_t size) {
    if (size == 0) {
        return buffer;
    }
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

}  // namespace console
