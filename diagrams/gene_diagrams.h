#pragma once

#include <string>

// Diagrams of the genes at work, each worked out by the gene classes themselves from the
// built-in strand.
namespace diagrams {

// The strand with its eight genes, and what each gene makes.
std::string strandDiagram();

// One gene through transcription and translation: its bases, its RNA, its codons, its protein.
std::string geneDiagram();

// Replication: a double helix becomes two, first strand, partner, first strand, partner.
std::string replicationDiagram();

}  // namespace diagrams
