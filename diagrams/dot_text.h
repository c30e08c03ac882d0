#pragma once

#include <string>

// Small pieces of Graphviz's dot language, shared by the diagrams.
namespace diagrams {

// A double-quoted dot string holding `text`; a line break in `text` becomes a centred one.
std::string quoted(const std::string& text);

// The opening of a directed graph named `name`, with the look every diagram shares.
std::string graphStart(const std::string& name, const std::string& direction);

}  // namespace diagrams
