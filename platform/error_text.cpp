#include "platform/platform.h"

#include <algorithm>
#include <cstring>

// The part of the platform seam shared by the platforms whose errors are errno values (POSIX
// and WebAssembly); Windows describes its own codes.
namespace platform {

const char* describeError(int error, char* buffer, std::size_t size) {
    if (size == 0) {
        return buffer;
    }
    const char* text = std::strerror(error);
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

}  // namespace platform
