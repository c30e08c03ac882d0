#pragma once

#include "treegen/component.h"

#include <string>
#include <vector>

namespace lab {

// The groups of a picture that hold molecules, in the order they print, each as its molecules.
using pictureGroups = std::vector<std::vector<std::string>>;
[[nodiscard]] pictureGroups groupsOf(const treegen::component* picture);

// Text in JSON's quotes. The cells hold letters and '-' only; the rest is escaped all the same.
[[nodiscard]] std::string jsonString(const std::string& text);

// A picture as JSON: a group as an array of its elements, a molecule as a string.
[[nodiscard]] std::string jsonOf(const treegen::component* picture);

}  // namespace lab
