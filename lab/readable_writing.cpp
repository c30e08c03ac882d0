// The readable form written out: as the text --labels prints, and as the JSON a page reads.
#include "lab/picture_reading.h"
#include "lab/readable_form.h"

#include <cstddef>
#include <string>

namespace lab {
namespace {

// What a line shows after its label, as text.
std::string shownText(const readableLine& line) {
    std::string text;
    switch (line.shows) {
    case readableLine::showing::heading: break;
    case readableLine::showing::strand:
        // The genes go out in strand order with one blank between them, so the genes GCA and TGC
        // would read "GCA TGC".
        for (std::size_t i = 0; i < line.genes.size(); ++i) {
            text += (i == 0 ? "" : " ") + line.genes[i];
        }
        break;
    case readableLine::showing::molecules:
    case readableLine::showing::proteins:
        for (std::size_t i = 0; i < line.runs.size(); ++i) {
            text += (i == 0 ? "" : ", then ") + line.runs[i].molecule;
            // A count is written from two up: HIK ten times and then LMN once give "HIK (10
            // times), then LMN".
            if (line.runs[i].times > 1) {
                text += " (" + std::to_string(line.runs[i].times) + " times)";
            }
        }
        break;
    case readableLine::showing::empty: text = "empty"; break;
    }
    return text;
}

const char* nameOf(readableLine::showing shows) {
    switch (shows) {
    case readableLine::showing::heading: return "heading";
    case readableLine::showing::strand: return "strand";
    case readableLine::showing::molecules: return "molecules";
    case readableLine::showing::proteins: return "proteins";
    case readableLine::showing::empty: return "empty";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a kind is added without a name.
    return "";
}

// Builds one line's object. The depth, the label and the kind are there for every line; genes
// follows for a strand, runs for molecules and proteins, and readFrom for a line that has one.
std::string jsonOf(const readableLine& line) {
    std::string text = "{\"depth\":" + std::to_string(line.depth) + ",\"label\":" + jsonString(line.label) +
                       R"(,"shows":")" + nameOf(line.shows) + "\"";
    if (line.shows == readableLine::showing::strand) {
        text += ",\"genes\":[";
        for (std::size_t i = 0; i < line.genes.size(); ++i) {
            text += (i == 0 ? "" : ",") + jsonString(line.genes[i]);
        }
        text += "]";
    } else if (line.shows == readableLine::showing::molecules || line.shows == readableLine::showing::proteins) {
        text += ",\"runs\":[";
        for (std::size_t i = 0; i < line.runs.size(); ++i) {
            // The separator is made a std::string first, because two plain character strings
            // cannot be joined with +.
            text += std::string(i == 0 ? "" : ",") + "{\"molecule\":" + jsonString(line.runs[i].molecule) +
                    ",\"times\":" + std::to_string(line.runs[i].times) + "}";
        }
        text += "]";
    }
    if (!line.readFrom.empty()) {
        text += ",\"readFrom\":" + jsonString(line.readFrom);
    }
    return text + "}";
}

}  // namespace

// Ends with an empty line, which parts this cell from whatever text is written after it.
std::string asText(const readableCell& cell) {
    std::string text = "Cell " + std::to_string(cell.number) + "\n";
    for (const readableLine& line : cell.lines) {
        // Two blanks for each level, so depth 2 gives four. The depth must not be negative: the
        // cast would turn it into a huge length.
        text += std::string(2 * static_cast<std::size_t>(line.depth), ' ') + line.label +
                (line.readFrom.empty() ? "" : ", read from " + line.readFrom) + ":";
        if (line.shows != readableLine::showing::heading) {
            text += " " + shownText(line);
        }
        text += "\n";
    }
    text += "  key:";
    // A blank before the first entry and a comma before each later one; an empty key leaves just
    // "key:".
    const char* separator = " ";
    for (const aminoAcidNamed& named : cell.key) {
        text += separator + std::string(1, named.code) + " " + named.name;
        separator = ", ";
    }
    return text + "\n\n";
}

// Nothing follows the closing brace, so whoever writes several cells has to separate them.
std::string asJson(const readableCell& cell) {
    std::string text = "{\"cell\":" + std::to_string(cell.number) + ",\"lines\":[";
    for (std::size_t i = 0; i < cell.lines.size(); ++i) {
        text += (i == 0 ? "" : ",") + jsonOf(cell.lines[i]);
    }
    text += "],\"key\":[";
    for (std::size_t i = 0; i < cell.key.size(); ++i) {
        text += std::string(i == 0 ? "" : ",") + "{\"code\":" + jsonString(std::string(1, cell.key[i].code)) +
                ",\"name\":" + jsonString(cell.key[i].name) + "}";
    }
    return text + "]}";
}

// A list cell does not know its number, so it is passed beside the cell; the view of a tree cell
// brings its own. Both kinds then share the layout of asText.
std::string readableListCell(int number, const listgen::cell& shown) {
    return asText(readableFormOf(number, shown));
}

std::string readableTreeCell(const treeCellView& shown) {
    return asText(readableFormOf(shown));
}

}  // namespace lab
