#pragma once

#include <string>
#include <vector>

namespace listgen {

// A cell that keeps its molecules in nine lists. Constructing it makes it live once: seven
// genes of its first strand act ten times over, then its double helix replicates.
// Afterwards it is a plain value, copied and assigned list by list.
class cell {
public:
    cell(std::vector<std::string> dna, std::vector<std::string> rnaA, std::vector<std::string> rnaB,
         std::vector<std::string> proteinA, std::vector<std::string> proteinB, std::vector<std::string> proteinC,
         std::vector<char> moleculeX, std::vector<char> moleculeY, std::vector<char> moleculeZ);

    std::vector<std::string> dna;       // strands; the first two form one double helix
    std::vector<std::string> rnaA;      // transcripts of gene 0
    std::vector<std::string> rnaB;      // transcripts of gene 1
    std::vector<std::string> proteinA;  // proteins of gene 2
    std::vector<std::string> proteinB;  // proteins of gene 3
    std::vector<std::string> proteinC;  // proteins of gene 4
    std::vector<char> moleculeX;        // markers of gene 5
    std::vector<char> moleculeY;        // first markers of gene 6
    std::vector<char> moleculeZ;        // second markers of gene 6

private:
    void express();
};

}  // namespace listgen
