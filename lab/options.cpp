/*
 * Turns the command line into labOptions, or into one message saying what is wrong with it.
 * parseOptions first has the line split into options, then looks for options that exclude each
 * other, then hands each value to its take function, and last applies the edits to the built-in
 * strand. Each step runs only while no error is set, so the first problem found is the one
 * reported. The take functions write into the shared labOptions and may do so even for a bad
 * value, so the options count only when the error is empty.
 */
#include "lab/options.h"

#include "lab/card.h"
#include "runtime/command_line.h"
#include "runtime/shown_text.h"
#include "runtime/utf8.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace lab {
namespace {

// Blanks between bases: spaces, tabs, and the line breaks of a strand pasted over several lines.
bool isBlank(char character) {
    // Compared directly, so the answer does not hang on the locale, and a byte above 0x7F,
    // negative where char is signed, is simply no blank.
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\v' ||
           character == '\f';
}

char upperCase(char character) {
    // Only a to z change: 'g' is 6 past 'a', which gives 'G', 6 past 'A'. Other bytes pass through
    // and are turned down as bases later.
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

// A character that is not a base, as a message names it: a printable ASCII one in quotes,
// any other by its code point (U+00A0 for a no-break space), or a byte that starts no UTF-8
// character by its value. Nothing of it reaches the terminal raw.
std::string characterName(const std::string& text, std::size_t at) {
    // Unsigned, so that a byte above 0x7F compares as a large value and not as a negative one.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead > ' ' && lead <= '~') {
        return std::string("'") + static_cast<char>(lead) + "'";
    }
    const std::size_t length = runtime::utf8SequenceLength(std::string_view(text).substr(at));
    // Room for the longest name: "the byte 0xFF" is 13 characters and its closing null.
    std::array<char, 16> name{};
    if (length == 0) {
        (void)std::snprintf(name.data(), name.size(), "the byte 0x%02X", static_cast<unsigned>(lead));
        return name.data();
    }
    // The lead byte's own bits, then six from each byte that follows.
    const std::array<unsigned, 5> leadBits = {0, 0x7f, 0x1f, 0x0f, 0x07};
    // The length picks the mask. For the two bytes C2 A0, C2 & 1F gives 2; shifted by six that is
    // 80, and the low six bits of A0 add 20, which makes U+00A0.
    unsigned long codePoint = lead & leadBits.at(length);
    for (std::size_t i = 1; i < length; ++i) {
        codePoint = codePoint << 6U | (static_cast<unsigned char>(text[at + i]) & 0x3fU);
    }
    (void)std::snprintf(name.data(), name.size(), "U+%04lX", codePoint);
    return name.data();
}

// Takes the value of one of the options that have one; returns what is wrong with it, or
// nothing.
std::string takeGeneration(const std::string& value, labOptions& options) {
    if (value != "list" && value != "tree") {
        return "--generation is list or tree, not " + runtime::quotedSafely(value);
    }
    options.shown = value == "list" ? generation::list : generation::tree;
    return "";
}

std::string takeFormat(const std::string& value, labOptions& options) {
    if (value == "text") {
        options.form = format::text;
    } else if (value == "json") {
        options.form = format::json;
    } else if (value == "csv") {
        options.form = format::csv;
    } else if (value == "svg") {
        options.form = format::svg;
    } else {
        return "--format is text, json, csv or svg, not " + runtime::quotedSafely(value);
    }
    return "";
}

// After an error the bases are empty, which elsewhere means the built-in strand, so the message
// must be heeded before the strand is used.
std::string takeStrand(const std::string& value, labOptions& options) {
    parsedStrand strand = parseStrand(value);
    options.strand = strand.bases;
    return strand.error;
}

// Sets only the card's list of edits, not the strand: parseOptions makes the strand from the edits
// once every value is taken, just as it does for --edits.
std::string takeCard(const std::string& value, labOptions& options) {
    const parsedCard card = parseCardCode(value);
    options.shown = card.card.shown;
    options.cells = card.card.cells;
    options.edits = card.card.edits;
    options.highlighted = card.card.highlighted;
    options.fromCard = true;
    return card.error;
}

std::string takeEdits(const std::string& value, labOptions& options) {
    const parsedEdits edits = parseEdits(value);
    options.edits = edits.edits;
    // An empty list needs a message of its own: parseOptions skips the editing when there are no
    // edits, so the run would quietly use the built-in strand.
    return edits.error.empty() && edits.edits.empty() ? "--edits takes one or more edits, as S19A,I20C" : edits.error;
}

std::string takeHighlight(const std::string& value, labOptions& options) {
    const parsedGenes genes = parseHighlightedGenes(value);
    options.highlighted = genes.genes;
    return genes.error;
}

// The options a card sets, which it cannot take beside it.
std::string clashes(const runtime::commandLine& read) {
    // The clash named is the first in this function's order, not in the order typed: --card with
    // --cells and then --generation names --generation.
    if (read.has("--card")) {
        for (const char* const set : {"--generation", "--strand", "--cells", "--edits", "--highlight"}) {
            if (read.has(set)) {
                return std::string(
                           "--card sets the kind of cell, the cells, the strand and the genes it marks, so it "
                           "goes without ") +
                       set;
            }
        }
    }
    if (read.has("--setup")) {
        for (const char* const shown : {"--format", "--labels"}) {
            if (read.has(shown)) {
                return std::string("--setup prints the setup and grows no cells, so it goes without ") + shown;
            }
        }
    }
    // The clashes are looked for before any value is taken, so --format is compared here as it was
    // typed: "SVG" does not count as svg. With --setup, --format has already been turned down
    // above.
    if (read.has("--highlight") && !read.has("--setup") && read.valueOf("--format") != "svg") {
        return "--highlight marks genes for a card, so it goes with --setup or --format svg";
    }
    if (read.has("--division") && read.valueOf("--format") != "svg") {
        return "--division draws a cell as it divides, so it goes with --format svg";
    }
    if (read.has("--edits") && read.has("--strand")) {
        return "--edits changes the built-in strand, so it goes without --strand";
    }
    return "";
}

std::string takeCells(const std::string& value, labOptions& options) {
    options.cells = cellCount(value);
    // 0 stands both for a typed zero and for text that is no number in range, and one message
    // covers them all.
    if (options.cells == 0) {
        return "--cells takes a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()) + ", not " +
               runtime::quotedSafely(value);
    }
    return "";
}

}  // namespace

