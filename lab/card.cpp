#include "lab/card.h"

#include "genes/reference_strand.h"
#include "lab/ready_cards.h"
#include "runtime/shown_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lab {
namespace {

const char* const checkCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*";
constexpr int checkModulus = 37;
constexpr int checkRadix = 2;

// The value of a letter or digit of a code (0 to 35), or -1 for any other character.
int valueOf(char character) {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'A' && character <= 'Z') {
        return character - 'A' + 10;
    }
    return -1;
}

// The check character of a code's letters and digits (ISO/IEC 7064 MOD 37-2): with it, the
// sum of each value times its power of two comes to 1, modulo 37.
char checkCharacter(const std::string& body) {
    int sum = 0;
    for (const char character : body) {
        if (valueOf(character) >= 0) {
            sum = (sum + valueOf(character)) * checkRadix % checkModulus;
        }
    }
    return checkCharacters[(checkModulus + 1 - sum) % checkModulus];
}

// Digits only, at most four, as a number from 1 on; 0 where they are not.
int smallNumber(const std::string& digits) {
    constexpr std::size_t mostDigits = 4;
    if (digits.empty() || digits.size() > mostDigits) {
        return 0;
    }
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

// Characters that word processors, mail and web pages put where a code had a blank or a
// dash, in UTF-8: a code pasted from them reads as typed.
constexpr std::array<std::string_view, 4> blankLookalikes = {
    "\xc2\xa0",      // no-break space
    "\xe2\x80\x87",  // figure space
    "\xe2\x80\xaf",  // narrow no-break space
    "\xe2\x81\xa0",  // word joiner
};
constexpr std::array<std::string_view, 6> dashLookalikes = {
    "\xe2\x80\x90",  // hyphen
    "\xe2\x80\x91",  // no-break hyphen
    "\xe2\x80\x92",  // figure dash
    "\xe2\x80\x93",  // en dash
    "\xe2\x80\x94",  // em dash
    "\xe2\x88\x92",  // minus sign
};

// How many bytes at the start of `text` are one of `lookalikes`; 0 where none is.
template <std::size_t count>
std::size_t lookalikeAt(std::string_view text, const std::array<std::string_view, count>& lookalikes) {
    for (const std::string_view lookalike : lookalikes) {
        if (text.substr(0, lookalike.size()) == lookalike) {
            return lookalike.size();
        }
    }
    return 0;
}

// The code without blanks, with plain dashes, in capitals.
std::string normalised(std::string_view typed) {
    std::string text;
    while (!typed.empty()) {
        if (const std::size_t blank = lookalikeAt(typed, blankLookalikes); blank > 0) {
            typed.remove_prefix(blank);
            continue;
        }
        if (const std::size_t dash = lookalikeAt(typed, dashLookalikes); dash > 0) {
            text += '-';
            typed.remove_prefix(dash);
            continue;
        }
        const char character = typed.front();
        typed.remove_prefix(1);
        if (character == ' ' || character == '\t') {
            continue;
        }
        text += character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
    }
    return text;
}

std::vector<std::string> partsOf(const std::string& text, const std::string& separators) {
    std::vector<std::string> parts(1);
    for (const char character : text) {
        if (separators.find(character) != std::string::npos) {
            parts.emplace_back();
        } else {
            parts.back() += character;
        }
    }
    return parts;
}

// Where a code wants a digit, a typed O or I is read as 0 or 1; where it wants a letter, 0 or 1
// as O or I. (Both are check characters, so there each is first read as typed.)
char digitMeant(char typed) {
    return typed == 'O' ? '0' : typed == 'I' ? '1' : typed;
}

char letterMeant(char typed) {
    return typed == '0' ? 'O' : typed == '1' ? 'I' : typed;
}

// `text` with its characters from `from` to before `to` read as digits.
std::string digitsMeant(std::string text, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < std::min(to, text.size()); ++at) {
        text[at] = digitMeant(text[at]);
    }
    return text;
}

// An edit as meant: its kind a letter (1 for I), its base number digits.
std::string editMeant(std::string text) {
    if (text.empty()) {
        return text;
    }
    text.front() = letterMeant(text.front());
    const bool hasLetter = text.front() == 'S' || text.front() == 'I';
    return digitsMeant(text, 1, hasLetter ? text.size() - 1 : text.size());
}

