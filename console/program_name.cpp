/*
 * Fills the caller's buffer with a short printable program name, taken from the invocation, else
 * from the executable's own path, else a fixed word.
 */
#include "console/program_name.h"

#include "console/platform.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace console {
namespace {

bool isControl(char character) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    const auto code = static_cast<unsigned char>(character);
    return code < 0x20 || code == 0x7f;
}

}  // namespace

const char* programName(const char* invokedAs, char* buffer, std::size_t size) {
    if (size == 0) {
        return buffer;
    }
    // Declared before the view below, which may point into it until the copy is done.
    std::array<char, 4096> ownPath{};
    std::string_view name = platform::baseName(invokedAs != nullptr ? invokedAs : "");
    if (name.empty()) {
        name = platform::baseName(platform::ownPath(ownPath.data(), ownPath.size()));
    }
    if (name.empty()) {
        name = "cellsim";
    }
    const std::size_t length = std::min({name.size(), maximumNameLength, size - 1});
    std::replace_copy_if(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), buffer, isControl, '?');
    buffer[length] = '\0';
    return buffer;
}

}  // namespace console
