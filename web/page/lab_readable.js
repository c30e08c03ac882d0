// The lab's readable cell as a page shows it: the named lines cellsim_lab --labels --format json
// gives for a cell, as text that wraps, with each amino acid's full name on its one-letter code;
// beside the same cell of another run, the molecules that differ are shown with the letters
// (bases, or amino acids) that differ marked. Its words ("then", "times", "read from", "key")
// are cellsim_lab's, as it prints the readable form, so they stay as the program writes them.

// A molecule, a gene or a protein: where it differs from `other`, the same one of the other run,
// it stands out, and each of its letters that differs from the letter in the same place there
// is marked. `letter` makes the element of one letter.
function lettersOf(text, other, className, letter = (code) => code) {
    const whole = document.createElement('span');
    whole.className = other === undefined || text === other ? className : `${className} differs`;
    [...text].forEach((code, at) => {
        const shown = letter(code);
        if (other !== undefined && text !== other && code !== other?.[at]) {
            const mark = document.createElement('mark');
            mark.append(shown);
            whole.append(mark);
        } else {
            whole.append(shown);
        }
    });
    return whole;
}

// One-letter amino-acid codes with their full names on hover (a screen reader reads the name).
function aminoAcid(code, names) {
    const name = names.get(code);
    if (!name) {
        return code;
    }
    const abbr = document.createElement('abbr');
    abbr.title = name;
    abbr.textContent = code;
    return abbr;
}

// What a line shows after its label, as nodes; `other` is the same line of the other run, or
// null where there is nothing to compare with.
function shownNodes(line, other, names, marked) {
    // The same item of the other run: undefined where nothing is compared, null where it has none.
    const otherOf = (list, at, field) => {
        if (other === null) {
            return undefined;
        }
        const item = other[list]?.[at];
        return item === undefined ? null : field ? item[field] : item;
    };
    switch (line.shows) {
    case 'strand':
        return line.genes.flatMap((gene, at) => [
            ...(at === 0 ? [] : [' ']),
            lettersOf(gene, otherOf('genes', at), marked.includes(at) ? 'gene marked' : 'gene'),
        ]);
    case 'molecules':
    case 'proteins':
        return line.runs.flatMap((run, at) => [
            ...(at === 0 ? [] : [', then ']),
            lettersOf(run.molecule, otherOf('runs', at, 'molecule'),
                line.shows === 'proteins' ? 'protein' : 'molecule',
                line.shows === 'proteins' ? (code) => aminoAcid(code, names) : undefined),
            ...(run.times > 1 ? [` (${run.times} times)`] : []),
        ]);
    case 'empty':
        return ['empty'];
    default:
        return [];
    }
}

// A line: its label (with the RNA its proteins were read from, compared like the rest), then
// what it shows; a heading's `nodes` are null.
function lineElement(depth, label, nodes, readFrom = []) {
    const element = document.createElement('div');
    element.className = `readable-line indent-${Math.min(depth, 3)}`;
    if (nodes === null) {
        element.textContent = label;
        return element;
    }
    const labelElement = document.createElement('span');
    labelElement.className = 'label';
    labelElement.append(label, ...readFrom, ': ');
    element.append(labelElement, ...nodes);
    return element;
}

// ", read from <RNA>" where the line's proteins were read from one.
function readFromNodes(line, other) {
    if (!line.readFrom) {
        return [];
    }
    return [', read from ', lettersOf(line.readFrom, other === null ? undefined : other.readFrom ?? null, 'rna')];
}

// The gene a line's molecules come from, as its label names it first ("proteins of gene 2"), or null.
const geneOfLabel = (label) => {
    const found = /\bgene (\d)\b/.exec(label);
    return found ? Number(found[1]) : null;
};

// One cell's readable form as elements that wrap; `other`, where given, is the same cell of
// another run, and the molecules that differ from it are marked. The lines of the genes in
// `marked` (a card's), and those genes in each strand, are marked too.
export function readableLines(cell, other = null, marked = []) {
    const names = new Map(cell.key.map(({ code, name }) => [code, name]));
    const lineOf = (line, at) => {
        const otherLine = other ? other.lines[at] ?? {} : null;
        const element = lineElement(line.depth, line.label, shownNodes(line, otherLine, names, marked),
            readFromNodes(line, otherLine));
        if (marked.includes(geneOfLabel(line.label))) {
            element.classList.add('marked');
        }
        return element;
    };
    return [
        lineElement(0, `Cell ${cell.cell}`, null),
        ...cell.lines.map((line, at) => (line.shows === 'heading'
            ? lineElement(line.depth, `${line.label}:`, null)
            : lineOf(line, at))),
        // The key lists the codes of each cell by itself: it lines up with nothing.
        lineElement(1, 'key', [cell.key.map(({ code, name }) => `${code} ${name}`).join(', ')]),
    ];
}
