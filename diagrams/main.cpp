// Writes the Graphviz descriptions of the guide's pictures into the folder it is given:
//   draw_diagrams <folder>
// Graphviz's dot turns each into a picture: dot -Tsvg strand.dot > strand.svg
#include "diagrams/division_trees.h"
#include "diagrams/gene_diagrams.h"
#include "diagrams/picture_diagram.h"
#include "runtime/command_line.h"
#include "runtime/shown_text.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool write(const std::string& path, const std::string& text) {
    // Binary, so that the descriptions have the same bytes on every system.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: draw_diagrams <folder>";
    const runtime::commandLine read =
        runtime::readCommandLine(runtime::argumentsOf(argc, argv), {{}, true, std::string(" (") + usage + ")"});
    if (!read.error.empty() || read.operands.size() != 1) {
        std::cerr << "draw_diagrams: " << (read.error.empty() ? usage : read.error) << "\n";
        return 2;
    }
    const std::string& folder = read.operands.front();
    try {
        const bool written = write(folder + "/strand.dot", diagrams::strandDiagram()) &&
                             write(folder + "/gene.dot", diagrams::geneDiagram()) &&
                             write(folder + "/replication.dot", diagrams::replicationDiagram()) &&
                             write(folder + "/tree_picture.dot", diagrams::pictureDiagram()) &&
                             write(folder + "/division_list.dot", diagrams::listDivisionTree()) &&
                             write(folder + "/division_tree.dot", diagrams::treeDivisionTree());
        if (!written) {
            std::cerr << "draw_diagrams: cannot write into " << runtime::shownSafely(folder) << "\n";
            return 1;
        }
    } catch (const std::exception& failure) {
        std::cerr << "draw_diagrams: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
