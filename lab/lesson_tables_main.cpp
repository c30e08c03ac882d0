// Writes what the lesson material prints of the programs into it: in each Markdown file given,
// the marked blocks (the genetic code as the programs translate it, the readable cell, the
// lesson's cards, their slips) are made again (see lesson_tables.h).
//   write_lesson_tables docs/worksheet.md docs/guide.md docs/teachers.md docs/card_slips.md
#include "lab/lesson_tables.h"
#include "runtime/command_line.h"
#include "runtime/shown_text.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The whole of a file, or nothing where it is no file or cannot be read. (A folder opens as a
// stream on some systems and then reads as empty, or fails only when read.)
std::optional<std::string> readWhole(const std::string& path) {
    std::error_code unknown;
    if (!std::filesystem::is_regular_file(path, unknown)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 4096> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: write_lesson_tables <markdown file>...";
    const runtime::commandLine read =
        runtime::readCommandLine(runtime::argumentsOf(argc, argv), {{}, true, std::string(" (") + usage + ")"});
    if (!read.error.empty() || read.operands.empty()) {
        std::cerr << "write_lesson_tables: " << (read.error.empty() ? usage : read.error) << "\n";
        return 2;
    }
    for (const std::string& path : read.operands) {
        const std::optional<std::string> text = readWhole(path);
        if (!text) {
            std::cerr << "write_lesson_tables: cannot read " << runtime::shownSafely(path) << "\n";
            return 1;
        }
        const std::string written = lab::withLessonTables(*text);
        if (written != *text) {
            std::ofstream out(path, std::ios::binary);
            out << written;
            if (!out.flush()) {
                std::cerr << "write_lesson_tables: cannot write " << runtime::shownSafely(path) << "\n";
                return 1;
            }
        }
    }
    return 0;
}
