/*
 * Reads an SVG text into a tree of elements and answers questions about the tree. The reader goes
 * through the document once, keeping a stack of the elements still open, so that text and new
 * elements go to the innermost one. Each element owns its children, and the searches return plain
 * pointers that last only as long as the tree.
 */
#include "svg_reading.h"

#include <stdexcept>

namespace testing_support {
namespace {

std::string unescaped(const std::string& text) {
    static const std::pair<const char*, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string plain;
    // One pass decodes each entity once: "&amp;lt;" becomes "&lt;" and not '<'. An '&' that starts
    // no known entity is copied as it is.
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : entities) {
            if (text.compare(at, std::string(entity).size(), entity) == 0) {
                plain += character;
                at += std::string(entity).size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            plain += text[at++];
        }
    }
    return plain;
}

}  // namespace

std::string svgElement::attribute(const std::string& wanted) const {
    const auto found = attributes.find(wanted);
    // A missing attribute and an empty one give the same answer.
    return found == attributes.end() ? std::string() : found->second;
}

bool svgElement::hasClass(const std::string& wanted) const {
    // Blanks around both the list and the wanted name make whole names match, so "cell" is not
    // found in "cells big".
    const std::string classes = " " + attribute("class") + " ";
    return classes.find(" " + wanted + " ") != std::string::npos;
}

std::vector<const svgElement*> svgElement::withClass(const std::string& wanted) const {
    std::vector<const svgElement*> found;
    // The search starts at the children, so the element itself is not among the results.
    collect([&](const svgElement& element) { return element.hasClass(wanted); }, found);
    return found;
}

std::vector<const svgElement*> svgElement::named(const std::string& wanted) const {
    std::vector<const svgElement*> found;
    collect([&](const svgElement& element) { return element.name == wanted; }, found);
    return found;
}

std::string svgElement::allText() const {
    std::string joined;
    for (const auto& child : children) {
        joined += child->text + child->allText();
    }
    return joined;
}

std::unique_ptr<svgElement> readSvg(const std::string& document) {
    // These pointers stay good while the tree grows, because children are held by unique_ptr and a
    // growing vector moves only the owners.
    std::vector<svgElement*> open;
    std::unique_ptr<svgElement> root;
    std::size_t at = 0;
    while (at < document.size()) {
        if (document[at] != '<') {
            const std::size_t next = document.find('<', at);
            const std::string between = document.substr(at, next - at);
            // Indentation between tags is dropped, and so is text outside the root. Pieces of text
            // on either side of a child are joined in one string.
            if (!open.empty() && between.find_first_not_of(" \n") != std::string::npos) {
                open.back()->text += unescaped(between);
            }
            at = next == std::string::npos ? document.size() : next;
            continue;
        }
        // The first '>' ends the tag, so an attribute value has to hold it as an entity.
        const std::size_t end = document.find('>', at);
        if (end == std::string::npos) {
            throw std::runtime_error("a tag is not closed");
        }
        std::string tag = document.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.front() == '/') {
            if (open.empty() || open.back()->name != tag.substr(1)) {
                throw std::runtime_error("</" + tag.substr(1) + "> closes no open element of that name");
            }
            open.pop_back();
            continue;
        }
        const bool ends = tag.back() == '/';
        // The slash of a self-closing tag goes before the attributes are read, or it would be
        // taken for the start of another name.
        if (ends) {
            tag.pop_back();
        }
        auto element = std::make_unique<svgElement>();
        std::size_t read = tag.find_first_of(" \n");
        element->name = tag.substr(0, read);
        while (read != std::string::npos && read < tag.size()) {
            const std::size_t nameStart = tag.find_first_not_of(" \n", read);
            if (nameStart == std::string::npos) {
                break;
            }
            // For the tag a x="1", nameStart is 2, equals 3 and closing 6, which gives the name x
            // and the value 1; reading goes on at 7, the end.
            const std::size_t equals = tag.find("=\"", nameStart);
            const std::size_t closing = equals == std::string::npos ? equals : tag.find('"', equals + 2);
            if (closing == std::string::npos) {
                throw std::runtime_error("an attribute of <" + element->name + "> is not in double quotes");
            }
            element->attributes[tag.substr(nameStart, equals - nameStart)] =
                unescaped(tag.substr(equals + 2, closing - equals - 2));
            read = closing + 1;
        }
        // The plain pointer is taken before the move below empties the owner.
        svgElement* const made = element.get();
        if (open.empty()) {
            if (root) {
                throw std::runtime_error("more than one root element");
            }
            root = std::move(element);
        } else {
            open.back()->children.push_back(std::move(element));
        }
        if (!ends) {
            open.push_back(made);
        }
    }
    // An element left on the stack here never met its closing tag.
    if (!root || !open.empty()) {
        throw std::runtime_error("the document is empty or an element is not closed");
    }
    return root;
}

}  // namespace testing_support
