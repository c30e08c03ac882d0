#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// One option a program takes, as its table of options names it.
struct optionRule {
    std::string_view name;  // "--cells"
    bool takesValue;
};

// A program's command line as read against its table: the options given, each once, and
// the other arguments (operands) in order; or, in `error`, one sentence saying what is wrong.
struct commandLine {
    struct givenOption {
        std::string_view name;  // as the table spells it
        std::string value;      // empty for an option that takes none
    };
    std::vector<givenOption> options;
    std::vector<std::string> operands;
    std::string error;  // empty when the command line was good

    // Whether the option was given, and its value (empty where it was not).
    [[nodiscard]] bool has(std::string_view name) const;
    [[nodiscard]] std::string valueOf(std::string_view name) const;
};

// What a program's command line may hold.
struct commandLineRules {
    std::vector<optionRule> options;
    bool takesOperands = false;
    // Added to the sentence that refuses an option not in the table, such as " (see --help)".
    std::string pointer;
};

// Reads the arguments after the program's name: "--name value" and "--name=value" alike.
// An option not in the table (named in the refusal), one given twice, one without its value,
// a value for an option that takes none, and an operand where none is taken are bad input.
// Every argument that starts with "--" is taken as an option.
[[nodiscard]] commandLine readCommandLine(const std::vector<std::string>& arguments, const commandLineRules& rules);

// The arguments of main after the program's name.
[[nodiscard]] std::vector<std::string> argumentsOf(int argc, const char* const* argv);

}  // namespace runtime
