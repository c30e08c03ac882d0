#include "treegen/first_cell.h"

#include "genes/helix.h"
#include "genes/reference_strand.h"
#include "treegen/compositor.h"

#include <string>
#include <utility>
#include <vector>

namespace treegen {

cell firstCell() {
    // Only the first strand is built in; its partner is made by pairing.
    std::vector<std::string> strands{genes::referenceStrand};
    strands.push_back(genes::partnerStrand(strands[0]));

    compositor maker;
    composite* picture = maker.composeComposite1(strands[0]);
    return cell(std::move(strands), picture);
}

}  // namespace treegen
