#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Every lab command the lesson material prints, run as printed: a learner who types one gets
// cells, not a refusal.
namespace {

// The texts a Markdown file shows as code: each line of a fenced block, and each code span
// (a span broken over two lines joined by a blank, as Markdown joins it).
std::vector<std::string> codeTexts(const std::string& markdown) {
    std::vector<std::string> texts;
    std::istringstream lines(markdown);
    std::string prose;
    bool inBlock = false;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent != std::string::npos && line.compare(indent, 3, "```") == 0) {
            inBlock = !inBlock;
            prose += "\n\n";
        } else if (inBlock) {
            texts.push_back(line);
        } else {
            prose += line + "\n";
        }
    }
    for (std::size_t from = prose.find('`'); from != std::string::npos;) {
        const std::size_t to = prose.find('`', from + 1);
        if (to == std::string::npos) {
            break;
        }
        std::string span = prose.substr(from + 1, to - from - 1);
        for (char& character : span) {
            character = character == '\n' ? ' ' : character;
        }
        texts.push_back(span);
        from = prose.find('`', to + 1);
    }
    return texts;
}

// A command as a shell reads it, from just after the program's name: its arguments, up to a
// redirection, a pipe (in a table written \|) or the quote the command was started inside
// (cmd /c "cellsim_lab ... > cells.txt").
std::vector<std::string> argumentsAfter(const std::string& text, std::size_t from, bool quoted) {
    std::vector<std::string> arguments;
    std::string argument;
    bool inArgument = false;
    for (std::size_t at = from; at < text.size(); ++at) {
        const char character = text[at];
        if (character == '"' && !quoted) {
            const std::size_t end = text.find('"', at + 1);
            argument += text.substr(at + 1, end - at - 1);
            inArgument = true;
            at = end == std::string::npos ? text.size() : end;
        } else if (character == ' ' || character == '\t') {
            if (inArgument) {
                arguments.push_back(argument);
            }
            argument.clear();
            inArgument = false;
        } else if (std::string(">|<;&\\\"").find(character) != std::string::npos) {
            break;
        } else {
            argument += character;
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(argument);
    }
    return arguments;
}

struct printedCommand {
    std::string text;  // as printed, from the program's name on
    std::vector<std::string> arguments;
};

// Every command of the lab in `markdown`'s code.
std::vector<printedCommand> labCommands(const std::string& markdown) {
    const std::string name = "cellsim_lab";
    std::vector<printedCommand> commands;
    for (const std::string& text : codeTexts(markdown)) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const bool startsAWord = at == 0 || std::string(" \"/\\(").find(text[at - 1]) != std::string::npos;
            const std::size_t after = at + name.size();
            if (startsAWord && (after == text.size() || text[after] == ' ')) {
                const bool quoted = at > 0 && text[at - 1] == '"';
                const std::vector<std::string> arguments = argumentsAfter(text, after, quoted);
                std::string shown = name;
                for (const std::string& argument : arguments) {
                    shown += " " + argument;
                }
                commands.push_back({shown, arguments});
            }
        }
    }
    return commands;
}

// What the lab says to refuse `arguments` (its standard error, or its status), or nothing.
std::string refusal(const std::vector<std::string>& arguments) {
    testing_support::launch how(CELLSIM_LAB);
    how.input = testing_support::inputMode::closed;
    how.arguments = arguments;
    const testing_support::outcome result = testing_support::run(how);
    if (result.exitStatus == 0 && result.err.empty()) {
        return "";
    }
    // Windows ends the message's line with CR LF; the words are what is checked.
    std::string said = result.err;
    said.erase(std::remove(said.begin(), said.end(), '\r'), said.end());
    return said.empty() ? "status " + std::to_string(result.exitStatus) : said;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LessonCommands, AreFoundInCodeSpansBlocksTablesAndQuotes) {
    const std::string markdown =
        "Run `cellsim_lab --card CODE --labels`, or\n"
        "`cellsim_lab --labels --cells 1 --strand \"CGTACGCTG CTTAAGCCT\"` on a console.\n"
        "| shell | `cmd /c \"cellsim_lab --cells 100 > cells.txt\"` |\n"
        "| shell | `cellsim_lab --cells 100 > cells.txt`, or `listcell_endless \\| head` |\n"
        "A span broken over `cellsim_lab --cells\n3` lines; the lab, `cellsim_lab`.\n"
        "```sh\n"
        "cellsim_lab --edits S19A | head\n"
        "build/lab/cellsim_lab --help\n"
        "```\n"
        "Not a command: `my_cellsim_lab --x`, nor cellsim_lab --y outside code.\n";
    std::vector<std::string> found;
    for (const printedCommand& command : labCommands(markdown)) {
        found.push_back(command.text);
    }
    EXPECT_EQ(found, (std::vector<std::string>{
                         "cellsim_lab --edits S19A",
                         "cellsim_lab --help",
                         "cellsim_lab --card CODE --labels",
                         "cellsim_lab --labels --cells 1 --strand CGTACGCTG CTTAAGCCT",
                         "cellsim_lab --cells 100",
                         "cellsim_lab --cells 100",
                         "cellsim_lab --cells 3",
                         "cellsim_lab",
                     }));
    EXPECT_EQ(labCommands(markdown).at(3).arguments.back(), "CGTACGCTG CTTAAGCCT");
}

// A command the lab refuses is caught: a card sets the cells itself.
TEST(LessonCommands, ARefusedCommandIsCaught) {
    EXPECT_EQ(refusal({"--card", "CS1-L7-S19A-H2-9", "--labels", "--cells", "1"}),
              "cellsim_lab: --card sets the kind of cell, the cells, the strand and the genes it marks, so it goes "
              "without --cells\n");
    EXPECT_EQ(refusal({"--card", "CS1-L7-S19A-H2-9", "--labels"}), "");
}

// CODE stands for a card's code: the first of the notes' ready cards. A command with "..." in
// it stands for many (a strand of your own) and is left out.
TEST(LessonCommands, EveryLabCommandTheLessonMaterialPrintsIsAccepted) {
    const std::string docs = CELLSIM_DOCS;
    const std::string notes = fileText(docs + "/teachers.md");
    const std::size_t table = notes.find("<!-- ready cards -->");
    ASSERT_NE(table, std::string::npos);
    const std::size_t code = notes.find("`CS", table);
    ASSERT_NE(code, std::string::npos);
    const std::string card = notes.substr(code + 1, notes.find('`', code + 1) - code - 1);
    std::set<std::string> run;
    for (const std::string file : {"worksheet.md", "teachers.md", "guide.md"}) {
        const std::vector<printedCommand> commands = labCommands(fileText(docs + "/" + file));
        EXPECT_FALSE(commands.empty()) << file << " prints no command of the lab";
        for (const printedCommand& command : commands) {
            if (command.text.find("...") != std::string::npos || !run.insert(command.text).second) {
                continue;
            }
            std::vector<std::string> arguments = command.arguments;
            for (std::string& argument : arguments) {
                argument = argument == "CODE" ? card : argument;
            }
            const std::string refused = refusal(arguments);
            EXPECT_EQ(refused, "") << file << " prints `" << command.text << "`, which the lab refuses: " << refused;
        }
    }
    EXPECT_GE(run.size(), 8u);
}

}  // namespace
