#pragma once

namespace console {

// Prints "Press any key . . ." with no line end, makes sure it and everything before it
// reached standard output, and waits for one character on standard input: on a terminal a
// single key press, without Enter; from a pipe or file one character or the end of input.
void promptForKey();

}  // namespace console
