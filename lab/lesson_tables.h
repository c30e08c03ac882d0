#pragma once

#include <cstddef>
#include <string>

namespace lab {

// What the lesson material prints of the programs, made by the programs' own code: the genetic
// code as Markdown tables (every codon from genes::translate, so a printed table cannot
// disagree with the programs) and a cell in the readable form.

// The 64 codons: a row for each first and third base, a column for each second base, each
// codon with the one-letter code of its amino acid ("stop" for a stop codon).
std::string codonTable();

// The twenty amino acids by their one-letter codes, with their names and their codons, and
// the stop codons, which code none ('-' in a protein).
std::string aminoAcidKey();

// The most characters a line of a cell may hold in the printed lesson: 8.5 pt monospace
// across an A4 page's 178 mm of text, less the block's padding.
constexpr std::size_t printedLineWidth = 96;

// Cell 1 of the list cells grown from the built-in strand, in the readable form, as a
// Markdown code block. A line longer than `lineWidth` is broken after its label, its molecules
// on the lines below it, indented further, so that a printed strand never wraps mid-gene.
std::string readableFirstListCell(std::size_t lineWidth);

// `text` with the lines between "<!-- codon table -->" and "<!-- /codon table -->" replaced
// by codonTable(), and likewise for "amino-acid key", "ready cards" (readyCardsTable, in
// card_markdown.h), "card slips" (cardSlips), "card 1" to "card 8" (worksheetCard) and "list
// cell 1" (at printedLineWidth); text without the markers is unchanged.
std::string withLessonTables(const std::string& text);

}  // namespace lab
