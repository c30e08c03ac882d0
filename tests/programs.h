#pragma once

#include "expected_listcell.h"
#include "expected_treecell.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// The four programs as the process tests run them, each with the text of its first cells
// as the rules give it. The paths come from the build.
namespace testing_support {

struct program {
    const char* name;
    const char* path;
    std::string (*cells)(std::size_t count);  // cells 1 to count, as this generation prints them
    std::vector<std::string> arguments = {};  // what it is started with
};

inline std::ostream& operator<<(std::ostream& out, const program& shown) {
    return out << shown.name;
}

inline std::string programName(const ::testing::TestParamInfo<program>& info) {
    return info.param.name;
}

inline const program listCapped{"listcell_capped", LISTCELL_CAPPED, listCellBlocks};
inline const program listEndless{"listcell_endless", LISTCELL_ENDLESS, listCellBlocks};
inline const program treeCapped{"treecell_capped", TREECELL_CAPPED, treeCellTexts};
inline const program treeEndless{"treecell_endless", TREECELL_ENDLESS, treeCellTexts};
// The lab asked for more cells than memory holds runs as an endless program does.
inline const program labEndless{"cellsim_lab", CELLSIM_LAB, listCellBlocks, {"--cells", "2147483647"}};

inline const std::string prompt = "Press any key . . .";

// Text as the programs' standard output delivers it: on Windows in text mode, every line
// feed as CR LF.
inline std::string asWritten(const std::string& text) {
#ifdef _WIN32
    std::string written;
    written.reserve(text.size() + text.size() / 8);
    for (const char character : text) {
        if (character == '\n') {
            written += '\r';
        }
        written += character;
    }
    return written;
#else
    return text;
#endif
}

}  // namespace testing_support
