/*
 * Expresses a strand's genes by cutting each window, building a temporary gene from it and keeping
 * its product; the marker molecules come from constant letters, so they are the same for every
 * strand.
 */
#include "genes/products.h"

#include "genes/gena.h"
#include "genes/genb.h"
#include "genes/genca.h"
#include "genes/gencb.h"
#include "genes/window.h"

namespace genes {
namespace {

char markerX(const std::string& strand) {
    const markerLetters& letters = lettersOfMarkerGeneX;
    return genca(geneWindow(strand, markerGeneX), letters.first, letters.second, letters.third).product;
}

}  // namespace

products::products(const std::string& strand)
    : rnaA(gena(geneWindow(strand, rnaGeneA)).rna),
      rnaB(gena(geneWindow(strand, rnaGeneB)).rna),
      proteinA(genb(geneWindow(strand, proteinGeneA)).protein),
      proteinB(genb(geneWindow(strand, proteinGeneB)).protein),
      proteinC(genb(geneWindow(strand, proteinGeneC)).protein),
      moleculeX(markerX(strand)) {
    // One gencb yields both markers, so it is built once here in the body, where 'Y' and 'Z'
    // replace the '-' defaults.
    const markerLetters& letters = lettersOfMarkerGeneYZ;
    const gencb markers(geneWindow(strand, markerGeneYZ), letters.first, letters.second, letters.third);
    moleculeY = markers.product1;
    moleculeZ = markers.product2;
}

}  // namespace genes
