// The lab's readable cell as a page shows it: the lines cellsim_lab --labels prints, as text
// that wraps, with each amino acid's full name on its one-letter code; beside another run's
// cell, the molecules that differ are marked.
'use strict';

const aminoAcidNames = {
    A: 'alanine', C: 'cysteine', D: 'aspartic acid', E: 'glutamic acid', F: 'phenylalanine', G: 'glycine',
    H: 'histidine', I: 'isoleucine', K: 'lysine', L: 'leucine', M: 'methionine', N: 'asparagine', P: 'proline',
    Q: 'glutamine', R: 'arginine', S: 'serine', T: 'threonine', V: 'valine', W: 'tryptophan', Y: 'tyrosine',
    '-': 'no amino acid: a stop codon',
};

// One-letter amino-acid codes with their full names on hover and on keyboard focus.
function proteinCodes(word, marked) {
    const codes = document.createElement('span');
    codes.className = marked ? 'protein differs' : 'protein';
    for (const code of word) {
        const name = aminoAcidNames[code];
        if (name) {
            const abbr = document.createElement('abbr');
            abbr.title = name;
            abbr.tabIndex = 0;
            abbr.textContent = code;
            codes.append(abbr);
        } else {
            codes.append(code);
        }
    }
    return codes;
}

// The lines of one cell's readable form as elements that wrap; `other`, where given, is the
// same cell of another run, and the molecules that differ from it are marked.
function readableLines(text, other = null) {
    const otherLines = other ? other.split('\n') : [];
    return text.split('\n').filter((line) => line.trim() !== '').map((line, i) => {
        const element = document.createElement('div');
        const indent = line.length - line.trimStart().length;
        element.className = `readable-line indent-${Math.min(indent / 2, 3)}`;
        const colon = line.indexOf(': ');
        if (colon < 0) {
            element.textContent = line.trim();
            return element;
        }
        const label = line.slice(indent, colon + 2);
        const content = line.slice(colon + 2);
        const otherContent = (otherLines[i] ?? '').slice(colon + 2);
        const labelElement = document.createElement('span');
        labelElement.className = 'label';
        labelElement.textContent = label;
        element.append(labelElement);
        const isProtein = label.startsWith('proteins');
        // The key lists the codes of each cell by itself: its words line up with nothing.
        const compared = other !== null && label !== 'key: ';
        const otherWords = otherContent.split(/(\s+|, then )/);
        content.split(/(\s+|, then )/).forEach((word, at) => {
            const differs = compared && word !== otherWords[at] && /^[A-Z-]+$/.test(word);
            if (isProtein && /^[A-Z-]+$/.test(word)) {
                element.append(proteinCodes(word, differs));
            } else if (differs) {
                const mark = document.createElement('mark');
                mark.textContent = word;
                element.append(mark);
            } else {
                element.append(word);
            }
        });
        return element;
    });
}
