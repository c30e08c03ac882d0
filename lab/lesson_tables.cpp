/*
 * Makes the tables, the sample cell and the cards that the lesson prints, and puts them into
 * Markdown text between named markers. The tables call genes::translate on all 64 codons instead
 * of holding a copy of the code. The sample cell goes through the same readable form the lab
 * prints, then has its long lines broken to the page's width. withLessonTables ties these
 * together: it passes the text through one replacement after another, each working on the result
 * of the one before.
 */
#include "lab/lesson_tables.h"

#include "genes/bases.h"
#include "genes/reference_strand.h"
#include "lab/amino_acids.h"
#include "lab/card_markdown.h"
#include "lab/first_cells.h"
#include "lab/readable_form.h"
#include "lab/ready_cards.h"
#include "listgen/printing.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>

namespace lab {
namespace {

// The bases in the order the code is usually tabled.
constexpr std::array<char, 4> rnaBases = {'U', 'C', 'A', 'G'};

std::string codonOf(char first, char second, char third) {
    return std::string{first, second, third};
}

// Every codon of each amino acid (and of '-'), in table order.
std::map<char, std::string> codonsByCode() {
    std::map<char, std::string> codons;
    for (const char first : rnaBases) {
        for (const char second : rnaBases) {
            for (const char third : rnaBases) {
                const std::string codon = codonOf(first, second, third);
                // Indexing the map makes an empty entry for a code met for the first time, so the
                // first codon goes in without a blank before it: "UUU", then "UUU UUC".
                std::string& list = codons[genes::translate(codon)[0]];
                list += (list.empty() ? "" : " ") + codon;
            }
        }
    }
    return codons;
}

// Keeps both markers and replaces what stands between them, so running it again on its own result
// gives the same text. The name is matched up to the marker's close, so "card 1" does not match
// "card 10". Without the opening marker, or an end marker after it, the text comes back as it was.
// Only the first block of a name is replaced.
std::string replacedBlock(const std::string& text, const std::string& name, const std::string& table) {
    const std::string begin = "<!-- " + name + " -->\n";
    const std::string end = "<!-- /" + name + " -->";
    const std::size_t from = text.find(begin);
    const std::size_t to = from == std::string::npos ? from : text.find(end, from);
    if (to == std::string::npos) {
        return text;
    }
    return text.substr(0, from + begin.size()) + "\n" + table + "\n" + text.substr(to);
}

// `text` in lines of at most `width` characters, each after `indent`, broken only after a
// comma where it has commas ("H histidine, I isoleucine, ..."), else between words.
std::string wrapped(const std::string& text, const std::string& indent, std::size_t width) {
    const std::string separator = text.find(", ") != std::string::npos ? ", " : " ";
    std::string lines;
    std::string line = indent;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find(separator, from), text.size());
        const std::string item = text.substr(from, end - from) + (end < text.size() ? separator : "");
        // An item followed by another ends in a blank that is trimmed if the line breaks after it,
        // so one character over the width is allowed: at width 96, 97 with that blank still fits.
        // The first test keeps an item longer than the width from leaving an empty line before it.
        if (line.size() > indent.size() && line.size() + item.size() > width + (end < text.size() ? 1 : 0)) {
            lines += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
            line = indent;
        }
        line += item;
        from = end + separator.size();
    }
    return lines + line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
}

// A line too long for the page broken after its label ("strand 2, pairs with strand 1:"),
// its molecules on the lines below, indented further.
std::string brokenAfterItsLabel(const std::string& line, std::size_t width) {
    if (line.size() <= width) {
        return line + "\n";
    }
    const std::string indent(line.find_first_not_of(' '), ' ');
    const std::size_t label = line.find(": ");
    if (label == std::string::npos) {
        return wrapped(line, indent, width);
    }
    // The label keeps its colon, and the blank after it is dropped with the break.
    return line.substr(0, label + 1) + "\n" + wrapped(line.substr(label + 2), indent + "    ", width);
}

}  // namespace

std::string codonTable() {
    std::string table =
        "| first base | second base U | second base C | second base A | second base G | third base |\n"
        "|:-:|:-:|:-:|:-:|:-:|:-:|\n";
    // The third base runs inside the first and the second runs across, so the first row holds UUU,
    // UCU, UAU and UGU, and there are 16 rows.
    for (const char first : rnaBases) {
        for (const char third : rnaBases) {
            table += std::string("| ") + first + " |";
            for (const char second : rnaBases) {
                const std::string codon = codonOf(first, second, third);
                const char code = genes::translate(codon)[0];
                table +=
                    " " + codon + " " + (code == genes::noMapping ? std::string("stop") : std::string(1, code)) + " |";
            }
            table += std::string(" ") + third + " |\n";
        }
    }
    return table;
}

std::string aminoAcidKey() {
    std::string table = "| code | amino acid | its codons |\n|:-:|---|---|\n";
    const std::map<char, std::string> codons = codonsByCode();
    for (const auto& [code, list] : codons) {
        // '-' sorts before the letters in the map, so it is passed over here and gets its own row
        // after the loop.
        if (code != genes::noMapping) {
            table += std::string("| ") + code + " | " + aminoAcidName(code) + " | " + list + " |\n";
        }
    }
    table += "| `-` | none: a stop codon, which in this model does not end the protein | " +
             codons.at(genes::noMapping) + " |\n";
    return table;
}

std::string readableFirstListCell(std::size_t lineWidth) {
    // The readable form closes each cell with an empty line, which the block does not need.
    std::istringstream lines(readableListCell(1, firstListCell(genes::referenceStrand)));
    std::string cell;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        cell += brokenAfterItsLabel(line, lineWidth);
    }
    return "```\n" + cell + "```\n";
}

std::string withLessonTables(const std::string& text) {
    std::string written = replacedBlock(text, "codon table", codonTable());
    written = replacedBlock(written, "amino-acid key", aminoAcidKey());
    written = replacedBlock(written, "ready cards", readyCardsTable());
    written = replacedBlock(written, "card slips", cardSlips());
    for (std::size_t number = 1; number <= lessonCards().size(); ++number) {
        written = replacedBlock(written, "card " + std::to_string(number), worksheetCard(static_cast<int>(number)));
    }
    return replacedBlock(written, "list cell 1", readableFirstListCell(printedLineWidth));
}

}  // namespace lab
