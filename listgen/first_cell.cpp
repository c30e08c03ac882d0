/*
 * Builds the cell the division starts from: it hands over two strands and ten of each product, and
 * the constructor's ten passes bring each product to twenty.
 */
#include "listgen/first_cell.h"

#include "genes/reference_strand.h"

#include <string>
#include <vector>

namespace listgen {

cell firstCell() {
    constexpr std::size_t ten = 10;
    return cell({genes::referenceStrand, partnerStrand}, std::vector<std::string>(ten, "GCAUGCGAC"),
                std::vector<std::string>(ten, "GCAUGCGAC"), std::vector<std::string>(ten, "HIK"),
                std::vector<std::string>(ten, "LMN"), std::vector<std::string>(ten, "PQR"), std::vector<char>(ten, 'X'),
                std::vector<char>(ten, 'Y'), std::vector<char>(ten, 'Z'));
}

}  // namespace listgen
