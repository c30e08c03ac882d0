// Keeps a text box within a number of lines, as maxlength keeps it within a number of
// characters: the learner's record prints what is typed there on one A4 page.

// `text` with at most `most` lines: the line breaks past the last allowed become blanks, so
// nothing typed is lost and its length stays the same.
export function withinLines(text, most) {
    let breaks = 0;
    return text.replace(/\r\n|\r|\n/g, (lineBreak) => {
        breaks += 1;
        return breaks < most ? lineBreak : ' ';
    });
}

// Holds `box` (a textarea) to `most` lines: a new line is refused once it has them all, and
// text pasted or dropped in keeps its words, with its surplus lines joined.
export function keepWithinLines(box, most) {
    box.addEventListener('beforeinput', (event) => {
        const breaksLeft = most - 1 - (box.value.match(/\n/g)?.length ?? 0);
        const replaced = box.value.slice(box.selectionStart, box.selectionEnd).includes('\n');
        if ((event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') && breaksLeft <= 0 && !replaced) {
            event.preventDefault();
        }
    });
    box.addEventListener('input', () => {
        const kept = withinLines(box.value, most);
        if (kept !== box.value) {
            const { selectionStart, selectionEnd } = box;
            box.value = kept;
            box.setSelectionRange(selectionStart, selectionEnd);
        }
    });
}