// A code's parts as meant: the format's number, the count of cells, the base numbers and the
// genes to mark in digits, the kinds of edit in letters. The check character stays as typed.
std::vector<std::string> partsMeant(std::vector<std::string> parts) {
    parts.front() = digitsMeant(parts.front(), 2, std::string::npos);
    for (std::size_t at = 1; at + 1 < parts.size(); ++at) {
        const bool marksGenes = at > 1 && at + 2 == parts.size() && parts[at].front() == 'H';
        parts[at] = at == 1 || marksGenes ? digitsMeant(parts[at], 1, std::string::npos) : editMeant(parts[at]);
    }
    return parts;
}

// One edit as a code writes it ("S19A", "I19A", "D19"); false where the text is none.
bool readEdit(const std::string& text, strandEdit& edit) {
    if (text.size() < 2) {
        return false;
    }
    const char what = text.front();
    const bool hasLetter = what == 'S' || what == 'I';
    if (!hasLetter && what != 'D') {
        return false;
    }
    const std::string digits = text.substr(1, text.size() - (hasLetter ? 2 : 1));
    edit.base = smallNumber(digits);
    edit.letter = hasLetter ? text.back() : 'A';
    edit.what = what == 'S'   ? strandEdit::kind::change
                : what == 'I' ? strandEdit::kind::insert
                              : strandEdit::kind::remove;
    return edit.base > 0 && (!hasLetter || isBase(edit.letter));
}

std::string editText(const strandEdit& edit) {
    switch (edit.what) {
    case strandEdit::kind::change: return "S" + std::to_string(edit.base) + edit.letter;
    case strandEdit::kind::insert: return "I" + std::to_string(edit.base) + edit.letter;
    case strandEdit::kind::remove: return "D" + std::to_string(edit.base);
    }
    return "";
}

constexpr int lastGene = 7;

// The genes a card marks, as its code writes them ("H23"); false where the text is none: H, then
// gene numbers 0 to 7, each greater than the one before.
bool readHighlight(const std::string& text, std::vector<int>& genes) {
    if (text.size() < 2 || text.front() != 'H') {
        return false;
    }
    for (std::size_t at = 1; at < text.size(); ++at) {
        const int gene = text[at] - '0';
        if (gene < 0 || gene > lastGene || (!genes.empty() && gene <= genes.back())) {
            return false;
        }
        genes.push_back(gene);
    }
    return true;
}

std::string highlightText(const std::vector<int>& genes) {
    std::string text = "H";
    for (const int gene : genes) {
        text += std::to_string(gene);
    }
    return text;
}

// What is wrong with where a code's dashes stand, or nothing: one at its end, or two together.
// (One at its start leaves the format empty, which the format's own check names.)
std::string misplacedDash(const std::vector<std::string>& parts) {
    if (parts.back().empty()) {
        return "the card code ends with a dash: its last part is the check character, as CS1-L7-S19A-L";
    }
    for (std::size_t at = 1; at + 1 < parts.size(); ++at) {
        if (parts[at].empty()) {
            return "the card code has two dashes together, after " + runtime::quotedSafely(parts[at - 1]);
        }
    }
    return "";
}

const char* const editForm = "S, I or D, a base number and, for S and I, a letter A, C, G or T, as S19A";

