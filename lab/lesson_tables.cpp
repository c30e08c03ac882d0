#include "lab/lesson_tables.h"

#include "genes/bases.h"
#include "genes/reference_strand.h"
#include "lab/amino_acids.h"
#include "lab/first_cells.h"
#include "lab/readable_output.h"
#include "listgen/printing.h"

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
                std::string& list = codons[genes::translate(codon)[0]];
                list += (list.empty() ? "" : " ") + codon;
            }
        }
    }
    return codons;
}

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

}  // namespace

std::string codonTable() {
    std::string table =
        "| first base | second base U | second base C | second base A | second base G | third base |\n"
        "|:-:|:-:|:-:|:-:|:-:|:-:|\n";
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
        if (code != genes::noMapping) {
            table += std::string("| ") + code + " | " + aminoAcidName(code) + " | " + list + " |\n";
        }
    }
    table += "| `-` | none: a stop codon, which in this model does not end the protein | " +
             codons.at(genes::noMapping) + " |\n";
    return table;
}

std::string readableFirstListCell() {
    std::ostringstream text;
    {
        const readableOutput readable(text, generation::list);
        listgen::printCell(text, 1, firstListCell(genes::referenceStrand));
    }
    // The readable form closes each cell with an empty line, which the block does not need.
    std::string cell = text.str();
    cell.pop_back();
    return "```\n" + cell + "```\n";
}

std::string withLessonTables(const std::string& text) {
    std::string written = replacedBlock(text, "codon table", codonTable());
    written = replacedBlock(written, "amino-acid key", aminoAcidKey());
    return replacedBlock(written, "list cell 1", readableFirstListCell());
}

}  // namespace lab
