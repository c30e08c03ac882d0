#pragma once

#include "treegen/component.h"

#include <string>
#include <vector>

namespace lab {

// The groups of a picture that hold molecules, in the order they print, each as its molecules.
using pictureGroups = std::vector<std::vector<std::string>>;
[[nodiscard]] pictureGroups groupsOf(const treegen::component* picture);

// A picture as JSON: a group as an array of its elements, a molecule as a string.
[[nodiscard]] std::string jsonOf(const treegen::component* picture);

}  // namespace lab
