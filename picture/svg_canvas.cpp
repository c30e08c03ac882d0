/*
 * Builds SVG text by appending to one body string while a stack holds the names of the elements
 * still open. The stack's depth sets the indentation and supplies the closing tags. The finished
 * document wraps a copy of the body, so writing may go on afterwards.
 */
#include "picture/svg_canvas.h"

#include <cmath>

namespace picture {

// Works in one pass over the input, so the "&" of a replacement is not escaped again. Apostrophes
// stay as they are, so attribute values need double quotes.
std::string escaped(const std::string& text) {
    std::string safe;
    for (const char character : text) {
        switch (character) {
        case '&': safe += "&amp;"; break;
        case '<': safe += "&lt;"; break;
        case '>': safe += "&gt;"; break;
        case '"': safe += "&quot;"; break;
        default: safe += character;
        }
    }
    return safe;
}

std::string px(double value) {
    // Rounding to tenths comes first, so 2.96 gives 30 and prints "3", and -0.04 gives 0 without a
    // minus sign.
    const long long tenths = std::llround(value * 10);
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    // The sign is added separately because -5 tenths has a whole part of 0, which would lose it:
    // "-0.5".
    const std::string whole = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
    return magnitude % 10 == 0 ? whole : whole + "." + std::to_string(magnitude % 10);
}

void svgCanvas::startTag(const std::string& name, const attributes& given, bool ends) {
    // One level more than the stack, for the surrounding <svg>.
    body_.append(2 * (opened_.size() + 1), ' ');
    body_ += '<' + name;
    for (const auto& [attribute, value] : given) {
        body_ += ' ' + attribute + "=\"" + escaped(value) + '"';
    }
    body_ += ends ? "/>\n" : ">";
}

void svgCanvas::open(const std::string& name, const attributes& given) {
    startTag(name, given, false);
    body_ += '\n';
    // Pushed after its tag is written, so only the children are indented further.
    opened_.push_back(name);
}

void svgCanvas::close() {
    if (opened_.empty()) {
        return;
    }
    const std::string name = opened_.back();
    // Popped before indenting, which lines the end tag up with its start tag.
    opened_.pop_back();
    body_.append(2 * (opened_.size() + 1), ' ');
    body_ += "</" + name + ">\n";
}

void svgCanvas::empty(const std::string& name, const attributes& given) {
    startTag(name, given, true);
}

void svgCanvas::text(const std::string& name, const attributes& given, const std::string& content) {
    startTag(name, given, false);
    body_ += escaped(content) + "</" + name + ">\n";
}

std::string svgCanvas::document(int width, int height, const attributes& given) const {
    std::string whole = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) + R"(" height=")" +
                        std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + ' ' +
                        std::to_string(height) + '"';
    for (const auto& [attribute, value] : given) {
        whole += ' ' + attribute + "=\"" + escaped(value) + '"';
    }
    whole += ">\n" + body_;
    // Elements still open are closed innermost first, in the copy only.
    for (auto name = opened_.rbegin(); name != opened_.rend(); ++name) {
        whole += "</" + *name + ">\n";
    }
    return whole + "</svg>\n";
}

}  // namespace picture
