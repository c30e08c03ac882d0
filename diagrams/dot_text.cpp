/*
 * Builds the text pieces that the diagrams join into dot files.
 */
#include "diagrams/dot_text.h"

namespace diagrams {

// Escapes quotes and backslashes so they cannot end or alter the string: a"b becomes "a\"b".
std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (const char character : text) {
        if (character == '\n') {
            result += "\\n";
        } else {
            if (character == '"' || character == '\\') {
                result += '\\';
            }
            result += character;
        }
    }
    return result + "\"";
}

// Leaves the brace open for the caller to close; the name goes in unquoted, so it must be a plain
// dot identifier.
std::string graphStart(const std::string& name, const std::string& direction) {
    return "digraph " + name + " {\n" + "    rankdir=" + direction + ";\n" +
           "    node [shape=box, style=rounded, fontname=\"DejaVu Sans Mono\", fontsize=11];\n" +
           "    edge [fontname=\"DejaVu Sans\", fontsize=10];\n";
}

}  // namespace diagrams