// The card that a code's parts set, up to its check character, or what is wrong with them: read
// from the parts as meant, named as typed.
parsedCard cardOfParts(const std::vector<std::string>& typed, const std::vector<std::string>& meant) {
    parsedCard parsed;
    const std::string& format = meant.front();
    if (format.size() < 3 || format.compare(0, 2, "CS") != 0 || smallNumber(format.substr(2)) == 0) {
        parsed.error =
            "the card code starts with CS and its format, as CS1, not " + runtime::quotedSafely(typed.front());
        return parsed;
    }
    if (smallNumber(format.substr(2)) > cardFormat) {
        parsed.error = "the card code is of format " + format + ", newer than this program, which reads up to CS" +
                       std::to_string(cardFormat);
        return parsed;
    }
    if (meant.size() < 3) {
        parsed.error = "the card code ends too soon: after " + format +
                       " come L or T and how many cells, any edits, and a check character, as CS1-L7-S19A-L";
        return parsed;
    }
    const std::string& setup = meant[1];
    const int cells = cellCount(setup.substr(1));
    if ((setup.front() != 'L' && setup.front() != 'T') || cells == 0) {
        parsed.error = "the card code's second part, " + runtime::quotedSafely(typed[1]) +
                       ", is L or T (list or tree cells) and how many cells, as L7";
        return parsed;
    }
    parsed.card.shown = setup.front() == 'L' ? generation::list : generation::tree;
    parsed.card.cells = cells;
    for (std::size_t at = 2; at + 1 < meant.size(); ++at) {
        if (at + 2 == meant.size() && meant[at].front() == 'H') {
            if (!readHighlight(meant[at], parsed.card.highlighted)) {
                parsed.error = "the card code's part " + runtime::quotedSafely(typed[at]) +
                               " names the genes to mark: H and gene numbers 0 to 7 in order, as H23";
            }
            break;
        }
        strandEdit edit;
        if (meant[at].front() == 'H') {
            parsed.error = "the card code's part " + runtime::quotedSafely(typed[at]) +
                           " marks genes, so it comes last, before the check character";
            return parsed;
        }
        if (!readEdit(meant[at], edit)) {
            parsed.error = "the card code's part " + runtime::quotedSafely(typed[at]) + " is no edit: " + editForm;
            return parsed;
        }
        parsed.card.edits.push_back(edit);
    }
    if (parsed.error.empty() && typed.back().size() != 1) {
        parsed.error = "the card code ends with one check character, not " + runtime::quotedSafely(typed.back());
    }
    return parsed;
}

// A code's parts before its check character, as the check is worked out over them.
std::string bodyOf(const std::vector<std::string>& parts) {
    std::string body;
    for (std::size_t at = 0; at + 1 < parts.size(); ++at) {
        body += parts[at] + "-";
    }
    return body;
}