// Upper case only: a caller that accepts lower case must convert first, as parseStrand does.
bool isBase(char character) {
    return character == 'A' || character == 'C' || character == 'G' || character == 'T';
}

// Returns 0 for whatever is no usable count: empty text, a sign, a blank or any other character
// that is no digit, and a number too large for an int. Leading zeros are accepted, so "007" is 7.
int cellCount(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    long long value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + (digit - '0');
        // Checked after each digit, so the value never grows past ten times the largest int plus
        // nine, which a long long holds however long the text is.
        if (value > std::numeric_limits<int>::max()) {
            return 0;
        }
    }
    return static_cast<int>(value);
}

// Drops the blanks, converts to upper case and stops at the first character that is no base. On
// any error the bases are cleared, so a strand read halfway is never handed on.
parsedStrand parseStrand(const std::string& typed) {
    parsedStrand result;
    for (std::size_t at = 0; at < typed.size(); ++at) {
        const char character = typed[at];
        if (isBlank(character)) {
            continue;
        }
        const char base = upperCase(character);
        if (!isBase(base)) {
            // The place is counted in bases, not in characters typed: in "AC GX" the X is base 4,
            // although it is the fifth character.
            result.error = "the strand's base " + std::to_string(result.bases.size() + 1) + " is " +
                           characterName(typed, at) + ", not one of A, C, G and T";
            result.bases.clear();
            return result;
        }
        result.bases += base;
    }
    // Checked once the blanks are gone, so a strand pasted over several lines is measured by its
    // bases alone.
    if (result.bases.size() < fewestBases || result.bases.size() > mostBases) {
        result.error = "the strand has " + std::to_string(result.bases.size()) + " bases; it needs " +
                       std::to_string(fewestBases) + " to " + std::to_string(mostBases) +
                       " (eight genes of nine are 72)";
        result.bases.clear();
    }
    return result;
}

