// The lab's readable cell as a page shows it: the lines cellsim_lab --labels prints, as text
// that wraps, with each amino acid's full name on its one-letter code; beside another run's
// cell, the molecules that differ are marked.
// The names the cell's own key line gives its codes ("  key: H histidine, I isoleucine, ...,
// - no amino acid: ..."), so that the page names them exactly as cellsim_lab does.
function namesFromKey(text) {
    const key = /^\s*key: (.*)$/m.exec(text)?.[1] ?? '';
    return Object.fromEntries([...key.matchAll(/(?:^|, )([A-Z-]) (.+?)(?=, [A-Z-] |$)/g)].map((found) => [found[1], found[2]]));
}

// One-letter amino-acid codes with their full names on hover and on keyboard focus.
function proteinCodes(word, marked, names) {
    const codes = document.createElement('span');
    codes.className = marked ? 'protein differs' : 'protein';
    for (const code of word) {
        const name = names[code];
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
export function readableLines(text, other = null) {
    const names = namesFromKey(text);
    const linesOf = (cell) => cell.split('\n').filter((line) => line.trim() !== '');
    const otherLines = other ? linesOf(other) : [];
    return linesOf(text).map((line, i) => {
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
                element.append(proteinCodes(word, differs, names));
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
