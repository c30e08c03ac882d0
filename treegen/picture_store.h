#pragma once

#include "treegen/component.h"

#include <deque>
#include <string>

namespace treegen {

// The one owner of every component of every picture. Cells share pictures, daughters edit
// them and erased elements stay referred to, so no picture can tell when it is no longer
// needed: components live until the program ends and are all released then, each once.
class pictureStore {
public:
    // The store that the compositor fills; it is released when the program ends.
    static pictureStore& programWide();

    pictureStore() = default;
    ~pictureStore() = default;
    pictureStore(const pictureStore&) = delete;
    pictureStore& operator=(const pictureStore&) = delete;
    pictureStore(pictureStore&&) = delete;
    pictureStore& operator=(pictureStore&&) = delete;

    monomer* makeMonomer(char symbol);
    polymer* makePolymer(std::string sequence);
    composite* makeComposite();

private:
    // Double-ended queues never move what they hold when they grow, and they keep many
    // components in one block instead of one heap object each.
    std::deque<monomer> monomers_;
    std::deque<polymer> polymers_;
    std::deque<composite> composites_;
};

}  // namespace treegen
