// Writes what the page must know of the programs as a JavaScript module, from the programs' own
// constants, so that the page never holds a copy that could drift from them.
// Usage: write_page_facts <file.js>

#include "genes/reference_strand.h"
#include "lab/card.h"
#include "lab/options.h"
#include "lab/ready_cards.h"
#include "platform/platform.h"
#include "runtime/program.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The strand in genes of nine, as the lab's text box shows it.
std::string inGenesOfNine(const std::string& bases) {
    constexpr std::size_t geneLength = 9;
    std::string shown;
    for (std::size_t at = 0; at < bases.size(); at += geneLength) {
        shown += (at == 0 ? "" : " ") + bases.substr(at, geneLength);
    }
    return shown;
}

// `text` as a JavaScript string in single quotes: quotes, backslashes and every character a
// line could break at escaped.
std::string jsString(const std::string& text) {
    std::string quoted = "'";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto character = static_cast<unsigned char>(text[at]);
        // U+2028 and U+2029 end a line in older JavaScript.
        if (text.compare(at, 3, "\xe2\x80\xa8") == 0 || text.compare(at, 3, "\xe2\x80\xa9") == 0) {
            quoted += text[at + 2] == '\xa8' ? "\\u2028" : "\\u2029";
            at += 2;
        } else if (character == '\'' || character == '\\') {
            quoted += std::string("\\") + text[at];
        } else if (character < ' ' || character == 0x7f) {
            std::array<char, 8> escaped{};
            (void)std::snprintf(escaped.data(), escaped.size(), "\\x%02x", character);
            quoted += escaped.data();
        } else {
            quoted += text[at];
        }
    }
    return quoted + "'";
}

// The lesson's cards, in their order: what a typed code brings up in the page.
std::string lessonCardsModule() {
    std::string cards = "export const lessonCards = Object.freeze([\n";
    for (const lab::lessonCard& card : lab::lessonCards()) {
        cards += "    Object.freeze({ code: " + jsString(lab::cardCode(card.card)) +
                 ", title: " + jsString(card.title) + ", question: " + jsString(card.question) + " }),\n";
    }
    return cards + "]);\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_page_facts <file.js>\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// What the page knows of the programs, written by the build from their C++ constants\n"
        << "// (web/page_facts.cpp): change those, not this file.\n\n"
        << "// The built-in first strand, in genes of nine.\n"
        << "export const builtInStrand = '" << inGenesOfNine(genes::referenceStrand) << "';\n\n"
        << "// How many bases a learner's strand may have.\n"
        << "export const fewestBases = " << lab::fewestBases << ";\n"
        << "export const mostBases = " << lab::mostBases << ";\n\n"
        << "// The statuses a program ends with.\n"
        << "export const status = Object.freeze({\n"
        << "    ended: 0,\n"
        << "    writeError: " << runtime::exitWriteError << ",\n"
        << "    badInput: " << lab::exitBadInput << ",\n"
        << "    memoryRanOut: " << runtime::exitOutOfMemory << ",\n"
        << "    stopped: " << platform::stoppedStatus << ",\n"
        << "});\n\n"
        << "// The lesson's cards: each code with the title and the question it brings.\n"
        << lessonCardsModule();
    out.close();
    if (!out) {
        std::cerr << "write_page_facts: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