parsedOptions parseOptions(const std::vector<std::string>& arguments) {
    // The flag says whether an option takes a value. The seven marked true are the seven in the
    // takers table below; one added here but not there would be accepted and its value ignored.
    const runtime::commandLineRules rules{{
                                              {"--generation", true},
                                              {"--strand", true},
                                              {"--cells", true},
                                              {"--format", true},
                                              {"--labels", false},
                                              {"--card", true},
                                              {"--edits", true},
                                              {"--highlight", true},
                                              {"--setup", false},
                                              {"--division", false},
                                              {"--help", false},
                                          },
                                          false,
                                          " (see --help)"};
    const runtime::commandLine read = runtime::readCommandLine(arguments, rules);
    parsedOptions parsed;
    parsed.error = read.error;
    labOptions& options = parsed.options;
    options.labels = read.has("--labels");
    options.help = read.has("--help");
    options.setup = read.has("--setup");
    options.division = read.has("--division");
    if (parsed.error.empty()) {
        parsed.error = clashes(read);
    }
    // Each option with a value, and what takes it.
    using valueTaker = std::string (*)(const std::string& value, labOptions& options);
    // A table of functions with one signature, so a new option with a value needs a take function
    // and a row here. The loop below finds the row by name.
    const std::array<std::pair<std::string_view, valueTaker>, 7> takers = {{
        {"--generation", takeGeneration},
        {"--strand", takeStrand},
        {"--cells", takeCells},
        {"--format", takeFormat},
        {"--card", takeCard},
        {"--edits", takeEdits},
        {"--highlight", takeHighlight},
    }};
    // In the order given, so that the first bad value is the one named.
    for (const runtime::commandLine::givenOption& given : read.options) {
        for (const auto& [name, take] : takers) {
            if (parsed.error.empty() && given.name == name) {
                parsed.error = take(given.value, options);
            }
        }
    }
    // Done after the loop because the edits can come from --edits or from --card. Neither goes
    // with --strand, so no typed strand is overwritten here. With no edits the strand stays empty,
    // which stands for the built-in one.
    if (parsed.error.empty() && !options.edits.empty()) {
        const parsedStrand edited = editedStrand(options.edits);
        options.strand = edited.bases;
        parsed.error = edited.error;
    }
    if (parsed.error.empty() && options.labels && options.form == format::csv) {
        parsed.error = "--labels names the lines of the text, so it goes with --format text or json only";
    }
    return parsed;
}

// The limits, defaults and option names are written out by hand, so a change to any of them has to
// be made here too. The note on even counts follows from the pairs: tree cells reach 1, 3, 5, then
// 7, so --cells 6 prints 7.
std::string helpText() {
    return "Usage: cellsim_lab [--generation list|tree] [--strand BASES | --edits LIST] [--cells N]\n"
           "                   [--card CODE] [--labels] [--format text|json|csv|svg [--division]]\n"
           "                   [--setup [--highlight GENES]]\n"
           "\n"
           "Grows cells from a DNA strand and prints them, as listcell_capped and treecell_capped do,\n"
           "but from the strand and for as many cells as you choose.\n"
           "\n"
           "  --generation list|tree  the list cells (the default) or the tree cells\n"
           "  --strand BASES          the first strand: 72 bases (eight genes of nine), or 63\n"
           "                          to 81 with bases put in or left out; A, C, G and T, in\n"
           "                          upper or lower case; blanks and line breaks are left out\n"
           "                          (the default is the built-in strand)\n"
           "  --edits LIST            the built-in strand with these edits, in order: S19A\n"
           "                          changes base 19 to A, I19A inserts an A before base 19,\n"
           "                          D19 deletes base 19 (as S19A,I20C)\n"
           "  --cells N               print cells until N have been printed (the default is 7);\n"
           "                          tree cells are made in pairs, so an even N prints N + 1\n"
           "  --card CODE             the setup of an experiment card: the kind of cell, the\n"
           "                          cells and the built-in strand with the card's edits\n"
           "  --labels                name every line of every cell, strands in genes of nine\n"
           "                          bases, with a key to the amino acids; with --format json,\n"
           "                          those lines as JSON (one object a cell)\n"
           "  --format FORM           text: the exact text (the default); json or csv: the cells'\n"
           "                          lists as JSON (one object a cell) or CSV (one row a cell)\n"
           "                          for programs and spreadsheets; each CSV row says whether\n"
           "                          the cell differs from the built-in strand's cell of its\n"
           "                          number; svg: cell N alone, drawn as a picture, what\n"
           "                          differs from the built-in strand's cell N marked\n"
           "  --division              with --format svg: cell N as it divides, what each of\n"
           "                          its two daughters receives\n"
           "  --setup                 print the setup as JSON, with the code of its card where\n"
           "                          the strand is the built-in one, edited or not, and grow\n"
           "                          no cells\n"
           "  --highlight GENES       with --setup: the genes (0 to 7, as 2,3) whose lines a\n"
           "                          card marks in the page's readable cell; with --format\n"
           "                          svg: the genes the picture names as the card's\n"
           "  --help                  show this text\n"
           "\n"
           "Options take their value after a blank or after '=': --cells 5 or --cells=5.\n"
           "With no options it prints what listcell_capped prints, without its closing prompt.\n";
}

}  // namespace lab
