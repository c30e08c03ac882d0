#include "diagrams/picture_diagram.h"

#include "diagrams/dot_text.h"
#include "runtime/standard_output.h"
#include "treegen/cell.h"
#include "treegen/component.h"
#include "treegen/first_cell.h"

#include <cstddef>
#include <deque>
#include <map>
#include <sstream>
#include <string>

namespace diagrams {
namespace {

// Walks a picture group by group and writes each component once, when it is first met, and
// one arrow for every place a group holds it.
class pictureWalk {
public:
    explicit pictureWalk(const treegen::component* root) {
        nameOf(root);
        while (!waiting_.empty()) {
            const treegen::composite* group = waiting_.front();
            waiting_.pop_front();
            const std::string from = names_.at(group);
            for (const treegen::component* element : group->components) {
                arrows_ << "    " << from << " -> " << nameOf(element) << ";\n";
            }
        }
    }

    [[nodiscard]] std::string nodesAndArrows() const { return nodes_.str() + arrows_.str(); }

private:
    // The component's node name; on the first visit its node is written, and a group is
    // queued for its own elements.
    std::string nameOf(const treegen::component* visited) {
        const auto known = names_.find(visited);
        if (known != names_.end()) {
            return known->second;
        }
        std::string name = "c" + std::to_string(names_.size());
        names_.emplace(visited, name);
        nodes_ << "    " << name;
        if (const auto* group = dynamic_cast<const treegen::composite*>(visited)) {
            const std::size_t count = group->components.size();
            const char* role = names_.size() == 1 ? "composite: the picture" : "composite";
            nodes_ << " [label="
                   << quoted(std::string(role) + "\n" + std::to_string(count) +
                             (count == 1 ? " reference" : " references"))
                   << "];\n";
            waiting_.push_back(group);
        } else if (const auto* molecule = dynamic_cast<const treegen::polymer*>(visited)) {
            nodes_ << " [shape=ellipse, label=" << quoted("polymer\n" + molecule->sequence) << "];\n";
        } else if (const auto* marker = dynamic_cast<const treegen::monomer*>(visited)) {
            nodes_ << " [shape=ellipse, label=" << quoted("monomer\n" + std::string(1, marker->symbol)) << "];\n";
        }
        return name;
    }

    std::map<const treegen::component*, std::string> names_;
    std::deque<const treegen::composite*> waiting_;
    std::ostringstream nodes_;
    std::ostringstream arrows_;
};

}  // namespace

std::string pictureDiagram() {
    // Being made, the first cell prints its pictures; nobody needs them here.
    const treegen::cell first = [] {
        const runtime::standardOutputCaught setAside;  // only the objects are wanted
        return treegen::firstCell();
    }();
    return pictureDiagram(*first.daughterImage1, "picture");
}

std::string pictureDiagram(const treegen::component& root, const std::string& name) {
    // Room between the groups and the leaves for the ten arrows into each leaf, and groups
    // close together, so that the arrows run side by side and the picture fits a landscape A4
    // page at full size.
    return graphStart(name, "LR") + "    ranksep=1.0;\n    nodesep=0.1;\n" + pictureWalk(&root).nodesAndArrows() +
           "}\n";
}

}  // namespace diagrams
