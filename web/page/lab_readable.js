// The lab's readable cell as a page shows it: the named lines cellsim_lab --labels --format json
// gives for a cell, as text that wraps, with each amino acid's full name on its one-letter code;
// beside the same cell of another run, the molecules that differ are marked.

// One-letter amino-acid codes with their full names on hover and on keyboard focus.
function proteinCodes(protein, marked, names) {
    const codes = document.createElement('span');
    codes.className = marked ? 'protein differs' : 'protein';
    for (const code of protein) {
        const name = names.get(code);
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

// A molecule or a gene, marked where it differs from the other run's.
function molecule(text, differs) {
    if (!differs) {
        return text;
    }
    const mark = document.createElement('mark');
    mark.textContent = text;
    return mark;
}

// What a line shows after its label, as nodes; `other` is the same line of the other run.
function shownNodes(line, other, names) {
    switch (line.shows) {
    case 'strand':
        return line.genes.flatMap((gene, at) => [
            ...(at === 0 ? [] : [' ']),
            molecule(gene, other !== null && gene !== other.genes?.[at]),
        ]);
    case 'molecules':
    case 'proteins':
        return line.runs.flatMap((run, at) => {
            const differs = other !== null && run.molecule !== other.runs?.[at]?.molecule;
            return [
                ...(at === 0 ? [] : [', then ']),
                line.shows === 'proteins' ? proteinCodes(run.molecule, differs, names) : molecule(run.molecule, differs),
                ...(run.times > 1 ? [` (${run.times} times)`] : []),
            ];
        });
    case 'empty':
        return ['empty'];
    default:
        return [];
    }
}

function lineElement(depth, label, nodes) {
    const element = document.createElement('div');
    element.className = `readable-line indent-${Math.min(depth, 3)}`;
    if (nodes === null) {
        element.textContent = label;
        return element;
    }
    const labelElement = document.createElement('span');
    labelElement.className = 'label';
    labelElement.textContent = `${label}: `;
    element.append(labelElement, ...nodes);
    return element;
}

// One cell's readable form as elements that wrap; `other`, where given, is the same cell of
// another run, and the molecules that differ from it are marked.
export function readableLines(cell, other = null) {
    const names = new Map(cell.key.map(({ code, name }) => [code, name]));
    return [
        lineElement(0, `Cell ${cell.cell}`, null),
        ...cell.lines.map((line, at) => (line.shows === 'heading'
            ? lineElement(line.depth, `${line.label}:`, null)
            : lineElement(line.depth, line.label, shownNodes(line, other ? other.lines[at] ?? {} : null, names)))),
        // The key lists the codes of each cell by itself: it lines up with nothing.
        lineElement(1, 'key', [cell.key.map(({ code, name }) => `${code} ${name}`).join(', ')]),
    ];
}