// Whether `parts` are another card's code, as this program writes codes, with one character
// changed or two neighbours swapped, whose check character is the one typed.
bool anotherCardFits(const std::vector<std::string>& parts) {
    const char check = parts.back().front();
    const auto isCard = [check](const std::vector<std::string>& tried) {
        const parsedCard read = cardOfParts(tried, tried);
        return read.error.empty() && checkCharacter(bodyOf(tried)) == check &&
               cardCode(read.card) == bodyOf(tried) + check;
    };
    for (std::size_t part = 0; part + 1 < parts.size(); ++part) {
        for (std::size_t at = 0; at < parts[part].size(); ++at) {
            std::vector<std::string> tried = parts;
            for (const char other : std::string_view(checkCharacters, checkModulus - 1)) {
                tried[part][at] = other;
                if (other != parts[part][at] && isCard(tried)) {
                    return true;
                }
            }
            tried[part] = parts[part];
            if (at + 1 < parts[part].size()) {
                std::swap(tried[part][at], tried[part][at + 1]);
                if (isCard(tried)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether `code` is one of the lesson's printed cards: the codes learners type most.
bool isLessonCode(const std::string& code) {
    return std::any_of(lessonCards().begin(), lessonCards().end(),
                       [&code](const lessonCard& lesson) { return cardCode(lesson.card) == code; });
}

}  // namespace

std::string cardCode(const experimentCard& card) {
    std::string code = "CS" + std::to_string(cardFormat) + "-" + (card.shown == generation::list ? "L" : "T") +
                       std::to_string(card.cells);
    for (const strandEdit& edit : card.edits) {
        code += "-" + editText(edit);
    }
    if (!card.highlighted.empty()) {
        code += "-" + highlightText(card.highlighted);
    }
    return code + "-" + checkCharacter(code);
}

parsedCard parseCardCode(const std::string& typed) {
    parsedCard parsed;
    const std::string code = normalised(typed);
    if (code.empty()) {
        parsed.error = "the card code is empty";
        return parsed;
    }
    const std::vector<std::string> parts = partsOf(code, "-");
    parsed.error = misplacedDash(parts);
    if (!parsed.error.empty()) {
        return parsed;
    }
    const std::vector<std::string> meant = partsMeant(parts);
    parsed = cardOfParts(parts, meant);
    if (!parsed.error.empty()) {
        return parsed;
    }
    const char check = parts.back().front();
    const char fits = checkCharacter(bodyOf(meant));
    if (check == fits) {
        return parsed;
    }
    // A look-alike of the check that fits is read as meant, unless the code could as well be
    // another card's with one character mistyped: then neither is opened. A lesson card is read
    // as meant all the same, as it is the code printed in front of the learner.
    const bool lookalike = digitMeant(check) == fits || letterMeant(check) == fits;
    if (lookalike && (!anotherCardFits(meant) || isLessonCode(bodyOf(meant) + fits))) {
        return parsed;
    }
    parsed.card = {};
    parsed.error = "the card code's check character, " + std::string(1, check) + ", does not fit the rest: " +
                   (lookalike ? std::string(fits == 'O' || fits == 'I' ? "if the card shows the letter "
                                                                       : "if the card shows the digit ") +
                                    fits + " there, type " + fits + "; if not, a character of the code is mistyped"
                              : "a character of the code is mistyped");
    return parsed;
}

parsedEdits parseEdits(const std::string& typed) {
    parsedEdits parsed;
    for (const std::string& part : partsOf(normalised(typed), "-,")) {
        strandEdit edit;
        if (part.empty()) {
            continue;
        }
        if (!readEdit(editMeant(part), edit)) {
            parsed.error = "the edit " + runtime::quotedSafely(part) + " is none: " + editForm;
            parsed.edits.clear();
            return parsed;
        }
        parsed.edits.push_back(edit);
    }
    return parsed;
}

parsedGenes parseHighlightedGenes(const std::string& typed) {
    parsedGenes parsed;
    std::vector<bool> marked(lastGene + 1, false);
    for (const std::string& part : partsOf(normalised(typed), ",")) {
        if (part.empty()) {
            continue;
        }
        const int gene = part.size() == 1 ? part.front() - '0' : -1;
        if (gene < 0 || gene > lastGene) {
            parsed.error = "--highlight takes genes 0 to 7, as 2,3, not " + runtime::quotedSafely(part);
            return parsed;
        }
        marked[static_cast<std::size_t>(gene)] = true;
    }
    for (int gene = 0; gene <= lastGene; ++gene) {
        if (marked[static_cast<std::size_t>(gene)]) {
            parsed.genes.push_back(gene);
        }
    }
    if (parsed.genes.empty()) {
        parsed.error = "--highlight takes one or more genes 0 to 7, as 2,3";
    }
    return parsed;
}

std::string setupJson(const labOptions& options) {
    const std::string strand = options.strand.empty() ? std::string(genes::referenceStrand) : options.strand;
    const bool builtInEdited = options.strand.empty() || !options.edits.empty();
    std::string json = std::string(R"({"generation":")") + (options.shown == generation::list ? "list" : "tree") +
                       R"(","cells":)" + std::to_string(options.cells) + R"(,"strand":")" + strand + R"(","card":)";
    json += builtInEdited ? "\"" + cardCode({options.shown, options.cells, options.edits, options.highlighted}) + "\""
                          : "null";
    json += R"(,"edits":[)";
    for (std::size_t i = 0; i < options.edits.size(); ++i) {
        json += (i == 0 ? "\"" : ",\"") + editText(options.edits[i]) + "\"";
    }
    json += R"(],"highlight":[)";
    for (std::size_t i = 0; i < options.highlighted.size(); ++i) {
        json += (i == 0 ? "" : ",") + std::to_string(options.highlighted[i]);
    }
    return json + "]}\n";
}

parsedStrand editedStrand(const std::vector<strandEdit>& edits) {
    std::string strand = genes::referenceStrand;
    for (const strandEdit& edit : edits) {
        const auto at = static_cast<std::size_t>(edit.base - 1);
        const bool inserts = edit.what == strandEdit::kind::insert;
        if (at >= strand.size() + (inserts ? 1 : 0)) {
            parsedStrand refused;
            refused.error = "the edit " + editText(edit) + " needs base " + std::to_string(edit.base) +
                            ", but the strand has " + std::to_string(strand.size()) + " bases there";
            return refused;
        }
        if (edit.what == strandEdit::kind::change) {
            strand[at] = edit.letter;
        } else if (inserts) {
            strand.insert(at, 1, edit.letter);
        } else {
            strand.erase(at, 1);
        }
    }
    return parseStrand(strand);
}

}  // namespace lab
