#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// Text that came from outside (an argument, a path, the name a program was started by), as a
// message shows it: every character as it is, but for those that could act on a terminal or
// make the rest of the message read otherwise than it is. Those are the controls (C0 and DEL,
// the C1 controls U+0080 to U+009F, and the raw bytes 0x80 to 0x9F outside valid UTF-8, which
// a terminal in an 8-bit mode takes as those same controls: 0x9B starts an escape sequence)
// and the marks that turn the direction of the text after them (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069). Each of them is shown as one '?'.

// The first character of some text: how many bytes it takes (a byte that starts no UTF-8
// character is one on its own), and whether a message shows it as '?'. Allocates nothing.
struct shownCharacter {
    std::size_t bytes;
    bool masked;
};
[[nodiscard]] shownCharacter firstCharacter(std::string_view text) noexcept;

// All of `typed`, each character shown as above.
[[nodiscard]] std::string shownSafely(std::string_view typed);

// The same in double quotes, as a message quotes what a user typed: the first
// `mostQuotedCharacters` characters, and "..." where more followed, so that a pasted page of
// text is not repeated back whole.
constexpr std::size_t mostQuotedCharacters = 40;
[[nodiscard]] std::string quotedSafely(std::string_view typed);

}  // namespace runtime
