#pragma once

#include <cstddef>
#include <string>

namespace genes {

// The bases of a gene: nine, and gene k of a strand starts at base 9k.
constexpr std::size_t geneLength = 9;

// The `length` characters of `strand` from `start` on, fewer where the strand ends first,
// and none where it ends before `start`.
inline std::string window(const std::string& strand, std::size_t start, std::size_t length) {
    return start < strand.size() ? strand.substr(start, length) : std::string();
}

// Gene k of a strand.
inline std::string geneWindow(const std::string& strand, std::size_t gene) {
    return window(strand, gene * geneLength, geneLength);
}

}  // namespace genes
