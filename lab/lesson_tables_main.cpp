// Writes the genetic code, as the programs translate it, into the lesson material: in each
// Markdown file given, the blocks marked "codon table" and "amino-acid key" are made again.
//   write_lesson_tables docs/worksheet.md docs/guide.md ...
#include "lab/lesson_tables.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: write_lesson_tables <markdown file>...\n";
        return 2;
    }
    for (int at = 1; at < argc; ++at) {
        const std::string path = argv[at];
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            std::cerr << "write_lesson_tables: cannot read " << path << "\n";
            return 1;
        }
        const std::string written = lab::withLessonTables(text);
        if (written != text) {
            std::ofstream out(path, std::ios::binary);
            out << written;
            if (!out.flush()) {
                std::cerr << "write_lesson_tables: cannot write " << path << "\n";
                return 1;
            }
        }
    }
    return 0;
}
