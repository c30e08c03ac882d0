#pragma once

#include <cstddef>
#include <string>

namespace genes {

// Which gene window makes which product. Every program, the lab and the diagrams read the
// cell's genes through this one table.
constexpr std::size_t rnaGeneA = 0;      // gena: the transcripts of list rnaA
constexpr std::size_t rnaGeneB = 1;      // gena: rnaB
constexpr std::size_t proteinGeneA = 2;  // genb: proteinA
constexpr std::size_t proteinGeneB = 3;  // genb: proteinB
constexpr std::size_t proteinGeneC = 4;  // genb: proteinC
constexpr std::size_t markerGeneX = 5;   // genca: moleculeX
constexpr std::size_t markerGeneYZ = 6;  // gencb: moleculeY and moleculeZ

// The three characters each marker gene is given; genca keeps the third, gencb the second
// and the third.
struct markerLetters {
    char first;
    char second;
    char third;
};
constexpr markerLetters lettersOfMarkerGeneX{'U', 'V', 'X'};
constexpr markerLetters lettersOfMarkerGeneYZ{'W', 'Y', 'Z'};

// One product of each of the seven expressed genes of a strand. Its constructor makes each
// gene on the spot from its window of the strand, reads the product and lets the gene go.
class products {
public:
    explicit products(const std::string& strand);

    std::string rnaA;
    std::string rnaB;
    std::string proteinA;
    std::string proteinB;
    std::string proteinC;
    char moleculeX;
    char moleculeY = '-';
    char moleculeZ = '-';
};

}  // namespace genes
