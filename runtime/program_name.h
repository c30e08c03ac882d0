#pragma once

#include <cstddef>

namespace runtime {

// The longest program name that messages show.
constexpr std::size_t maximumNameLength = 64;

// The program's name for its messages: the last part of the path it was started by, without
// an executable suffix; where that is empty, the name of its own file, or else "cellsim". At
// most maximumNameLength bytes are kept, cut between characters, and control characters
// (which could move the cursor or start an escape sequence: C0, DEL, the C1 controls in
// UTF-8 and the bytes 0x80 to 0x9F outside valid UTF-8) and the marks that turn the direction
// of text (such as U+202E) are each shown as '?'. Written into `buffer` without allocating;
// returns `buffer`.
const char* programName(const char* invokedAs, char* buffer, std::size_t size);

}  // namespace runtime
