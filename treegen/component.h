#pragma once

#include <list>
#include <string>

namespace treegen {

// A part of a cell's picture. Pictures are trees handled through component pointers; a
// group may hold the same component many times, and every occurrence prints.
class component {
public:
    component() = default;
    component(const component&) = delete;
    component& operator=(const component&) = delete;
    component(component&&) = delete;
    component& operator=(component&&) = delete;
    virtual ~component();

    // Writes the component to standard output.
    virtual void displayImage() const = 0;
};

// A marker molecule: one character.
class monomer : public component {
public:
    explicit monomer(char symbol);
    void displayImage() const override;

    char symbol;
};

// A transcript or a protein: one string.
class polymer : public component {
public:
    explicit polymer(std::string sequence);
    void displayImage() const override;

    std::string sequence;
};

// A group of components. It refers to its elements and does not own them: they may be
// held several times, here and elsewhere (see pictureStore).
class composite : public component {
public:
    composite() = default;

    void addComponent(component* added);
    // Unlinks the one element at `position`; the component itself stays as it is.
    void eraseComponent(std::list<component*>::iterator position);
    void displayImage() const override;

    std::list<component*> components;
};

}  // namespace treegen
