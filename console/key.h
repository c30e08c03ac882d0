#pragma once

namespace console {

// Prints "Press any key . . ." with no line end, makes sure it and everything before it
// reached standard output, and waits for one character on standard input.
void promptForKey();

// Reads one character from standard input and ignores it; end of input or a closed
// descriptor ends the wait as well. On a terminal a single key press is enough, without
// Enter: the terminal leaves canonical mode for this one read and gets its settings back
// afterwards, also when a signal ends the program during the wait.
void waitForKey();

}  // namespace console
