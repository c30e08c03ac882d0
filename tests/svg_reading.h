#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// An SVG document read back as a tree of elements, for tests that check a picture by what it
// holds: elements, their attributes and their text. Reads what a picture writer writes (tags,
// attributes in double quotes, the five entities); no comments, CDATA or processing.
namespace testing_support {

struct svgElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // the text directly inside it
    std::vector<std::unique_ptr<svgElement>> children;

    [[nodiscard]] std::string attribute(const std::string& wanted) const;
    [[nodiscard]] bool hasClass(const std::string& wanted) const;
    // Every element below this one, in document order, that `matches` accepts.
    template <typename Match>
    void collect(const Match& matches, std::vector<const svgElement*>& found) const {
        for (const auto& child : children) {
            if (matches(*child)) {
                found.push_back(child.get());
            }
            child->collect(matches, found);
        }
    }
    [[nodiscard]] std::vector<const svgElement*> withClass(const std::string& wanted) const;
    [[nodiscard]] std::vector<const svgElement*> named(const std::string& wanted) const;
    // The text of every element below this one, in document order, joined.
    [[nodiscard]] std::string allText() const;
};

// The document's root element; throws std::runtime_error where the text is not well formed.
std::unique_ptr<svgElement> readSvg(const std::string& document);

}  // namespace testing_support
