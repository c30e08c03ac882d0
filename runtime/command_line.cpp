/*
 * Sorts a program's arguments into options and operands under a caller's rules. argumentsOf drops
 * the program name, readCommandLine takes the rest from left to right, and has and valueOf search
 * the result. The first argument that breaks a rule ends the reading with an error sentence alone.
 */
#include "runtime/command_line.h"

#include "runtime/shown_text.h"

#include <algorithm>
#include <string>

namespace runtime {
namespace {

const optionRule* findRule(const commandLineRules& rules, std::string_view name) {
    const auto found = std::find_if(rules.options.begin(), rules.options.end(),
                                    [name](const optionRule& rule) { return rule.name == name; });
    return found == rules.options.end() ? nullptr : &*found;
}

}  // namespace

bool commandLine::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [name](const givenOption& given) { return given.name == name; });
}

// An absent option and one given an empty value both yield an empty string; has tells them apart.
std::string commandLine::valueOf(std::string_view name) const {
    for (const givenOption& given : options) {
        if (given.name == name) {
            return given.value;
        }
    }
    return "";
}

commandLine readCommandLine(const std::vector<std::string>& arguments, const commandLineRules& rules) {
    commandLine read;
    // Drops everything read so far, so a refused command line never carries half of its options.
    const auto refuse = [&read](std::string sentence) {
        read.options.clear();
        read.operands.clear();
        read.error = std::move(sentence);
        return read;
    };
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (argument.rfind("--", 0) != 0) {
            if (!rules.takesOperands) {
                return refuse(quotedSafely(argument) + " is not an option" + rules.pointer);
            }
            read.operands.push_back(argument);
            continue;
        }
        // Without an equals sign substr takes the whole argument; "--a=b=c" splits at the first
        // one into "--a" and "b=c".
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const optionRule* rule = findRule(rules, name);
        if (rule == nullptr) {
            return refuse("there is no option " + quotedSafely(name) + rules.pointer);
        }
        if (read.has(rule->name)) {
            return refuse(name + " is given twice");
        }
        if (!rule->takesValue) {
            if (equals != std::string::npos) {
                return refuse(name + " takes no value");
            }
            read.options.push_back({rule->name, ""});
        } else if (equals != std::string::npos) {
            read.options.push_back({rule->name, argument.substr(equals + 1)});
        } else if (at + 1 < arguments.size()) {
            // The next argument is the value even if it starts with "--"; advancing at keeps the
            // loop from reading it again.
            read.options.push_back({rule->name, arguments[++at]});
        } else {
            return refuse(name + " needs a value");
        }
    }
    return read;
}

std::vector<std::string> argumentsOf(int argc, const char* const* argv) {
    // With argc 0 the range from argv + 1 would run backwards.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace runtime
