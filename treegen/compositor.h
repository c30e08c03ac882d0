#pragma once

#include "treegen/component.h"
#include "treegen/picture_store.h"

#include <string>

namespace treegen {

// Builds pictures of the molecules a strand's genes make. Every call builds a new tree
// that shares nothing with any other; the trees live until the program ends.
class compositor {
public:
    // Where the trees are made: the program's one store, which keeps every component
    // reachable until the program ends (see pictureStore).
    pictureStore* pictures = &pictureStore::programWide();

    // The full picture: a root holding one inner group, which holds eight groups of ten
    // references each to one leaf: the transcripts of genes 0 and 1, the proteins of genes
    // 2 to 4 and the markers X, Y and Z of genes 5 and 6.
    [[nodiscard]] composite* composeComposite1(std::string strand) const;

    // The three-group picture: a root holding three groups of twenty references each to
    // the protein of the 27-base window at 3, at 6 and at 9.
    [[nodiscard]] composite* composeComposite2(std::string strand) const;
};

}  // namespace treegen
