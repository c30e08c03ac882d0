#include "runtime/program_name.h"

#include "platform/platform.h"
#include "runtime/utf8.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace runtime {
namespace {

// Whether the character at the start of `text`, `length` bytes of it (0: a byte that is not
// UTF-8), is one a message must not show as it is: a control (C0 and DEL, the C1 controls
// U+0080 to U+009F, and the raw bytes 0x80 to 0x9F, which a terminal in an 8-bit mode takes as
// those same controls: 0x9B starts an escape sequence), or a mark that turns the direction of
// the text after it (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), which could
// make the rest of the message read otherwise than it is.
bool isMasked(std::string_view text, std::size_t length) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(0);
    switch (length) {
    case 0: return lead >= 0x80 && lead <= 0x9f;
    case 1: return lead < 0x20 || lead == 0x7f;
    case 2: return (lead == 0xc2 && byteAt(1) <= 0x9f) || (lead == 0xd8 && byteAt(1) == 0x9c);
    case 3:
        return lead == 0xe2 && ((byteAt(1) == 0x80 && (byteAt(2) == 0x8e || byteAt(2) == 0x8f ||
                                                       (byteAt(2) >= 0xaa && byteAt(2) <= 0xae))) ||
                                (byteAt(1) == 0x81 && byteAt(2) >= 0xa6 && byteAt(2) <= 0xa9));
    default: return false;
    }
}

}  // namespace

const char* programName(const char* invokedAs, char* buffer, std::size_t size) {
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
    const std::size_t room = std::min(maximumNameLength, size - 1);
    std::size_t length = 0;
    // Character by character, so that a character is kept whole or not at all.
    while (!name.empty()) {
        const std::size_t sequence = utf8SequenceLength(name);
        const std::size_t taken = sequence == 0 ? 1 : sequence;
        if (isMasked(name, sequence)) {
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
