/*
 * Draws a cell in its readable form as an SVG picture and describes the same cell in plain words.
 * cellPicture makes a cellDrawing, whose drawn method walks the cell's lines from top to bottom,
 * adds shapes to one canvas and moves a shared height, y_, down past what it has drawn.
 * letterDifferences tells which letters differ from a compared cell; marking one sets a flag that
 * the key, drawn last, reads. pictureInWords makes its own walk over the lines, and its text
 * becomes the picture's desc. Text widths are estimated from character counts, as nothing here
 * measures text.
 */
#include "picture/cell_picture.h"

#include "lab/amino_acids.h"

#include "picture/amino_acid_kinds.h"
#include "picture/letter_differences.h"
#include "picture/svg_canvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>

namespace picture {
namespace {

using showing = lab::readableLine::showing;

// The picture's measures, in pixels. Every letter is 12 px or more, so that the picture is
// read at its own size on a phone (in a box that scrolls) and on paper.
constexpr int width = 900;
constexpr int margin = 16;
constexpr int indentStep = 16;
constexpr int strandLabelWidth = 96;  // "strand 1" and "old" or "new", left of a strand's bases
constexpr int baseWidth = 20;
constexpr int baseHeight = 24;
constexpr int geneGap = 10;
// At the first indent four genes end at 16 + 96 + 4 * 180 + 3 * 10 = 862, inside the page's 900; a
// fifth would end at 1052.
constexpr std::size_t genesPerRow = 4;  // a strand folds after four genes, so the picture fits A4
constexpr int beadStep = 28;            // from one amino acid's centre to the next
// Twice the radius is 24 against a step of 28, which leaves 4 px of the chain showing between two
// circles.
constexpr int beadRadius = 12;
constexpr int runGap = 24;
constexpr int letterSize = 14;
constexpr int labelSize = 14;
constexpr int smallSize = 12;
// Fixes a gene's column at 180 px whatever the gene's own length, so genes of the same number
// stand under each other in all strands of a fold.
constexpr std::size_t basesPerGene = 9;

const char* const font = "DejaVu Sans, Verdana, Arial, sans-serif";

// Colour-blind-safe fills (after Okabe and Ito), each with its letter printed on it in black.
std::string baseFill(char base) {
    switch (base) {
    case 'A': return "#e69f00";
    case 'C': return "#56b4e9";
    case 'G': return "#2fbf8f";
    case 'T': return "#f0e442";
    case 'U': return "#e3a6c9";
    // Any other letter still gets a block, in grey.
    default: return "#dddddd";
    }
}

std::string sideChainFill(sideChain kind) {
    switch (kind) {
    case sideChain::nonPolar: return "#dddddd";
    case sideChain::polar: return "#bbcc33";
    case sideChain::positive: return "#88ccee";
    case sideChain::negative: return "#ee8866";
    // Stop and unknown share white here, but aminoAcid gives the bar of a stop a dark fill of its
    // own.
    default: return "#ffffff";
    }
}

std::string baseName(char base) {
    switch (base) {
    case 'A': return "adenine";
    case 'C': return "cytosine";
    case 'G': return "guanine";
    case 'T': return "thymine";
    case 'U': return "uracil";
    default: return "";
    }
}

std::string number(std::size_t value) {
    return std::to_string(value);
}

// The gene a line's molecules come from, as its label names it ("proteins of gene 2"), or -1.
int geneOfLabel(const std::string& label) {
    const std::string named = "gene ";
    const std::size_t found = label.find(named);
    if (found == std::string::npos || found + named.size() >= label.size()) {
        return -1;
    }
    // Reads one digit, so it serves genes 0 to 9: "first markers of gene 6 (Y)" gives 6, while
    // "proteins of bases 4 to 30" has already left with -1.
    const char digit = label[found + named.size()];
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

// A strand's genes, blank between them, as a screen reader reads the line.
std::string joined(const std::vector<std::string>& genes, std::size_t first, std::size_t last) {
    std::string text;
    // last itself is not included, and a strand with fewer genes than the fold simply ends early.
    for (std::size_t gene = first; gene < last && gene < genes.size(); ++gene) {
        text += (text.empty() ? "" : " ") + genes[gene];
    }
    return text;
}

// An amino acid's name, or its letter where it has none.
std::string nameOf(char code) {
    const std::string name = lab::aminoAcidName(code);
    return name.empty() ? std::string(1, code) : name;
}

std::string aminoAcidsInWords(const std::string& protein) {
    std::string words;
    for (const char code : protein) {
        // The stop is tested before the lookup, so its word here does not depend on the name
        // aminoAcidName has for it.
        words += (words.empty() ? "" : ", ") + (code == '-' ? std::string("stop") : nameOf(code));
    }
    return words;
}

// The heading, the title element, the aria-label and the description all take their title from
// here, so they agree.
std::string titleOf(const lab::readableCell& cell, const pictureMarks& marks) {
    return marks.title.empty() ? "Cell " + std::to_string(cell.number) : marks.title;
}

// Draws one cell; each method draws what it names and moves down the page.
class cellDrawing {
public:
    // cell_ and marks_ are kept as references, so both have to outlive the drawing. marks.compared
    // may be null, which means no comparison; pictureInWords passes it on in the same way before
    // testing it.
    cellDrawing(const lab::readableCell& cell, const pictureMarks& marks)
        : cell_(cell), marks_(marks), differences_(cell, marks.compared) {}

    // Meant for one call per object, since y_ and anyDifference_ are not set back.
    std::string drawn() {
        // title and desc go in ahead of the shapes, because SVG readers look for a picture's name
        // in a title that comes first.
        canvas_.text("title", {}, titleOf(cell_, marks_));
        canvas_.text("desc", {}, pictureInWords(cell_, marks_));
        canvas_.text("text", {{"x", px(margin)}, {"y", px(y_ + 22)}, {"font-size", "20"}, {"font-weight", "bold"}},
                     titleOf(cell_, marks_));
        y_ += 40;
        // The loop has no step of its own: a run of strands jumps to its end, and any other line
        // moves on by one.
        for (std::size_t line = 0; line < cell_.lines.size();) {
            const lab::readableLine& shown = cell_.lines[line];
            if (shown.shows == showing::strand) {
                std::size_t end = line;
                // Neighbouring strand lines are taken together, because they fold and pair
                // together.
                while (end < cell_.lines.size() && cell_.lines[end].shows == showing::strand) {
                    ++end;
                }
                strands(line, end);
                line = end;
                continue;
            }
            if (shown.shows == showing::heading) {
                heading(shown);
            } else if (shown.shows == showing::empty) {
                emptyPicture(shown);
            } else {
                molecules(line);
            }
            ++line;
        }
        // The key has to come last: it explains the difference marks only if one was drawn above
        // it. After it, y_ is the lower end of the whole picture.
        key();
        return canvas_.document(width, y_ + margin,
                                {{"class", "cell-picture"},
                                 {"role", "group"},
                                 {"aria-label", titleOf(cell_, marks_) + ", drawn"},
                                 {"font-family", font}});
    }

private:
    // Depths 0 and 1 both start at the margin, 16; depth 2 starts at 32.
    static int indentOf(const lab::readableLine& shown) { return margin + (std::max(shown.depth, 1) - 1) * indentStep; }

    // y_ is the top of the free space, while the y of an SVG text is its baseline, so each text
    // adds an offset to y_.
    void heading(const lab::readableLine& shown) {
        y_ += 6;
        canvas_.text("text",
                     {{"x", px(indentOf(shown))}, {"y", px(y_ + 16)}, {"font-size", "15"}, {"font-weight", "bold"}},
                     shown.label);
        y_ += 26;
    }

    void emptyPicture(const lab::readableLine& shown) {
        canvas_.text("text", {{"x", px(indentOf(shown))}, {"y", px(y_ + 15)}, {"font-size", std::to_string(labelSize)}},
                     shown.label + ": empty");
        y_ += 24;
    }

    // One base: a block in the base's colour with its letter; a new strand's block is dashed;
    // one that differs from the compared cell has a thick black outline.
    void base(char letter, int x, int top, bool made, bool differs) {
        attributes block = {{"x", px(x)},
                            {"y", px(top)},
                            {"width", px(baseWidth)},
                            {"height", px(baseHeight)},
                            {"rx", "3"},
                            {"fill", baseFill(letter)},
                            {"stroke", differs ? "#000000" : "#222222"}};
        if (made) {
            block.emplace_back("stroke-dasharray", "4 2");
        }
        if (differs) {
            block.emplace_back("stroke-width", "3.5");
            block.emplace_back("class", "differs");
            anyDifference_ = true;
        }
        canvas_.empty("rect", block);
        // x is the middle of the block, 10 px in, because text-anchor middle centres the letter on
        // it.
        canvas_.text("text",
                     {{"x", px(x + baseWidth / 2.0)},
                      {"y", px(top + 17)},
                      {"font-size", std::to_string(letterSize)},
                      {"font-weight", "bold"},
                      {"text-anchor", "middle"}},
                     std::string(1, letter));
    }

    // A small black triangle under an amino acid or a marker that differs.
    void differenceMark(double centre, double top) {
        // The path starts at the tip, goes 5 right and 7 down, then 10 left and back: a triangle 7
        // px high that points up at what it marks.
        canvas_.empty("path", {{"d", "M" + px(centre) + ' ' + px(top) + " l5 7 h-10 z"}, {"fill", "#000000"}});
        anyDifference_ = true;
    }

    // A run of strands: folded after every four genes, each fold with the genes named over it,
    // each strand that pairs with the one above joined to it by rungs.
    void strands(std::size_t first, std::size_t end) {
        // The longest strand decides how many folds there are: eight genes give two folds of four,
        // nine would give a third with one. Without genes nothing is drawn and y_ stays where it
        // is.
        std::size_t genes = 0;
        for (std::size_t line = first; line < end; ++line) {
            genes = std::max(genes, cell_.lines[line].genes.size());
        }
        const int left = indentOf(cell_.lines[first]);
        const int basesLeft = left + strandLabelWidth;
        for (std::size_t fold = 0; fold * genesPerRow < genes; ++fold) {
            const std::size_t firstGene = fold * genesPerRow;
            const std::size_t lastGene = std::min(genes, firstGene + genesPerRow);
            for (std::size_t gene = firstGene; gene < lastGene; ++gene) {
                const bool highlighted = std::find(marks_.highlighted.begin(), marks_.highlighted.end(),
                                                   static_cast<int>(gene)) != marks_.highlighted.end();
                // The name is centred over the gene's column, 90 px from its left edge.
                attributes named = {{"x", px(geneLeft(basesLeft, gene - firstGene) + basesPerGene * baseWidth / 2.0)},
                                    {"y", px(y_ + 14)},
                                    {"font-size", "13"},
                                    {"text-anchor", "middle"},
                                    {"data-gene", number(gene)}};
                if (highlighted) {
                    named.emplace_back("font-weight", "bold");
                    named.emplace_back("text-decoration", "underline");
                }
                canvas_.text("text", named, "gene " + number(gene) + (highlighted ? " (the card's)" : ""));
            }
            y_ += 20;
            for (std::size_t line = first; line < end; ++line) {
                // Counted from the start of the run: the second strand pairs with the first, the
                // fourth with the third. The lines must therefore arrive with partners next to
                // each other.
                const bool pairs = (line - first) % 2 == 1;
                if (line != first) {
                    // Partners stand 14 px apart with rungs between them, separate helices 22 px
                    // apart with none.
                    const int gap = pairs ? 14 : 22;
                    if (pairs) {
                        // Drawn before y_ moves, while it is still the lower edge of the strand
                        // above.
                        rungs(line, firstGene, lastGene, basesLeft, y_, y_ + gap);
                    }
                    y_ += gap;
                }
                strandRow(line, firstGene, lastGene, left, basesLeft);
                y_ += baseHeight;
            }
            y_ += 16;
        }
    }

    // inRow counts within the fold, not along the strand. With bases starting at 112, the four
    // genes start at 112, 302, 492 and 682.
    static int geneLeft(int basesLeft, std::size_t inRow) {
        return basesLeft + static_cast<int>(inRow) * (static_cast<int>(basesPerGene) * baseWidth + geneGap);
    }

    // The rungs between a strand and the one above it, where both hold a base.
    void rungs(std::size_t line, std::size_t firstGene, std::size_t lastGene, int basesLeft, int top, int bottom) {
        // Needs a line above; strands calls this just for every second line of a run, so there is
        // one.
        const lab::readableLine& above = cell_.lines[line - 1];
        const lab::readableLine& below = cell_.lines[line];
        std::string path;
        for (std::size_t gene = firstGene; gene < lastGene; ++gene) {
            // A gene that one strand lacks counts as zero bases. Where one strand's gene is
            // shorter, the other's extra bases get no rung.
            const std::size_t bases = std::min(gene < above.genes.size() ? above.genes[gene].size() : 0,
                                               gene < below.genes.size() ? below.genes[gene].size() : 0);
            for (std::size_t at = 0; at < bases; ++at) {
                const double x =
                    geneLeft(basesLeft, gene - firstGene) + static_cast<double>(at) * baseWidth + baseWidth / 2.0;
                // All the rungs share one path. Each stops 2 px short of both blocks, which makes
                // it 10 px long in the gap of 14.
                path += "M" + px(x) + ' ' + px(top + 2) + " V" + px(bottom - 2) + ' ';
            }
        }
        // Without rungs no element is written; otherwise the blank after the last one is taken
        // off.
        if (!path.empty()) {
            path.pop_back();
            canvas_.empty("path", {{"d", path}, {"stroke", "#555555"}, {"stroke-width", "2"}, {"aria-hidden", "true"}});
        }
    }

    // The strand is passed as its line index, because differences_ is asked by line, gene and
    // base.
    void strandRow(std::size_t line, std::size_t firstGene, std::size_t lastGene, int left, int basesLeft) {
        const lab::readableLine& shown = cell_.lines[line];
        const std::string age = shown.madeByReplication ? "new" : "old";
        // lastGene is one past the fold and always above firstGene here, so taking one off cannot
        // wrap round.
        const std::string genesNamed = "genes " + number(firstGene) + " to " + number(lastGene - 1);
        canvas_.open("g", {{"class", "strand"},
                           {"data-line", number(line)},
                           {"tabindex", "0"},
                           {"role", "img"},
                           {"aria-label", shown.label + ", " + age + ", " + genesNamed + ": " +
                                              joined(shown.genes, firstGene, lastGene)}});
        // Keeps what stands before the comma: "strand 1, the mother's strand 3" is shown as
        // "strand 1". Without a comma the whole label is kept.
        const std::string name = shown.label.substr(0, shown.label.find(','));
        canvas_.text("text", {{"x", px(left)}, {"y", px(y_ + 17)}, {"font-size", "13"}}, name);
        canvas_.text("text",
                     {{"x", px(left + 64)},
                      {"y", px(y_ + 17)},
                      {"font-size", std::to_string(smallSize)},
                      {"font-style", "italic"}},
                     age);
        // A strand shorter than the longest leaves its place in the fold blank.
        for (std::size_t gene = firstGene; gene < lastGene && gene < shown.genes.size(); ++gene) {
            canvas_.open("g", {{"class", "gene"}, {"data-gene", number(gene)}});
            const int geneX = geneLeft(basesLeft, gene - firstGene);
            const std::string& bases = shown.genes[gene];
            for (std::size_t at = 0; at < bases.size(); ++at) {
                base(bases[at], geneX + static_cast<int>(at) * baseWidth, y_, shown.madeByReplication,
                     differences_.inGene(line, gene, at));
            }
            canvas_.close();
        }
        canvas_.close();
    }

    // A molecules' or proteins' line: its label, the RNA its proteins were read from, then each
    // run of equal molecules drawn once with how many the cell holds; runs that do not fit on
    // the row go on to the next.
    void molecules(std::size_t line) {
        const lab::readableLine& shown = cell_.lines[line];
        const int left = indentOf(shown);
        // This is -1 for a label that names bases instead of a gene; the row then gets no
        // data-gene.
        const int gene = geneOfLabel(shown.label);
        canvas_.text("text", {{"x", px(left)}, {"y", px(y_ + 15)}, {"font-size", std::to_string(labelSize)}},
                     shown.label);
        y_ += 22;
        if (!shown.readFrom.empty()) {
            readFrom(line, left, gene);
        }
        attributes row = {{"class", shown.shows == showing::proteins ? "proteins" : "molecules"},
                          {"data-line", number(line)},
                          {"tabindex", "0"},
                          {"role", "img"},
                          {"aria-label", shown.label + ": " + runsInWords(shown)}};
        if (gene >= 0) {
            row.emplace_back("data-gene", std::to_string(gene));
        }
        canvas_.open("g", row);
        int x = left;
        const int right = width - margin;
        for (std::size_t run = 0; run < shown.runs.size(); ++run) {
            const lab::moleculeRun& thisRun = shown.runs[run];
            const std::string count = "x " + number(thisRun.times);
            // An estimate of 9 px a character and 4 more, so "x 10" takes 40. If it were too
            // small, the next run would be drawn over the count.
            const int countWidth = static_cast<int>(count.size()) * 9 + 4;
            const int runWidth = moleculeWidth(shown, thisRun.molecule) + countWidth;
            // A run that would pass the right margin starts a new row. The first test keeps a run
            // wider than a row from leaving an empty row above itself.
            if (x > left && x + runWidth > right) {
                x = left;
                y_ += rowHeight + 8;
            }
            canvas_.open("g", {{"class", "run"}});
            const int after = molecule(line, run, x);
            canvas_.text("text", {{"x", px(after + 6)}, {"y", px(y_ + 19)}, {"font-size", std::to_string(letterSize)}},
                         count);
            canvas_.close();
            // A protein of three that starts at 16 ends at 100; with "x 10" and the gap, the next
            // run starts at 164.
            x = after + countWidth + runGap;
        }
        canvas_.close();
        // Added once for the last row, so a line without runs still takes up a row.
        y_ += rowHeight + 10;
    }

    void readFrom(std::size_t line, int left, int gene) {
        const lab::readableLine& shown = cell_.lines[line];
        attributes row = {{"class", "read-from"}, {"data-line", number(line)}};
        if (gene >= 0) {
            row.emplace_back("data-gene", std::to_string(gene));
        }
        canvas_.open("g", row);
        canvas_.text("text", {{"x", px(left)}, {"y", px(y_ + 17)}, {"font-size", "13"}}, "read from RNA");
        // This RNA is not folded: starting at 128 on the first indent, 37 letters fit before the
        // right margin at 884.
        const int rnaLeft = left + 112;
        for (std::size_t at = 0; at < shown.readFrom.size(); ++at) {
            base(shown.readFrom[at], rnaLeft + static_cast<int>(at) * baseWidth, y_, false,
                 differences_.inReadFrom(line, at));
        }
        canvas_.close();
        y_ += baseHeight + 10;
    }

    // Has to agree with what molecule draws, since the wrapping and the place of the count both
    // rest on it. The line's kind is asked first, so a protein is measured in beads however short
    // it is.
    static int moleculeWidth(const lab::readableLine& shown, const std::string& molecule) {
        if (shown.shows == showing::proteins) {
            return static_cast<int>(molecule.size()) * beadStep;
        }
        return isMarker(molecule) ? beadStep : static_cast<int>(molecule.size()) * baseWidth;
    }

    // Draws one molecule from `x`; returns where it ends.
    int molecule(std::size_t line, std::size_t run, int x) {
        const lab::readableLine& shown = cell_.lines[line];
        const std::string& letters = shown.runs[run].molecule;
        // Centres the blocks, 24 px high, in the row of 32, which puts them 4 px down.
        const int top = y_ + (rowHeight - baseHeight) / 2;
        if (shown.shows == showing::proteins) {
            chain(line, run, x);
        } else if (isMarker(letters)) {
            marker(letters[0], x + beadStep / 2.0, y_ + rowHeight / 2.0, differences_.inRun(line, run, 0));
        } else {
            for (std::size_t at = 0; at < letters.size(); ++at) {
                base(letters[at], x + static_cast<int>(at) * baseWidth, top, false, differences_.inRun(line, run, at));
            }
        }
        return x + moleculeWidth(shown, letters);
    }

    // A protein: its amino acids as beads on a chain; a stop is a bar where the chain ends.
    void chain(std::size_t line, std::size_t run, int x) {
        const std::string& protein = cell_.lines[line].runs[run].molecule;
        const double middle = y_ + rowHeight / 2.0;
        // Each amino acid stands in the middle of its own 28 px: from x = 16 the centres are 30,
        // 58 and 86.
        auto centre = [x](std::size_t at) { return x + static_cast<double>(at) * beadStep + beadStep / 2.0; };
        std::string links;
        // Written as at + 1 < size so that an empty protein gives no step; size() - 1 would wrap
        // round to a huge number.
        for (std::size_t at = 0; at + 1 < protein.size(); ++at) {
            // No link touches a stop, so the chain visibly ends there.
            if (protein[at] != '-' && protein[at + 1] != '-') {
                links += "M" + px(centre(at)) + ' ' + px(middle) + " H" + px(centre(at + 1)) + ' ';
            }
        }
        if (!links.empty()) {
            links.pop_back();
            canvas_.empty("path",
                          {{"d", links}, {"stroke", "#444444"}, {"stroke-width", "3"}, {"aria-hidden", "true"}});
        }
        // The beads come after the links because SVG paints in document order: they cover the line
        // where it runs under them.
        for (std::size_t at = 0; at < protein.size(); ++at) {
            aminoAcid(protein[at], centre(at), middle, differences_.inRun(line, run, at));
        }
    }

    // One amino acid, shaped by its side chain so that the groups differ in grey too: a circle
    // (non-polar), a rounded square (polar), a hexagon (charged +), a diamond (charged -).
    void aminoAcid(char code, double x, double y, bool differs) {
        const sideChain kind = sideChainOf(code);
        canvas_.open("g", {{"class", "amino-acid"}, {"data-code", std::string(1, code)}});
        canvas_.text("title", {}, std::string(1, code) + " " + nameOf(code) + ", " + sideChainName(kind));
        attributes outline = {{"fill", sideChainFill(kind)}, {"stroke", "#222222"}};
        if (differs) {
            outline.emplace_back("class", "differs");
        }
        const double r = beadRadius;
        switch (kind) {
        case sideChain::stop:
            // The stop replaces the common attributes instead of adding to them, which is why the
            // class is set again below.
            outline = {{"x", px(x - 4)}, {"y", px(y - 15)}, {"width", "8"}, {"height", "30"}, {"fill", "#222222"}};
            if (differs) {
                outline.emplace_back("class", "differs");
            }
            canvas_.empty("rect", outline);
            break;
        case sideChain::polar:
            outline.insert(
                outline.begin(),
                {{"x", px(x - r)}, {"y", px(y - r)}, {"width", px(2 * r)}, {"height", px(2 * r)}, {"rx", "5"}});
            canvas_.empty("rect", outline);
            break;
        case sideChain::positive:
            // The hexagon reaches 14 px sideways from the centre and the diamond 15 each way,
            // against 12 for the circle.
            outline.insert(outline.begin(), {"points", hexagon(x, y, r + 2)});
            canvas_.empty("polygon", outline);
            break;
        case sideChain::negative:
            outline.insert(outline.begin(), {"points", diamond(x, y, r + 3)});
            canvas_.empty("polygon", outline);
            break;
        // Serves unknown codes as well as non-polar ones; the fill, white or grey, tells them
        // apart.
        default:
            outline.insert(outline.begin(), {{"cx", px(x)}, {"cy", px(y)}, {"r", px(r)}});
            canvas_.empty("circle", outline);
        }
        if (kind != sideChain::stop) {
            canvas_.text("text",
                         {{"x", px(x)},
                          {"y", px(y + 5)},
                          {"font-size", std::to_string(letterSize)},
                          {"font-weight", "bold"},
                          {"text-anchor", "middle"}},
                         std::string(1, code));
        }
        canvas_.close();
        if (differs) {
            // In a chain the mark starts 32 px below y_ and ends at 39, just inside the 40 px from
            // one row of runs to the next.
            differenceMark(x, y + r + 4);
        }
    }

    static std::string hexagon(double x, double y, double r) {
        // Half the height of a regular hexagon whose corners lie r from the centre, 0.866 being
        // half the square root of 3. For r = 14 that is about 12.1.
        const double h = r * 0.866;
        return px(x - r) + ',' + px(y) + ' ' + px(x - r / 2) + ',' + px(y - h) + ' ' + px(x + r / 2) + ',' + px(y - h) +
               ' ' + px(x + r) + ',' + px(y) + ' ' + px(x + r / 2) + ',' + px(y + h) + ' ' + px(x - r / 2) + ',' +
               px(y + h);
    }

    // The corners go round the shape, top, right, bottom, left; in another order the sides would
    // cross.
    static std::string diamond(double x, double y, double r) {
        return px(x) + ',' + px(y - r) + ' ' + px(x + r) + ',' + px(y) + ' ' + px(x) + ',' + px(y + r) + ' ' +
               px(x - r) + ',' + px(y);
    }

    // A marker: X a circle, Y a triangle, Z a square, the letter on it.
    void marker(char letter, double x, double y, bool differs) {
        attributes shape = {{"fill", "#ffffff"}, {"stroke", "#222222"}, {"stroke-width", "2"}};
        if (letter == 'X') {
            shape.insert(shape.begin(), {{"cx", px(x)}, {"cy", px(y)}, {"r", "12"}});
            canvas_.empty("circle", shape);
        } else if (letter == 'Y') {
            // The tip is 14 px above the centre and the base 11 below. The letter sits 2 px lower
            // than on the other shapes, where the triangle is wider.
            shape.insert(shape.begin(), {"points", px(x) + ',' + px(y - 14) + ' ' + px(x + 14) + ',' + px(y + 11) +
                                                       ' ' + px(x - 14) + ',' + px(y + 11)});
            canvas_.empty("polygon", shape);
        } else {
            // Any letter but X and Y lands here.
            shape.insert(shape.begin(), {{"x", px(x - 12)}, {"y", px(y - 12)}, {"width", "24"}, {"height", "24"}});
            canvas_.empty("rect", shape);
        }
        canvas_.text("text",
                     {{"x", px(x)},
                      {"y", px(y + (letter == 'Y' ? 7 : 5))},
                      {"font-size", std::to_string(letterSize)},
                      {"font-weight", "bold"},
                      {"text-anchor", "middle"}},
                     std::string(1, letter));
        if (differs) {
            differenceMark(x, y + 15);
        }
    }

    // A protein is given in letters and then by the names of its amino acids; other molecules stay
    // as letters.
    [[nodiscard]] std::string runsInWords(const lab::readableLine& shown) const {
        std::string words;
        for (const lab::moleculeRun& run : shown.runs) {
            const std::string what = shown.shows == showing::proteins
                                         ? run.molecule + " (" + aminoAcidsInWords(run.molecule) + ")"
                                         : run.molecule;
            words += (words.empty() ? "" : ", then ") + what + " x " + number(run.times);
        }
        return words;
    }

    // The key: the bases, the strands old and new, the amino acids this cell holds with their
    // side chains, the markers, and the marks.
    void key() {
        y_ += 10;
        canvas_.open("g", {{"class", "key"}});
        canvas_.text("text", {{"x", px(margin)}, {"y", px(y_ + 16)}, {"font-size", "15"}, {"font-weight", "bold"}},
                     "Key");
        y_ += 26;
        int x = margin;
        // Five samples 150 px apart, from 16 to 616. They pass differs as false, so the key does
        // not itself raise the flag it tests below.
        for (const char letter : std::string("ACGTU")) {
            base(letter, x, y_, false, false);
            canvas_.text("text", {{"x", px(x + baseWidth + 6)}, {"y", px(y_ + 17)}, {"font-size", "13"}},
                         baseName(letter) + (letter == 'U' ? " (RNA's T)" : ""));
            x += 150;
        }
        y_ += baseHeight + 12;
        // The letter is only an example; the solid outline here against the dashed one beside it
        // is what counts.
        base('A', margin, y_, false, false);
        canvas_.text("text", {{"x", px(margin + baseWidth + 6)}, {"y", px(y_ + 17)}, {"font-size", "13"}},
                     "old: a strand the cell was made with");
        base('A', margin + 330, y_, true, false);
        canvas_.text("text", {{"x", px(margin + 330 + baseWidth + 6)}, {"y", px(y_ + 17)}, {"font-size", "13"}},
                     "new: made by pairing as the cell replicated");
        y_ += baseHeight + 16;
        x = margin;
        // Three names a row; a longer one (what a stop is) has a row of its own.
        constexpr int slot = 282;
        // Slots start at 16, 298 and 580; a fourth, at 862, would pass 884, so it goes on to a new
        // row.
        for (const lab::aminoAcidNamed& named : cell_.key) {
            const std::string kind = sideChainName(sideChainOf(named.code));
            const std::string text =
                named.code == '-' ? "- " + named.name : std::string(1, named.code) + " " + named.name + ", " + kind;
            // The shape takes 34 px and each character 8: a text of 31 characters makes 282 and
            // still fits, one of 32 takes the whole row of 868.
            const int wide = 34 + static_cast<int>(text.size()) * 8 > slot ? width - 2 * margin : slot;
            // x > margin keeps the first name from leaving an empty row. After a name with its own
            // row x is 884, so the next one always wraps.
            if (x > margin && x + wide > width - margin) {
                x = margin;
                y_ += 34;
            }
            aminoAcid(named.code, x + beadRadius + 2, y_ + 14, false);
            canvas_.text("text", {{"x", px(x + 34)}, {"y", px(y_ + 19)}, {"font-size", "13"}}, text);
            x += wide;
        }
        // Moves past the last row, which the loop leaves open; an empty key has none.
        if (!cell_.key.empty()) {
            y_ += 40;
        }
        if (anyDifference_) {
            base('A', margin, y_, false, true);
            differenceMark(margin + baseWidth + 14, y_ + 8);
            canvas_.text("text", {{"x", px(margin + baseWidth + 28)}, {"y", px(y_ + 17)}, {"font-size", "13"}},
                         "a thick outline, or a triangle under it: differs from cell " + std::to_string(cell_.number) +
                             " grown from the built-in strand");
            y_ += baseHeight + 12;
        }
        canvas_.close();
    }

    // Holds the tallest shapes of a chain, the bar of a stop and the diamond, 30 px each, with 1
    // px to spare above and below.
    static constexpr int rowHeight = 32;

    const lab::readableCell& cell_;
    const pictureMarks& marks_;
    // Asked by the indexes of cell_.lines, so it has to be built from the same cell.
    letterDifferences differences_;
    svgCanvas canvas_;
    // Top of the next thing to draw. Methods that draw a whole line move it down themselves; base,
    // marker and aminoAcid are given their place and leave it alone.
    int y_ = margin;
    // Set by base and differenceMark, and read by key.
    bool anyDifference_ = false;
};

// Just 1 takes the singular: "0 bases", "1 base", "2 bases".
std::string counted(std::size_t many, const char* one, const char* more) {
    return std::to_string(many) + " " + (many == 1 ? one : more);
}

// Sums up one run of strands in a sentence such as "four strands of 72 bases, in pairs; strand 3
// and strand 4 are new, made by pairing."
std::string strandsInWords(const std::vector<const lab::readableLine*>& strands) {
    static const std::array<const char*, 7> counts = {"no", "one", "two", "three", "four", "five", "six"};
    const std::size_t many = strands.size();
    // Words up to six and digits from seven on, so a longer run does not read past the array.
    std::string words = (many < counts.size() ? std::string(counts.at(many)) : std::to_string(many)) +
                        (many == 1 ? " strand" : " strands");
    // Starts at the maximum so that the first strand sets it. The caller passes at least one
    // strand, so the maximum itself does not reach the text.
    std::size_t shortest = std::numeric_limits<std::size_t>::max();
    std::size_t longest = 0;
    std::vector<std::string> made;
    for (const lab::readableLine* strand : strands) {
        std::size_t bases = 0;
        for (const std::string& gene : strand->genes) {
            bases += gene.size();
        }
        shortest = std::min(shortest, bases);
        longest = std::max(longest, bases);
        if (strand->madeByReplication) {
            made.push_back(strand->label.substr(0, strand->label.find(',')));
        }
    }
    // Strands of 72 and 73 bases give "of 72 to 73 bases".
    words += shortest == longest ? " of " + std::to_string(longest) + " bases"
                                 : " of " + std::to_string(shortest) + " to " + std::to_string(longest) + " bases";
    words += many >= 2 ? ", in pairs" : "";
    // A daughter's strands are named by the mother's strands they are.
    const std::string mothers = ", the mother's strand ";
    std::string received;
    for (const lab::readableLine* strand : strands) {
        const std::size_t named = strand->label.find(mothers);
        if (named != std::string::npos) {
            // From "strand 1, the mother's strand 3" this makes "; strand 1 is the mother's strand
            // 3, old there", or "new there" if the line is marked as made by replication.
            received += "; " + strand->label.substr(0, named) + " is the mother's strand " +
                        strand->label.substr(named + mothers.size()) +
                        (strand->madeByReplication ? ", new there" : ", old there");
        }
    }
    // Where the strands came from is told in preference to which are new. The other sentence names
    // two strands, so it needs exactly two.
    if (!received.empty()) {
        words += received;
    } else if (made.size() == 2) {
        words += "; " + made[0] + " and " + made[1] + " are new, made by pairing";
    }
    return words + ". ";
}

}  // namespace

// The drawing lives only for this call, so it is enough that it holds cell and marks by reference.
std::string cellPicture(const lab::readableCell& cell, const pictureMarks& marks) {
    return cellDrawing(cell, marks).drawn();
}

// Strands are saved up and told in one sentence for each run of them, while the other lines are
// told one by one as they come. The comparison, if there is one, closes the text.
std::string pictureInWords(const lab::readableCell& cell, const pictureMarks& marks) {
    std::string words = titleOf(cell, marks) + ". ";
    std::vector<const lab::readableLine*> strands;
    // Called before each line that is no strand and once after the loop; with nothing saved it
    // adds nothing.
    auto endStrands = [&] {
        if (!strands.empty()) {
            words += strandsInWords(strands);
            strands.clear();
        }
    };
    for (const lab::readableLine& line : cell.lines) {
        if (line.shows == showing::strand) {
            // Points into cell.lines, which does not change during the call.
            strands.push_back(&line);
            continue;
        }
        endStrands();
        switch (line.shows) {
        case showing::heading: words += line.label + ": "; break;
        case showing::empty: words += line.label + ": empty. "; break;
        // Molecules and proteins come here; strands have already gone on to the next line above.
        default: {
            std::string runs;
            for (const lab::moleculeRun& run : line.runs) {
                runs += (runs.empty() ? "" : ", then ") + std::to_string(run.times) + " " + run.molecule;
            }
            words += line.label + ": " + (runs.empty() ? "none" : runs) + ". ";
        }
        }
    }
    // Strands at the very end of the cell have no later line to bring them out.
    endStrands();
    // Counted in either case, but used only when there is a cell to compare with; without one the
    // text says nothing about differences.
    const letterDifferences::counts differ = letterDifferences(cell, marks.compared).counted();
    if (marks.compared != nullptr) {
        words += differ.bases + differ.rnaLetters + differ.aminoAcids == 0
                     ? "Nothing differs from the cell grown from the built-in strand."
                     : "Marked as differing from the cell grown from the built-in strand: " +
                           counted(differ.bases, "base", "bases") + ", " +
                           counted(differ.rnaLetters, "letter of RNA", "letters of RNA") + " and " +
                           counted(differ.aminoAcids, "amino acid", "amino acids") + ".";
    }
    // The sentences end in a blank for the next one to follow; here the last blank is taken off.
    while (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

}  // namespace picture
