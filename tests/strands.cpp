#include "strands.h"

namespace testing_support {

std::string repeated(const std::string& item, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += item + " ";
    }
    return text;
}

}  // namespace testing_support
