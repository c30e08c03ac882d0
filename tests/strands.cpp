/*
 * Small text helpers that build repeated items and count characters or pieces of text.
 */
#include "strands.h"

#include <algorithm>

namespace testing_support {

std::string repeated(const std::string& item, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += item + " ";
    }
    return text;
}

std::size_t countOf(const std::string& text, char wanted) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), wanted));
}

std::size_t occurrencesOf(const std::string& text, const std::string& wanted) {
    std::size_t count = 0;
    // The search resumes one character after each match, so "AA" is found twice in "AAA".
    for (auto at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace testing_support
