#include "treegen/compositor.h"

#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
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
std::array<composite*, count> groupsOf(const std::array<component*, count>& leaves, int times) {
    pictureStore& store = pictureStore::programWide();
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

composite* compositor::composeComposite1(std::string strand) {
    pictureStore& store = pictureStore::programWide();
    const genes::gena gene0(genes::geneWindow(strand, 0));
    const genes::gena gene1(genes::geneWindow(strand, 1));
    const genes::genb gene2(genes::geneWindow(strand, 2));
    const genes::genb gene3(genes::geneWindow(strand, 3));
    const genes::genb gene4(genes::geneWindow(strand, 4));
    const genes::genca gene5(genes::geneWindow(strand, 5), 'U', 'V', 'X');
    const genes::gencb gene6(genes::geneWindow(strand, 6), 'W', 'Y', 'Z');
    const std::array<component*, 8> leaves = {store.makePolymer(gene0.rna),      store.makePolymer(gene1.rna),
                                              store.makePolymer(gene2.protein),  store.makePolymer(gene3.protein),
                                              store.makePolymer(gene4.protein),  store.makeMonomer(gene5.product),
                                              store.makeMonomer(gene6.product1), store.makeMonomer(gene6.product2)};

    const auto groups = groupsOf(leaves, 10);
    composite* inner = store.makeComposite();
    addAll(*inner, groups);
    composite* root = store.makeComposite();
    root->addComponent(inner);
    return root;
}

composite* compositor::composeComposite2(std::string strand) {
    pictureStore& store = pictureStore::programWide();
    std::array<component*, 3> leaves{};
    const std::array<std::size_t, 3> starts = {3, 6, 9};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        leaves[i] = store.makePolymer(genes::genb(genes::window(strand, starts[i], longWindowLength)).protein);
    }
    const auto groups = groupsOf(leaves, 20);
    composite* root = store.makeComposite();
    addAll(*root, groups);
    return root;
}

}  // namespace treegen
