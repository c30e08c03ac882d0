#include "expected_treecell.h"

#include "strands.h"

namespace testing_support {

std::string groupLine(const std::string& leaf, int times) {
    return repeated(leaf, times) + "\n\n";
}

std::string fullPictureOf(const strandProducts& products) {
    // Eight groups inside the inner composite, which closes with "\n\n", inside the root,
    // which closes with another "\n\n".
    return groupLine(products.transcript0, 10) + groupLine(products.transcript1, 10) +
           groupLine(products.protein2, 10) + groupLine(products.protein3, 10) + groupLine(products.protein4, 10) +
           groupLine("X", 10) + groupLine("Y", 10) + groupLine("Z", 10) + "\n\n" + "\n\n";
}

std::string fullPictureOfReference() {
    return fullPictureOf(referenceProducts());
}

std::string threeGroupPictureOf(const strandProducts& products) {
    return groupLine(products.longProteins[0], 20) + groupLine(products.longProteins[1], 20) +
           groupLine(products.longProteins[2], 20) + "\n\n";
}

std::string threeGroupPictureOfReference() {
    return threeGroupPictureOf(referenceProducts());
}

std::string treeCellText(int number, const strandProducts& first) {
    // Every cell holds the first strand and its partner: a replicated helix gives each
    // daughter one of its two copies.
    const std::string helix = first.strand + "\n" + first.partner + "\n\n";
    const std::string replicated = first.strand + "\n" + first.partner + "\n" + helix;
    const std::string emptyImage = "\n\n";
    return "Cell " + std::to_string(number) + "\n\n" + "Picture 1:\n\n" + helix + fullPictureOf(first) +
           // The image now holds the three-group picture and closes it with its own "\n\n".
           "Picture 2:\n\n" + helix + threeGroupPictureOf(first) + "\n\n" + "Picture 3:\n\n" + replicated + emptyImage +
           fullPictureOf(first) + fullPictureOf(first);
}

std::string treeCellText(int number) {
    return treeCellText(number, referenceProducts());
}

std::string treeCellTexts(std::size_t count, const strandProducts& first) {
    std::string text;
    for (std::size_t number = 1; number <= count; ++number) {
        text += treeCellText(static_cast<int>(number), first);
    }
    return text;
}

std::string treeCellTexts(std::size_t count) {
    return treeCellTexts(count, referenceProducts());
}

}  // namespace testing_support
