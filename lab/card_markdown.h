#pragma once

#include <string>

namespace lab {

// The lesson's cards (ready_cards.h) as the lesson material prints them, in Markdown. Card N's QR
// picture is pictures/cards/card-N.svg, drawn from the codes of readyCardsTable by
// docs/card_pictures.mjs.

// For the notes for teachers: a row a card, with its worksheet part, its code, its QR picture
// and what learners should find in cell 1: the proteins of genes 2 to 4, before and after, as
// the programs' own translation gives them.
[[nodiscard]] std::string readyCardsTable();

// Card `number` (from 1) beside the worksheet's question that uses it: a "card" div with its QR
// picture, its code and its title. Empty for a number that is no card.
[[nodiscard]] std::string worksheetCard(int number);

// Every card as a slip to cut out and hand over: a "slip" div each, with its title, its
// question, its code in large type (a "card-code" div) and its QR picture, all in a "slips" div.
[[nodiscard]] std::string cardSlips();

}  // namespace lab
