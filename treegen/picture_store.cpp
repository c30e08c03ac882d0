/*
 * Makes each component at the end of a deque and hands back its address, which stays valid as
 * later ones are added.
 */
#include "treegen/picture_store.h"

#include <utility>

namespace treegen {

pictureStore& pictureStore::programWide() {
    // Constructed on the first call, then shared by later ones.
    static pictureStore store;
    return store;
}

monomer* pictureStore::makeMonomer(char symbol) {
    return &monomers_.emplace_back(symbol);
}

polymer* pictureStore::makePolymer(std::string sequence) {
    return &polymers_.emplace_back(std::move(sequence));
}

composite* pictureStore::makeComposite() {
    return &composites_.emplace_back();
}

}  // namespace treegen
