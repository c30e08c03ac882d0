#include "expected_treecell.h"

#include "strands.h"

namespace testing_support {

std::string groupLine(const std::string& leaf, int times) {
    return repeated(leaf, times) + "\n\n";
}

std::string fullPictureOfReference() {
    // Eight groups inside the inner composite, which closes with "\n\n", inside the root,
    // which closes with another "\n\n".
    return groupLine("GCAUGCGAC", 10) + groupLine("GAAUUCGGA", 10) + groupLine("HIK", 10) + groupLine("LMN", 10) +
           groupLine("PQR", 10) + groupLine("X", 10) + groupLine("Y", 10) + groupLine("Z", 10) + "\n\n" + "\n\n";
}

std::string threeGroupPictureOfReference() {
    return groupLine("CDEFGHIKL", 20) + groupLine("DEFGHIKLM", 20) + groupLine("EFGHIKLMN", 20) + "\n\n";
}

std::string treeCellText(int number) {
    const std::string helix = reference + "\n" + partner + "\n\n";
    const std::string replicated = reference + "\n" + partner + "\n" + reference + "\n" + partner + "\n\n";
    const std::string emptyImage = "\n\n";
    return "Cell " + std::to_string(number) + "\n\n" + "Picture 1:\n\n" + helix + fullPictureOfReference() +
           // The image now holds the three-group picture and closes it with its own "\n\n".
           "Picture 2:\n\n" + helix + threeGroupPictureOfReference() + "\n\n" + "Picture 3:\n\n" + replicated +
           emptyImage + fullPictureOfReference() + fullPictureOfReference();
}

std::string treeCellTexts(std::size_t count) {
    std::string text;
    for (std::size_t number = 1; number <= count; ++number) {
        text += treeCellText(static_cast<int>(number));
    }
    return text;
}

}  // namespace testing_support
