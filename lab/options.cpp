#include "lab/options.h"

#include <cstddef>
#include <limits>
#include <string>

namespace lab {
namespace {

constexpr std::size_t strandLength = 72;

bool isBlank(char character) {
    return character == ' ' || character == '\t';
}

char upperCase(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

bool isBase(char character) {
    return character == 'A' || character == 'C' || character == 'G' || character == 'T';
}

// Text a learner typed, as a message shows it: in quotes, with every byte that is not
// printable ASCII (a control character could move the cursor or start an escape sequence)
// shown as '?'.
std::string quoted(const std::string& typed) {
    std::string text = "\"";
    for (const char character : typed) {
        text += character >= ' ' && character <= '~' ? character : '?';
    }
    return text + "\"";
}

// A count of cells: digits only, from 1 to the largest int. Returns 0 when it is not one.
int cellCount(const std::string& text) {
    if (text.empty() || text.size() > 20) {
        return 0;
    }
    long long value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + (digit - '0');
        if (value > std::numeric_limits<int>::max()) {
            return 0;
        }
    }
    return static_cast<int>(value);
}

struct optionSeen {
    bool generation = false;
    bool strand = false;
    bool cells = false;
    bool labels = false;
    bool help = false;
};

}  // namespace

parsedStrand parseStrand(const std::string& typed) {
    parsedStrand result;
    for (const char character : typed) {
        if (isBlank(character)) {
            continue;
        }
        const char base = upperCase(character);
        if (!isBase(base)) {
            const bool printable = character > ' ' && character <= '~';
            result.error = "the strand's base " + std::to_string(result.bases.size() + 1) + " is " +
                           (printable ? std::string("'") + character + "', " : std::string()) +
                           "not one of A, C, G and T";
            result.bases.clear();
            return result;
        }
        result.bases += base;
    }
    if (result.bases.size() != strandLength) {
        result.error = "the strand has " + std::to_string(result.bases.size()) + " bases; it needs " +
                       std::to_string(strandLength) + " (eight genes of nine)";
        result.bases.clear();
    }
    return result;
}

parsedOptions parseOptions(const std::vector<std::string>& arguments) {
    parsedOptions parsed;
    labOptions& options = parsed.options;
    optionSeen seen;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool valueAttached = equals != std::string::npos;

        bool* once = nullptr;
        bool takesValue = true;
        if (name == "--generation") {
            once = &seen.generation;
        } else if (name == "--strand") {
            once = &seen.strand;
        } else if (name == "--cells") {
            once = &seen.cells;
        } else if (name == "--labels") {
            once = &seen.labels;
            takesValue = false;
        } else if (name == "--help") {
            once = &seen.help;
            takesValue = false;
        } else {
            parsed.error = name.rfind("--", 0) == 0 ? "there is no option " + quoted(name) + " (see --help)"
                                                    : quoted(argument) + " is not an option (see --help)";
            return parsed;
        }
        if (*once) {
            parsed.error = name + " is given twice";
            return parsed;
        }
        *once = true;
        if (!takesValue) {
            if (valueAttached) {
                parsed.error = name + " takes no value";
                return parsed;
            }
            (name == "--labels" ? options.labels : options.help) = true;
            continue;
        }

        std::string value;
        if (valueAttached) {
            value = argument.substr(equals + 1);
        } else if (at + 1 < arguments.size()) {
            value = arguments[++at];
        } else {
            parsed.error = name + " needs a value";
            return parsed;
        }

        if (name == "--generation") {
            if (value != "list" && value != "tree") {
                parsed.error = "--generation is list or tree, not " + quoted(value);
                return parsed;
            }
            options.shown = value == "list" ? generation::list : generation::tree;
        } else if (name == "--strand") {
            parsedStrand strand = parseStrand(value);
            if (!strand.error.empty()) {
                parsed.error = strand.error;
                return parsed;
            }
            options.strand = strand.bases;
        } else {
            options.cells = cellCount(value);
            if (options.cells == 0) {
                parsed.error = "--cells takes a whole number from 1 to " +
                               std::to_string(std::numeric_limits<int>::max()) + ", not " + quoted(value);
                return parsed;
            }
        }
    }
    return parsed;
}

std::string helpText() {
    return "Usage: cellsim_lab [--generation list|tree] [--strand BASES] [--cells N] [--labels]\n"
           "\n"
           "Grows cells from a DNA strand and prints them, as listcell_capped and treecell_capped do,\n"
           "but from the strand and for as many cells as you choose.\n"
           "\n"
           "  --generation list|tree  the list cells (the default) or the tree cells\n"
           "  --strand BASES          the first strand: 72 bases, A, C, G and T, in upper or\n"
           "                          lower case; blanks are left out (the default is the\n"
           "                          built-in strand)\n"
           "  --cells N               print cells until N have been printed (the default is 7);\n"
           "                          tree cells are made in pairs, so an even N prints N + 1\n"
           "  --labels                name every line of every cell, strands in genes of nine\n"
           "                          bases, with a key to the amino acids\n"
           "  --help                  show this text\n"
           "\n"
           "Options take their value after a blank or after '=': --cells 5 or --cells=5.\n"
           "With no options it prints what listcell_capped prints, without its closing prompt.\n";
}

}  // namespace lab
