#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lab {

// The status of a command line the lab cannot follow, as for most command-line tools.
constexpr int exitBadInput = 2;

// A learner's strand: eight genes of nine bases, and room for up to nine bases put in or left
// out. The genes are read at the same places, so one base more or less shifts every codon
// after it.
constexpr std::size_t fewestBases = 63;
constexpr std::size_t mostBases = 81;

enum class generation { list, tree };

// How the cells are written: the exact text, a structured form (see structured_form.h), or
// the last cell asked for drawn as an SVG picture.
enum class format { text, json, csv, svg };

// An edit of the built-in strand (see card.h).
struct strandEdit {
    enum class kind { change, insert, remove };
    kind what = kind::change;
    int base = 1;       // counted from 1
    char letter = 'A';  // the new base of a change or an insertion
};

// What a learner asked the lab for. A strand is kept as upper-case bases, 72 but for bases a
// learner put in or left out.
struct labOptions {
    generation shown = generation::list;
    std::string strand;  // empty: the built-in strand
    int cells = 7;
    bool labels = false;
    format form = format::text;
    bool help = false;
    // The strand as edits of the built-in one (--edits, or a card's), made into `strand`.
    std::vector<strandEdit> edits;
    std::vector<int> highlighted;  // the genes whose lines a card marks in the page (--highlight, or a card's)
    bool fromCard = false;         // --card
    bool setup = false;            // --setup
    bool division = false;         // --division: with --format svg, the last cell dividing
};

// Either the options, or one sentence saying what is wrong with the command line.
struct parsedOptions {
    labOptions options;
    std::string error;  // empty when the command line was good
};

// Reads the arguments after the program's name: "--name value" and "--name=value" alike.
// An option given twice, one without its value, a value the option does not take, or
// anything that is not one of the options is bad input.
[[nodiscard]] parsedOptions parseOptions(const std::vector<std::string>& arguments);

// The strand a learner typed, in upper or lower case with blanks (spaces, tabs, line breaks)
// anywhere, as 63 to 81 upper-case bases (72 but for bases put in or left out); or, in `error`, the first character
// that is not a base, named, with its position among the bases (counted from 1), or how many bases there were.
struct parsedStrand {
    std::string bases;
    std::string error;
};
[[nodiscard]] parsedStrand parseStrand(const std::string& typed);

// Whether a character is one of the bases A, C, G and T, in capitals.
[[nodiscard]] bool isBase(char character);

// A count of cells as --cells and a card's code write it: digits only, from 1 to the largest
// int. Returns 0 when it is not one.
[[nodiscard]] int cellCount(const std::string& text);

// What --help prints.
std::string helpText();

}  // namespace lab
