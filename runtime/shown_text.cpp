/*
 * Splits text into characters and swaps the masked ones for '?'. Both string builders step through
 * their text with firstCharacter, which pairs the UTF-8 length with the verdict of isMasked.
 */
#include "runtime/shown_text.h"

#include "runtime/utf8.h"

namespace runtime {
namespace {

// Needs a non-empty text and its utf8SequenceLength, where 0 means a byte that starts no valid
// sequence.
bool isMasked(std::string_view text, std::size_t length) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(0);
    switch (length) {
    case 0: return lead >= 0x80 && lead <= 0x9f;
    case 1: return lead < 0x20 || lead == 0x7f;
    // A valid sequence already has its second byte at 0x80 or above, so only the upper bound is
    // tested.
    case 2: return (lead == 0xc2 && byteAt(1) <= 0x9f) || (lead == 0xd8 && byteAt(1) == 0x9c);
    case 3:
        return lead == 0xe2 && ((byteAt(1) == 0x80 && (byteAt(2) == 0x8e || byteAt(2) == 0x8f ||
                                                       (byteAt(2) >= 0xaa && byteAt(2) <= 0xae))) ||
                                (byteAt(1) == 0x81 && byteAt(2) >= 0xa6 && byteAt(2) <= 0xa9));
    default: return false;
    }
}

}  // namespace

shownCharacter firstCharacter(std::string_view text) noexcept {
    const std::size_t sequence = utf8SequenceLength(text);
    // A stray byte counts as 1 so that the callers' loops advance, but isMasked still gets the 0.
    return {sequence == 0 ? 1 : sequence, isMasked(text, sequence)};
}

std::string shownSafely(std::string_view typed) {
    std::string shown;
    while (!typed.empty()) {
        const shownCharacter next = firstCharacter(typed);
        if (next.masked) {
            shown += '?';
        } else {
            shown.append(typed.substr(0, next.bytes));
        }
        typed.remove_prefix(next.bytes);
    }
    return shown;
}

std::string quotedSafely(std::string_view typed) {
    std::size_t length = 0;
    // Counts characters but adds up bytes: 50 two-byte characters stop at length 80 of 100, so cut
    // is true.
    for (std::size_t characters = 0; length < typed.size() && characters < mostQuotedCharacters; ++characters) {
        length += firstCharacter(typed.substr(length)).bytes;
    }
    const bool cut = length < typed.size();
    return '"' + shownSafely(typed.substr(0, length)) + (cut ? "...\"" : "\"");
}

}  // namespace runtime
