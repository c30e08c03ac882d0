#pragma once

#include <string>
#include <utility>
#include <vector>

namespace picture {

// Text made safe to stand between the tags, or in quotes as an attribute's value, of SVG.
[[nodiscard]] std::string escaped(const std::string& text);

// Attributes of an element as name and value, in the order written.
using attributes = std::vector<std::pair<std::string, std::string>>;

// An SVG document written element by element, one a line, indented by its depth, so that its
// text reads as the picture's outline. Values are escaped as written.
class svgCanvas {
public:
    // Opens a group (or any element that holds others); `close` ends the last one opened.
    void open(const std::string& name, const attributes& given);
    void close();
    // An element with nothing in it, and one that holds text alone.
    void empty(const std::string& name, const attributes& given);
    void text(const std::string& name, const attributes& given, const std::string& content);

    // The document: an <svg> element of the given size around everything written.
    [[nodiscard]] std::string document(int width, int height, const attributes& given) const;

private:
    void startTag(const std::string& name, const attributes& given, bool ends);

    std::string body_;
    std::vector<std::string> opened_;
};

// A number of pixels as SVG writes it: whole numbers plain, others with one decimal.
[[nodiscard]] std::string px(double value);

}  // namespace picture
