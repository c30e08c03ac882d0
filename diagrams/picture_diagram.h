#pragma once

#include "treegen/component.h"

#include <string>

// A tree cell's picture as the Composite it is, drawn by walking a real cell's components.
namespace diagrams {

// The picture the first cell prepares for its first daughter: groups, leaves, and every
// reference from a group to a leaf as an arrow, so a leaf held ten times is drawn once, with
// ten arrows to it.
std::string pictureDiagram();

// Any picture, drawn the same way as a graph named `name`.
std::string pictureDiagram(const treegen::component& root, const std::string& name);

}  // namespace diagrams
