#pragma once

namespace runtime {

// Prints "Press any key . . ." with no line end, makes sure it and everything before it
// reached standard output, and waits for one character on standard input: on a terminal a
// single key press, without Enter or echo; from a pipe or file one character or the end of
// input. On a terminal the line then ends.
void promptForKey();

}  // namespace runtime
