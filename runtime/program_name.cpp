/*
 * Writes a displayable program name into the caller's buffer, taking the first source that is not
 * empty and copying it one character at a time until the room runs out.
 */
#include "runtime/program_name.h"

#include "platform/platform.h"
#include "runtime/shown_text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace runtime {

const char* programName(const char* invokedAs, char* buffer, std::size_t size) {
    // Not even the terminator would fit, so nothing is written.
    if (size == 0) {
        return buffer;
    }
    std::array<char, 4096> ownPath{};
    std::string_view name = platform::baseName(invokedAs != nullptr ? invokedAs : "");
    if (name.empty()) {
        name = platform::baseName(platform::ownPath(ownPath.data(), ownPath.size()));
    }
    if (name.empty()) {
        name = "cellsim";
    }
    // One byte is held back for the terminator: size 10 gives room 9, size 100 gives 64.
    const std::size_t room = std::min(maximumNameLength, size - 1);
    std::size_t length = 0;
    // Character by character, so that a character is kept whole or not at all.
    while (!name.empty()) {
        const shownCharacter next = firstCharacter(name);
        const std::size_t taken = next.bytes;
        if (next.masked) {
            // A masked character needs one byte here, however many it takes in name.
            if (length + 1 > room) {
                break;
            }
            buffer[length++] = '?';
        } else {
            if (length + taken > room) {
                break;
            }
            name.copy(buffer + length, taken);
            length += taken;
        }
        name.remove_prefix(taken);
    }
    buffer[length] = '\0';
    return buffer;
}

}  // namespace runtime
