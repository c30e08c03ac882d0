#include "diagrams/picture_diagram.h"

#include "diagrams/dot_text.h"
#include "treegen/cell.h"
#include "treegen/component.h"
#include "treegen/first_cell.h"

#include <cstddef>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace diagrams {
namespace {

// Walks a picture and writes each component once, the first time it is met, and one arrow
// for every place a group holds it.
class pictureWalk {
public:
    std::string nodes;
    std::string arrows;

    // The component's node name, writing its node on the first visit.
    std::string visit(const treegen::component* visited) {
        const auto known = names_.find(visited);
        if (known != names_.end()) {
            return known->second;
        }
        const std::string name = "c" + std::to_string(names_.size());
        names_.emplace(visited, name);
        if (const auto* group = dynamic_cast<const treegen::composite*>(visited)) {
            nodes += "    " + name + " [label=" + quoted(groupLabel(*group)) + "];\n";
            for (const treegen::component* element : group->components) {
                arrows += "    " + name + " -> " + visit(element) + ";\n";
            }
        } else if (const auto* molecule = dynamic_cast<const treegen::polymer*>(visited)) {
            nodes += "    " + name + " [shape=ellipse, label=" + quoted("polymer\n" + molecule->sequence) + "];\n";
        } else if (const auto* marker = dynamic_cast<const treegen::monomer*>(visited)) {
            nodes += "    " + name + " [shape=ellipse, label=" + quoted("monomer\n" + std::string(1, marker->symbol)) +
                     "];\n";
        }
        return name;
    }

private:
    std::string groupLabel(const treegen::composite& group) const {
        const char* role = names_.size() == 1 ? "composite: the picture" : "composite";
        const std::size_t count = group.components.size();
        return std::string(role) + "\n" + std::to_string(count) + (count == 1 ? " reference" : " references");
    }

    std::map<const treegen::component*, std::string> names_;
};

}  // namespace

std::string pictureDiagram() {
    // Being made, the first cell prints its pictures; nobody needs them here.
    std::ostringstream discarded;
    std::streambuf* const shown = std::cout.rdbuf(discarded.rdbuf());
    const treegen::cell first = treegen::firstCell();
    std::cout.rdbuf(shown);

    pictureWalk walk;
    walk.visit(first.daughterImage1);
    // Room between the groups and the leaves, for the ten arrows into each leaf.
    return graphStart("picture", "LR") + "    ranksep=2.2;\n" + walk.nodes + walk.arrows + "}\n";
}

}  // namespace diagrams
