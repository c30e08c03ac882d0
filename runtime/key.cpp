#include "runtime/key.h"

#include "platform/platform.h"

#include <iostream>

namespace runtime {

void promptForKey() {
    std::cout << "Press any key . . .";
    std::cout.flush();
    platform::readOneKey();
    // As a console's own "press any key" does, the line ends after the key, so that the
    // shell's prompt starts a line of its own (CR LF on Windows, by the platform's text
    // mode). A file or a pipe gets nothing: redirected output stays exactly the cells and the
    // prompt. A failure to write it changes nothing.
    if (platform::standardOutputIsTerminal()) {
        (void)platform::writeToStandardOutput("\n", 1);
    }
}

}  // namespace runtime
