/*
 * Draws a cell or a cell dividing into a string, parses that SVG with readSvg and questions the
 * resulting tree by class, element name and attribute. The parameterised tests also walk to the
 * same cell for its readable form and match the two line by line through the data-line attribute.
 * The remaining tests hold the picture to fixed expectations for chosen strands. The readers
 * return pointers into the parsed tree, so its root must stay alive while they are used. They also
 * rely on the order of the text elements inside a fold or a run, which ties them to how the
 * picture is written.
 */
#include "genes/reference_strand.h"
#include "lab/card.h"
#include "lab/cell_walk.h"
#include "lab/readable_form.h"
#include "picture/drawn_cell.h"
#include "strand_products.h"
#include "strands.h"
#include "svg_reading.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The picture of a cell, read back from the SVG's own letters, counts and titles, against the
// readable form of the same cell and against the products the rules give.
namespace {

using testing_support::readSvg;
using testing_support::svgElement;

// One cell to draw: the kind of cell, the strand's edits and the cell's number in its program.
struct pictureCase {
    const char* name;
    lab::generation shown;
    const char* edits;  // of the built-in strand; empty for the built-in strand itself
    int cell;
};

// Both kinds of cell are drawn with the built-in strand and with one edit of each kind. The
// insertion and the deletion matter for the length, as they give strands of 73 and 71 bases in
// place of 72.
const pictureCase pictureCases[] = {
    {"ListBuiltIn", lab::generation::list, "", 1},       {"ListSubstitution", lab::generation::list, "S19A", 1},
    {"ListInsertion", lab::generation::list, "I20A", 3}, {"ListDeletion", lab::generation::list, "D20", 2},
    {"TreeBuiltIn", lab::generation::tree, "", 1},       {"TreeSubstitution", lab::generation::tree, "S19A", 2},
    {"TreeInsertion", lab::generation::tree, "I20A", 3}, {"TreeDeletion", lab::generation::tree, "D20", 1},
};

// The edits must be ones that parseEdits and editedStrand accept, because the errors they report
// are not looked at here.
std::string strandOf(const pictureCase& drawn) {
    if (std::string(drawn.edits).empty()) {
        return genes::referenceStrand;
    }
    return lab::editedStrand(lab::parseEdits(drawn.edits).edits).bases;
}

// Returns the SVG as text, so the tests see just what a reader of the picture would be given.
std::string pictureOf(const pictureCase& drawn, const std::vector<int>& highlighted = {}) {
    std::ostringstream out;
    picture::writeCellPicture(out, drawn.shown, strandOf(drawn), drawn.cell, highlighted);
    return out.str();
}

// Gets the readable form by walking the program up to the cell instead of taking anything from the
// picture, so the two can be compared. The callback picks the wanted number and keeps the form
// made from it, not the cell. If that number does not come up, the result is a default form
// without content.
lab::readableCell readableOf(const pictureCase& drawn) {
    lab::readableCell found;
    if (drawn.shown == lab::generation::list) {
        lab::walkListCells(strandOf(drawn), drawn.cell, [&](int number, const listgen::cell& cell) {
            if (number == drawn.cell) {
                found = lab::readableFormOf(number, cell);
            }
        });
    } else {
        // The tree walk hands over a view that carries its own number, so this callback takes one
        // argument where the list's takes two.
        lab::walkTreeCells(strandOf(drawn), drawn.cell, [&](const lab::treeCellView& cell) {
            if (cell.number == drawn.cell) {
                found = lab::readableFormOf(cell);
            }
        });
    }
    return found;
}

// The elements that draw readable line `line`, in document order (a strand is drawn in folds).
std::vector<const svgElement*> drawingLine(const svgElement& root, std::size_t line) {
    // Elements of the class read-from are left out even where they carry the same line number;
    // otherwise they would be counted as part of the line's own drawing.
    std::vector<const svgElement*> found;
    root.collect(
        [&](const svgElement& element) {
            return element.attribute("data-line") == std::to_string(line) && !element.hasClass("read-from");
        },
        found);
    return found;
}

// A strand line's genes as the picture's letters spell them, gene by gene.
std::vector<std::string> genesDrawn(const std::vector<const svgElement*>& folds) {
    // One entry for each gene element, in the order of the folds. A gene split between two folds
    // would come out as two entries and fail the comparison with the readable line.
    std::vector<std::string> genes;
    for (const svgElement* fold : folds) {
        for (const svgElement* gene : fold->withClass("gene")) {
            genes.push_back(gene->allText());
        }
    }
    return genes;
}

// A molecules' or proteins' line as drawn: each run's molecule and how many.
std::vector<lab::moleculeRun> runsDrawn(const svgElement& row) {
    // Relies on the layout of a run: its last text is the count, written as "x 20", and the texts
    // before it spell the molecule, unless the run is drawn as amino acids.
    std::vector<lab::moleculeRun> runs;
    for (const svgElement* run : row.withClass("run")) {
        const std::vector<const svgElement*> aminoAcids = run->withClass("amino-acid");
        const std::vector<const svgElement*> texts = run->named("text");
        std::string molecule;
        if (!aminoAcids.empty()) {
            // A stop holds no letter: its code is the group's.
            for (const svgElement* aminoAcid : aminoAcids) {
                molecule += aminoAcid->attribute("data-code");
            }
        } else {
            // Stops one short of the end, because the last text is the count and not part of the
            // molecule.
            for (std::size_t at = 0; at + 1 < texts.size(); ++at) {
                molecule += texts[at]->text;
            }
        }
        const std::string count = texts.back()->text;
        // rfind with position 0 can match only at the start, so this checks the prefix. It is an
        // EXPECT because the ASSERT macros return without a value and do not compile in a function
        // that returns one.
        EXPECT_EQ(count.rfind("x ", 0), 0U) << count;
        // Drops the two characters "x " and reads the rest as a number: "x 20" gives 20.
        runs.push_back({molecule, static_cast<std::size_t>(std::stoul(count.substr(2)))});
    }
    return runs;
}

class CellPicture : public testing::TestWithParam<pictureCase> {};

// The index of a readable line is also its data-line value in the picture, so each line can be
// looked up by number and compared according to what it shows.
TEST_P(CellPicture, DrawsEveryLineOfTheReadableFormWithItsLettersAndCounts) {
    const lab::readableCell cell = readableOf(GetParam());
    const auto root = readSvg(pictureOf(GetParam()));
    ASSERT_EQ(root->name, "svg");
    EXPECT_EQ(root->named("title").front()->text, "Cell " + std::to_string(GetParam().cell));
    for (std::size_t line = 0; line < cell.lines.size(); ++line) {
        const lab::readableLine& shown = cell.lines[line];
        const std::vector<const svgElement*> drawn = drawingLine(*root, line);
        // Adds the line's label to any failure inside this turn of the loop, since the checks
        // themselves do not say which line they are about.
        SCOPED_TRACE(shown.label);
        switch (shown.shows) {
        case lab::readableLine::showing::strand:
            EXPECT_EQ(genesDrawn(drawn), shown.genes);
            for (const svgElement* fold : drawn) {
                // Told old from new in words, not by the dashes alone.
                EXPECT_EQ(fold->named("text")[1]->text, shown.madeByReplication ? "new" : "old");
            }
            break;
        case lab::readableLine::showing::molecules:
        case lab::readableLine::showing::proteins: {
            // Unlike a strand, such a line is drawn as a single row. The assertion also protects
            // the call of front() below.
            ASSERT_EQ(drawn.size(), 1U);
            const std::vector<lab::moleculeRun> runs = runsDrawn(*drawn.front());
            // The counts must agree before the loop uses one index for both lists.
            ASSERT_EQ(runs.size(), shown.runs.size());
            for (std::size_t run = 0; run < runs.size(); ++run) {
                EXPECT_EQ(runs[run].molecule, shown.runs[run].molecule);
                EXPECT_EQ(runs[run].times, shown.runs[run].times);
            }
            break;
        }
        // A line that shows neither a strand nor molecules nor proteins must have no drawing under
        // its number.
        default: EXPECT_TRUE(drawn.empty());
        }
    }
}

// Checks in both directions: an amino acid that is drawn must be in the cell's key and carry its
// name in the title, and a name in the cell's key must appear in the key of the picture.
TEST_P(CellPicture, NamesEachAminoAcidItDrawsAndKeysEveryOneTheCellHolds) {
    const lab::readableCell cell = readableOf(GetParam());
    const auto root = readSvg(pictureOf(GetParam()));
    for (const svgElement* aminoAcid : root->withClass("amino-acid")) {
        const char code = aminoAcid->attribute("data-code").at(0);
        const std::string title = aminoAcid->named("title").at(0)->text;
        bool keyed = false;
        for (const lab::aminoAcidNamed& named : cell.key) {
            if (named.code == code) {
                keyed = true;
                // The title has to begin with the code, a blank, the full name and a comma; what
                // follows the comma is left open.
                EXPECT_EQ(title.rfind(std::string(1, code) + " " + named.name + ", ", 0), 0U) << title;
            }
        }
        EXPECT_TRUE(keyed) << code;
    }
    const std::string key = root->withClass("key").at(0)->allText();
    for (const lab::aminoAcidNamed& named : cell.key) {
        EXPECT_NE(key.find(named.name), std::string::npos) << named.name;
    }
}

// The first argument is left empty on purpose: GoogleTest then uses the suite's name without a
// prefix.
INSTANTIATE_TEST_SUITE_P(, CellPicture, testing::ValuesIn(pictureCases),
                         [](const auto& shown) { return std::string(shown.param.name); });

// The first list cell holds four strands, its first strand's products twenty times over.
TEST(CellPictureOfTheRules, ProteinsAreThoseTheGeneticCodeGivesTheChangedStrand) {
    const pictureCase drawn = {"", lab::generation::list, "S19A", 1};
    // The expected proteins are worked out from the changed strand by productsOf, not taken from
    // the readable form, so an error shared by the form and the picture would still show.
    const testing_support::strandProducts products = testing_support::productsOf(strandOf(drawn));
    const auto root = readSvg(pictureOf(drawn));
    std::vector<std::string> proteins;
    for (const svgElement* row : root->withClass("proteins")) {
        for (const lab::moleculeRun& run : runsDrawn(*row)) {
            proteins.push_back(run.molecule + " x " + std::to_string(run.times));
        }
    }
    // The whole list is compared, so the order of the genes counts and an extra or missing run
    // fails.
    EXPECT_EQ(proteins, (std::vector<std::string>{products.protein2 + " x 20", products.protein3 + " x 20",
                                                  products.protein4 + " x 20"}));
}

// A stop is drawn as a bar that ends its chain: no letter, no link across it.
TEST(CellPictureOfTheRules, AStopIsABarWhereTheChainEnds) {
    // Deleting base 10 gives gene 2 the RNA ACAUAAAAC: T, a stop, N.
    const pictureCase drawn = {"", lab::generation::list, "D10", 1};
    // With base 10 gone, gene 2 holds the original bases 20 to 28. Its RNA falls into ACA, UAA and
    // AAC: T, a stop, and N. The assertion confirms this premise before the drawing is looked at;
    // the dash is the stop's code, as in data-code.
    ASSERT_EQ(testing_support::productsOf(strandOf(drawn)).protein2, "T-N");
    const auto root = readSvg(pictureOf(drawn));
    const svgElement* row = root->withClass("proteins").at(0);
    const std::vector<const svgElement*> aminoAcids = row->withClass("amino-acid");
    ASSERT_EQ(aminoAcids.size(), 3U);
    const svgElement& stop = *aminoAcids[1];
    EXPECT_EQ(stop.attribute("data-code"), "-");
    EXPECT_TRUE(stop.named("text").empty());
    EXPECT_EQ(stop.named("rect").size(), 1U);
    EXPECT_EQ(stop.named("title").at(0)->text.rfind("- ", 0), 0U);
    // The neighbours of the stop must be ordinary amino acids with one letter each, which shows
    // that the missing letter belongs to the stop alone.
    for (const svgElement* aminoAcid : {aminoAcids[0], aminoAcids[2]}) {
        ASSERT_EQ(aminoAcid->named("text").size(), 1U);
        EXPECT_EQ(aminoAcid->named("text")[0]->text, aminoAcid->attribute("data-code"));
    }
    // The chain's links: none reaches the stop, so T stands alone and N alone.
    const std::vector<const svgElement*> links = row->named("path");
    for (const svgElement* link : links) {
        // In SVG path data H draws a horizontal line. Finding none in this row means that no path
        // runs from one amino acid to the next.
        EXPECT_EQ(link->attribute("d").find(" H"), std::string::npos) << link->attribute("d");
    }
}

// What differs from the built-in strand's cell is marked, and only that: base 19 in each of
// the four strands and in the RNA read from gene 2, and its first amino acid.
TEST(CellPictureOfTheRules, MarksWhatDiffersFromTheBuiltInStrandsCell) {
    const auto root = readSvg(pictureOf({"", lab::generation::list, "S19A", 1}));
    std::size_t strandMarks = 0;
    for (const svgElement* strand : root->withClass("strand")) {
        for (const svgElement* gene : strand->withClass("gene")) {
            const std::vector<const svgElement*> bases = gene->named("rect");
            for (std::size_t at = 0; at < bases.size(); ++at) {
                if (bases[at]->hasClass("differs")) {
                    // Base 19: the first of gene 2.
                    EXPECT_EQ(gene->attribute("data-gene") + " " + std::to_string(at), "2 0");
                    ++strandMarks;
                }
            }
        }
    }
    // One mark in each of the cell's four strands; the check inside the loop has already fixed
    // where they stand.
    EXPECT_EQ(strandMarks, 4U);
    const std::vector<const svgElement*> readFrom = root->withClass("read-from");
    // The changed base alters one letter of the RNA in the first of these elements, and the next
    // one must stay unmarked.
    EXPECT_EQ(readFrom.at(0)->withClass("differs").size(), 1U);
    EXPECT_TRUE(readFrom.at(1)->withClass("differs").empty());
    std::vector<std::string> aminoAcids;
    for (const svgElement* aminoAcid : root->withClass("amino-acid")) {
        if (!aminoAcid->withClass("differs").empty()) {
            aminoAcids.push_back(aminoAcid->attribute("data-code"));
        }
    }
    // The RNA of gene 2 begins with CAC, which is H; the changed base makes it UAC, which is Y.
    // Twenty copies are drawn as one run with a count, so the marked amino acid appears once and
    // not twenty times.
    EXPECT_EQ(aminoAcids, std::vector<std::string>{"Y"});
    const std::string described = root->named("desc").at(0)->text;
    // The description must give the same totals as the marks counted above: four bases, one letter
    // of RNA and one amino acid.
    EXPECT_NE(described.find("4 bases, 1 letter of RNA and 1 amino acid."), std::string::npos) << described;

    // The opposite case: with the built-in strand itself there is nothing to differ from, so a
    // single mark would be wrong.
    const auto plain = readSvg(pictureOf({"", lab::generation::list, "", 1}));
    EXPECT_TRUE(plain->withClass("differs").empty());
}

// Looks for separate pieces of the description, so the text between them may change. The full
// stops inside the pieces matter: "20 X." fails if more molecules follow in that sentence.
TEST(CellPictureOfTheRules, TheDescriptionSaysWhatThePictureShows) {
    const auto root = readSvg(pictureOf({"", lab::generation::list, "", 1}));
    const std::string described = root->named("desc").at(0)->text;
    for (const char* said : {"Cell 1.", "four strands of 72 bases", "strand 2 and strand 3 are new",
                             "RNA list 1, transcripts of gene 0: 20 GCAUGCGAC.", "proteins of gene 2: 20 HIK.",
                             "markers of gene 5: 20 X."}) {
        EXPECT_NE(described.find(said), std::string::npos) << said << " in " << described;
    }
}

TEST(CellPictureOfTheRules, NamesTheGenesACardMarks) {
    const auto root = readSvg(pictureOf({"", lab::generation::list, "S19A", 1}, {2}));
    std::vector<const svgElement*> geneNames;
    // The names are found by how their text begins, not by a class, so a change of the word "gene
    // " in the picture has to be followed here.
    root->collect(
        [](const svgElement& element) { return element.name == "text" && element.text.rfind("gene ", 0) == 0; },
        geneNames);
    // Without a name found, the loop below would pass without checking anything.
    ASSERT_FALSE(geneNames.empty());
    for (const svgElement* name : geneNames) {
        // The card marks gene 2, and its name must match in full. Other names must not contain the
        // addition, and for them the font weight is expected to read as an empty string.
        const bool marked = name->text == "gene 2 (the card's)";
        EXPECT_TRUE(marked || name->text.find("(the card's)") == std::string::npos) << name->text;
        EXPECT_EQ(name->attribute("font-weight"), marked ? "bold" : "") << name->text;
    }
}

// A cell dividing: what each daughter receives, read back from the picture.
struct receivedStrand {
    std::string bases;
    std::string age;  // in the mother: "old" or "new"
    // Lets EXPECT_EQ compare whole lists of strands; the output operator below makes a failure
    // readable.
    bool operator==(const receivedStrand& other) const { return bases == other.bases && age == other.age; }
};

std::ostream& operator<<(std::ostream& out, const receivedStrand& shown) {
    return out << shown.bases << " (" << shown.age << ")";
}

// Looks up line numbers 0 to 63 and skips those without a strand, so a picture with more lines
// would need a higher limit. The numbers must run on through both daughters: two strands under one
// number would be joined into a single long one.
std::vector<receivedStrand> strandsDrawn(const svgElement& root) {
    std::vector<receivedStrand> strands;
    for (std::size_t line = 0; line < 64; ++line) {
        const std::vector<const svgElement*> folds = drawingLine(root, line);
        if (folds.empty() || !folds.front()->hasClass("strand")) {
            continue;
        }
        std::string bases;
        for (const std::string& gene : genesDrawn(folds)) {
            bases += gene;
        }
        // The age is taken from the first fold's second text, the same place the test of the whole
        // cell reads it from.
        strands.push_back({bases, folds.front()->named("text")[1]->text});
    }
    return strands;
}

std::vector<std::string> countedRunsDrawn(const svgElement& root) {
    std::vector<std::string> runs;
    std::vector<const svgElement*> rows;
    // One search for both classes keeps the rows in document order. Two searches, one after the
    // other, would put the proteins of both daughters behind all the molecules.
    root.collect(
        [](const svgElement& element) { return element.hasClass("molecules") || element.hasClass("proteins"); }, rows);
    for (const svgElement* row : rows) {
        for (const lab::moleculeRun& run : runsDrawn(*row)) {
            runs.push_back(run.molecule + " x " + std::to_string(run.times));
        }
    }
    return runs;
}

// Draws the division of a cell that has the built-in strand. The caller owns the returned tree and
// must keep it while using elements found in it.
std::unique_ptr<svgElement> divisionOf(lab::generation shown, int number) {
    std::ostringstream out;
    picture::writeDivisionPicture(out, shown, genes::referenceStrand, number);
    return readSvg(out.str());
}

// Replication put two new strands between the old ones; each daughter takes one old and one
// new: the first the mother's strands 1 and 2, the second its strands 3 and 4.
const std::vector<receivedStrand> receivedByDaughters = {{testing_support::reference, "old"},
                                                         {testing_support::partner, "new"},
                                                         {testing_support::reference, "new"},
                                                         {testing_support::partner, "old"}};

TEST(DivisionPicture, AListCellsDaughtersEachReceiveHalfOfEveryListAndOneOldStrandAndOneNew) {
    const auto root = divisionOf(lab::generation::list, 1);
    EXPECT_EQ(root->named("title").at(0)->text, "Cell 1 divides");
    // Four strands in this order: the first two belong to the first daughter, the last two to the
    // second.
    EXPECT_EQ(strandsDrawn(*root), receivedByDaughters);
    // The first cell holds twenty of each; its second RNA list ten of gene 0's and ten of gene 1's.
    const std::vector<std::string> halves = {
        "GCAUGCGAC x 10", "GCAUGCGAC x 10", "HIK x 10", "LMN x 10", "PQR x 10", "X x 10", "Y x 10", "Z x 10",
        "GCAUGCGAC x 10", "GAAUUCGGA x 10", "HIK x 10", "LMN x 10", "PQR x 10", "X x 10", "Y x 10", "Z x 10"};
    // Eight runs for each daughter. The mother's second RNA list has ten of gene 0 before ten of
    // gene 1, so its front half is GCAUGCGAC alone and its back half GAAUUCGGA alone. That is why
    // the second run differs between the daughters while the others are alike.
    EXPECT_EQ(countedRunsDrawn(*root), halves);
    const std::string text = root->allText();
    EXPECT_NE(text.find("cell 2, the first daughter, receives the front half of every list"), std::string::npos);
    EXPECT_NE(text.find("cell 3, the second daughter, receives the back half of every list"), std::string::npos);
}

// In contrast to the list cell, both daughters show the same eight runs of ten, so the expected
// list is one daughter's content written twice.
TEST(DivisionPicture, ATreeCellsDaughtersEachReceiveTwoStrandsAndThePictureMadeForIt) {
    const auto root = divisionOf(lab::generation::tree, 1);
    EXPECT_EQ(root->named("title").at(0)->text, "Cell 1 divides");
    EXPECT_EQ(strandsDrawn(*root), receivedByDaughters);
    std::vector<std::string> pictures;
    for (const char* molecule : {"GCAUGCGAC", "GAAUUCGGA", "HIK", "LMN", "PQR", "X", "Y", "Z"}) {
        pictures.push_back(std::string(molecule) + " x 10");
    }
    // Copied before the second half is added, because inserting a vector's own range into itself
    // is not allowed.
    std::vector<std::string> both = pictures;
    both.insert(both.end(), pictures.begin(), pictures.end());
    EXPECT_EQ(countedRunsDrawn(*root), both);
    const std::string described = root->named("desc").at(0)->text;
    // Strand 2 was made by replication in the mother, so the description must call it new there,
    // in agreement with the ages read from the drawing.
    EXPECT_NE(described.find("strand 2 is the mother's strand 2, new there"), std::string::npos) << described;
}

}  // namespace
