/*
 * Turns a strand into a picture tree from the bottom up: leaves first, then one group per leaf
 * holding it many times, then a root above the groups. Each component is made in the store that
 * `pictures` points to, so the pointers linked here own nothing and outlast the call.
 */
#include "treegen/compositor.h"

#include "genes/genb.h"
#include "genes/products.h"
#include "genes/window.h"
#include "treegen/picture_store.h"

#include <array>
#include <cstddef>
#include <utility>

namespace treegen {
namespace {

constexpr std::size_t longWindowLength = 27;

// A group shows its leaf `times` times by holding the one leaf that often.
template <std::size_t count>
std::array<composite*, count> groupsOf(pictureStore& store, const std::array<component*, count>& leaves, int times) {
    std::array<composite*, count> groups{};
    for (composite*& group : groups) {
        group = store.makeComposite();
    }
    for (int pass = 0; pass < times; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            groups[i]->addComponent(leaves[i]);
        }
    }
    return groups;
}

template <std::size_t count>
void addAll(composite& parent, const std::array<composite*, count>& children) {
    for (composite* child : children) {
        parent.addComponent(child);
    }
}

}  // namespace

composite* compositor::composeComposite1(std::string strand) const {
    pictureStore& store = *pictures;
    const genes::products made(strand);
    // The order of this array is the order in which the groups print.
    const std::array<component*, 8> leaves = {store.makePolymer(made.rnaA),      store.makePolymer(made.rnaB),
                                              store.makePolymer(made.proteinA),  store.makePolymer(made.proteinB),
                                              store.makePolymer(made.proteinC),  store.makeMonomer(made.moleculeX),
                                              store.makeMonomer(made.moleculeY), store.makeMonomer(made.moleculeZ)};

    const auto groups = groupsOf(store, leaves, 10);
    composite* inner = store.makeComposite();
    addAll(*inner, groups);
    // The level between root and groups lets a cell drop the full picture with a single erase:
    // unlinking `inner` empties the root.
    composite* root = store.makeComposite();
    root->addComponent(inner);
    return root;
}

// There is no inner group here, because the cell adds this root as one element of its own image
// and later unlinks it whole.
composite* compositor::composeComposite2(std::string strand) const {
    pictureStore& store = *pictures;
    std::array<component*, 3> leaves{};
    const std::array<std::size_t, 3> starts = {3, 6, 9};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The windows overlap, each starting three bases after the last: 3 to 29, 6 to 32 and 9 to
        // 35.
        leaves[i] = store.makePolymer(genes::genb(genes::window(strand, starts[i], longWindowLength)).protein);
    }
    const auto groups = groupsOf(store, leaves, 20);
    composite* root = store.makeComposite();
    addAll(*root, groups);
    return root;
}

}  // namespace treegen
