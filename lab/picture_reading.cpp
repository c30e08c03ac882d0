/*
 * Turns a picture, a tree of treegen components, into two plain forms: lists of molecules group by
 * group, and JSON text. Both walks tell groups from molecules by dynamic_cast and go down into
 * nested groups. The first flattens the nesting, while the JSON keeps it.
 */
#include "lab/picture_reading.h"

#include <array>

namespace lab {
namespace {

// A picture is at most three groups deep, so recursion is the plain way down.
// NOLINTNEXTLINE(misc-no-recursion): bounded by the picture's depth
void collectGroups(const treegen::component* shown, pictureGroups& groups) {
    // A null pointer also fails the cast, so a null picture, like a lone molecule, yields no
    // groups.
    const auto* group = dynamic_cast<const treegen::composite*>(shown);
    if (group == nullptr) {
        return;
    }
    std::vector<std::string> molecules;
    for (const treegen::component* element : group->components) {
        if (const auto* molecule = dynamic_cast<const treegen::polymer*>(element)) {
            molecules.push_back(molecule->sequence);
        } else if (const auto* marker = dynamic_cast<const treegen::monomer*>(element)) {
            molecules.emplace_back(1, marker->symbol);
        } else {
            collectGroups(element, groups);
        }
    }
    // Added only after the loop, so nested groups come before the one around them: [A, [B], C]
    // gives {B}, then {A, C}.
    if (!molecules.empty()) {
        groups.push_back(molecules);
    }
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\') {
            quoted += '\\';
            quoted += character;
        } else if (static_cast<unsigned char>(character) < 0x20) {
            constexpr std::array<char, 17> hex = {"0123456789abcdef"};
            quoted += "\\u00";
            quoted += hex.at(static_cast<unsigned char>(character) >> 4U);
            quoted += hex.at(static_cast<unsigned char>(character) & 0xfU);
        } else {
            quoted += character;
        }
    }
    return quoted + "\"";
}

pictureGroups groupsOf(const treegen::component* picture) {
    pictureGroups groups;
    collectGroups(picture, groups);
    return groups;
}

// NOLINTNEXTLINE(misc-no-recursion): bounded by the picture's depth
std::string jsonOf(const treegen::component* picture) {
    if (const auto* group = dynamic_cast<const treegen::composite*>(picture)) {
        std::string text = "[";
        const char* separator = "";
        for (const treegen::component* element : group->components) {
            text += separator + jsonOf(element);
            separator = ",";
        }
        return text + "]";
    }
    if (const auto* molecule = dynamic_cast<const treegen::polymer*>(picture)) {
        return jsonString(molecule->sequence);
    }
    if (const auto* marker = dynamic_cast<const treegen::monomer*>(picture)) {
        return jsonString(std::string(1, marker->symbol));
    }
    // A null pointer or another kind of component still fills its place in the array, where
    // groupsOf leaves it out.
    return "null";
}

}  // namespace lab
