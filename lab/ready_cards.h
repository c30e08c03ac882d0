#pragma once

#include "lab/card.h"

#include <vector>

namespace lab {

// A card the lesson hands out: its setup, its title and the question it asks, and the part of
// the worksheet that uses it (0 for the cards only the notes for teachers list).
struct lessonCard {
    int part = 0;
    const char* title = "";
    const char* question = "";
    experimentCard card;
};

// The lesson's cards, in the order the lesson material numbers them (card 1 is
// pictures/cards/card-1.svg).
[[nodiscard]] const std::vector<lessonCard>& lessonCards();

}  // namespace lab
