/*
 * Flushes the prompt before waiting for a key, lest it stay buffered unseen.
 */
#include "console/key.h"

#include "console/platform.h"

#include <iostream>

namespace console {

void promptForKey() {
    std::cout << "Press any key . . .";
    std::cout.flush();
    platform::readOneKey();
}

}  // namespace console
