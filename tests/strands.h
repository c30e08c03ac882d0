#pragma once

#include <cstddef>
#include <string>

// The two strands of the built-in double helix, written out as the tests expect them.
namespace testing_support {

const std::string reference = "CGTACGCTGCTTAAGCCTGTGTATTTTGATTACTTGGGTGTTTCTTCGTGTCATACCATGCGGACACTACTC";
const std::string partner = "GCATGCGACGAATTCGGACACATAAAACTAATGAACCCACAAAGAAGCACAGTATGGTACGCCTGTGATGAG";

// `item` followed by one blank, `times` times over.
std::string repeated(const std::string& item, int times);

// Counts the occurrences of one character.
std::size_t countOf(const std::string& text, char wanted);

// Counts the places where a piece of text starts, overlapping ones included.
std::size_t occurrencesOf(const std::string& text, const std::string& wanted);

}  // namespace testing_support
