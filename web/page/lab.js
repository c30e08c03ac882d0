// The lab: runs cellsim_lab with a learner's strand, once for the exact text and once for the
// readable form (what --labels prints), and shows the cells one at a time at a chosen pace,
// with the division tree and, on Compare, the built-in strand's cells beside them. It uses
// the page's worker and programs (page.js: assets, memory, newWorker).
'use strict';

// The lab draws at most this many cells: six generations of divisions.
const labMostCells = 127;
const builtInStrand = 'CGTACGCTG CTTAAGCCT GTGTATTTT GATTACTTG GGTGTTTCT TCGTGTCAT ACCATGCGG ACACTACTC';

const aminoAcidNames = {
    A: 'alanine', C: 'cysteine', D: 'aspartic acid', E: 'glutamic acid', F: 'phenylalanine', G: 'glycine',
    H: 'histidine', I: 'isoleucine', K: 'lysine', L: 'leucine', M: 'methionine', N: 'asparagine', P: 'proline',
    Q: 'glutamine', R: 'arginine', S: 'serine', T: 'threonine', V: 'valine', W: 'tryptophan', Y: 'tyrosine',
    '-': 'no amino acid: a stop codon',
};

const labElement = (id) => document.getElementById(id);
const labStrand = labElement('lab-strand');
const labStrandProblem = labElement('lab-strand-problem');
const labStatus = labElement('lab-status');
const labExact = labElement('lab-exact');
const labReadable = labElement('lab-readable');
const labTree = labElement('lab-tree');
const labTreeNote = labElement('lab-tree-note');
const labComparisonBox = labElement('lab-comparison-box');
const labComparison = labElement('lab-comparison');
const labButtons = {
    run: labElement('lab-run'),
    step: labElement('lab-step'),
    pause: labElement('lab-pause'),
    goOn: labElement('lab-go-on'),
    compare: labElement('lab-compare'),
};

function labSay(text, problem = false) {
    labStatus.textContent = text;
    labStatus.classList.toggle('problem', problem);
}

// ---- Running the program to its end ----------------------------------------------------------

// Runs `name` (cellsim_lab or cellsim_pictures) with `args` in a worker of its own and collects
// all it writes.
function runToEnd(name, args) {
    return new Promise((resolve) => {
        let worker;
        try {
            worker = newWorker();
        } catch (error) {
            resolve({ failed: `the browser refused its worker (${error.message})` });
            return;
        }
        const pieces = [];
        let errors = '';
        const end = (result) => {
            worker.terminate();
            resolve(result);
        };
        worker.onerror = (event) => {
            event.preventDefault();
            end({ failed: event.message || 'its worker failed' });
        };
        worker.onmessage = ({ data }) => {
            switch (data.kind) {
            case 'ready': {
                const program = assets.programs[name] ?? {};
                worker.postMessage({
                    kind: 'start',
                    program: name,
                    arguments: args,
                    memoryLimit: memory.mib * 1024 * 1024,
                    script: program.url,
                    source: program.source,
                });
                break;
            }
            case 'output':
                pieces.push(data.bytes);
                worker.postMessage({ kind: 'shown', bytes: data.bytes.length });
                break;
            case 'error':
                errors += data.text;
                break;
            case 'exit': {
                const text = pieces.map((bytes) => new TextDecoder('latin1').decode(bytes)).join('');
                end({ status: data.status, text, errors });
                break;
            }
            case 'failed':
                end({ failed: data.text });
                break;
            }
        };
    });
}

// The text of each cell: a list cell's begins with the line end before "Cell", a tree cell's
// with "Cell"; the readable form's with its "Cell" line.
function splitCells(text, startsAtLineEnd) {
    const starts = [...text.matchAll(startsAtLineEnd ? /\nCell \d+\n/g : /^Cell \d+$/gm)].map((found) => found.index);
    return starts.map((start, i) => text.slice(start, starts[i + 1] ?? text.length));
}

// Both forms of one run of the lab, cell by cell, or why there are none.
async function growCells(strand, generation, cells) {
    const args = ['--generation', generation, '--strand', strand, '--cells', String(cells)];
    const [exact, readable] = await Promise.all([runToEnd('cellsim_lab', args), runToEnd('cellsim_lab', [...args, '--labels'])]);
    for (const result of [exact, readable]) {
        if (result.failed) {
            return { problem: `cellsim_lab could not run: ${result.failed}.` };
        }
        if (result.status !== 0) {
            // The program's own sentence, without its name.
            return { refused: result.errors.trim().replace(/^cellsim_lab: /, ''), status: result.status };
        }
    }
    return {
        exact: splitCells(exact.text, generation === 'list'),
        readable: splitCells(readable.text, false),
    };
}

// ---- Showing the cells -----------------------------------------------------------------------

const lab = {
    run: null, // { generation, exact[], readable[], builtIn: { exact[], readable[] } | null }
    shown: 0,
    timer: null,
    selected: 0,
};

function stopTimer() {
    clearTimeout(lab.timer);
    lab.timer = null;
}

function pace() {
    return Number(labElement('lab-pace').value);
}

function updateButtons() {
    const run = lab.run;
    const more = run !== null && lab.shown < run.exact.length;
    labButtons.step.disabled = !more;
    labButtons.pause.disabled = !more || lab.timer === null;
    labButtons.goOn.disabled = !more || lab.timer !== null;
    labButtons.compare.disabled = run === null;
    const focused = document.activeElement;
    if (focused && focused.disabled) {
        labButtons.run.focus();
    }
}

function showNextCell() {
    const run = lab.run;
    labExact.append(run.exact[lab.shown]);
    lab.shown += 1;
    lab.selected = lab.shown;
    labExact.scrollTop = labExact.scrollHeight;
    showSelected();
}

function goOn() {
    stopTimer();
    const step = () => {
        if (pace() === 0) {
            // Full speed: the rest at once.
            while (lab.shown < lab.run.exact.length) {
                showNextCell();
            }
        } else {
            showNextCell();
        }
        if (lab.shown < lab.run.exact.length) {
            lab.timer = setTimeout(step, pace() === 0 ? 0 : 1000 / pace());
        } else {
            lab.timer = null;
            labSay(`All ${lab.run.exact.length} cells are shown.`);
        }
        updateButtons();
    };
    lab.timer = setTimeout(step, 0);
    updateButtons();
}

function pause() {
    stopTimer();
    labSay(`Paused after cell ${lab.shown} of ${lab.run.exact.length}: Step shows one more, Go on the rest.`);
    updateButtons();
}

function stepOnce() {
    stopTimer();
    showNextCell();
    labSay(`Cell ${lab.shown} of ${lab.run.exact.length}.`);
    updateButtons();
}

// The selected cell in the readable form, and in the comparison where there is one.
function showSelected() {
    const run = lab.run;
    const number = lab.selected;
    labReadable.replaceChildren(...(number > 0 ? readableLines(run.readable[number - 1]) : []));
    drawTree();
    showComparison();
}

// ---- The readable form -----------------------------------------------------------------------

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

// ---- The division tree -----------------------------------------------------------------------

const svgNamespace = 'http://www.w3.org/2000/svg';
function svgElement(name, attributes) {
    const element = document.createElementNS(svgNamespace, name);
    for (const [key, value] of Object.entries(attributes)) {
        element.setAttribute(key, value);
    }
    return element;
}

// What a cell is once `shown` cells are printed. Cell k's daughters are cells 2k and 2k + 1.
function cellState(generation, cell, shown) {
    if (generation === 'list') {
        // Printing a cell puts its two daughters at the back of the queue.
        if (cell <= shown) {
            return { made: true, printed: true, text: 'printed, then divided' };
        }
        return { made: cell <= 2 * shown + 1, printed: false, text: 'made, waiting in the queue to be printed' };
    }
    // A tree cell prints as it is made; cell j divides once cells 1 to 2j - 1 are out.
    if (cell > shown) {
        return { made: false, printed: false, text: '' };
    }
    const divided = 2 * cell + 1 <= shown;
    return { made: true, printed: true, text: divided ? 'printed, then divided' : 'printed, waiting in the queue to divide' };
}

function drawTree() {
    const run = lab.run;
    const drawn = Math.min(labMostCells, 2 * lab.shown + 1);
    const levels = Math.floor(Math.log2(drawn)) + 1;
    const width = 64 * 26;
    const rowHeight = 56;
    const svg = svgElement('svg', {
        viewBox: `0 0 ${width} ${levels * rowHeight}`,
        role: 'group',
        'aria-label': `The division tree of cells 1 to ${Math.min(run.total, labMostCells)}`,
    });
    const position = (cell) => {
        const level = Math.floor(Math.log2(cell));
        const across = width / 2 ** level;
        return { x: (cell - 2 ** level + 0.5) * across, y: level * rowHeight + 20 };
    };
    for (let cell = 2; cell <= drawn; cell += 1) {
        const state = cellState(run.generation, cell, lab.shown);
        if (state.made) {
            const from = position(Math.floor(cell / 2));
            const to = position(cell);
            svg.append(svgElement('line', { x1: from.x, y1: from.y, x2: to.x, y2: to.y, class: 'tree-edge' }));
        }
    }
    for (let cell = 1; cell <= drawn; cell += 1) {
        const state = cellState(run.generation, cell, lab.shown);
        if (!state.made) {
            continue;
        }
        const { x, y } = position(cell);
        const current = cell === lab.selected;
        const node = svgElement('g', {
            class: `tree-cell ${state.printed ? 'printed' : 'waiting'}${current ? ' current' : ''}`,
            'aria-label': `Cell ${cell}: ${state.text}${current ? ', shown' : ''}`,
        });
        if (state.printed) {
            node.setAttribute('role', 'button');
            node.setAttribute('tabindex', '0');
            const choose = () => {
                lab.selected = cell;
                showSelected();
                labTree.querySelector('.current')?.focus();
            };
            node.addEventListener('click', choose);
            node.addEventListener('keydown', (event) => {
                if (event.key === 'Enter' || event.key === ' ') {
                    event.preventDefault();
                    choose();
                }
            });
        }
        node.append(svgElement('circle', { cx: x, cy: y, r: 11 }));
        const label = svgElement('text', { x, y: y + 4, 'text-anchor': 'middle' });
        label.textContent = String(cell);
        node.append(label);
        const title = svgElement('title', {});
        title.textContent = `Cell ${cell}: ${state.text}`;
        node.append(title);
        svg.append(node);
    }
    labTree.replaceChildren(svg);
    labTreeNote.textContent = `${run.generation === 'list'
        ? 'Filled circles are printed cells: choose one to read it. Open circles are cells made and waiting in the queue to be printed.'
        : 'Filled circles are printed cells: choose one to read it. A printed cell without daughters waits in the queue to divide.'} ` +
        `The tree shows at most ${labMostCells} cells (six generations of divisions); the lab keeps all ${run.exact.length} cells of this run to read.`;
}

// ---- The pictures of a tree cell ---------------------------------------------------------------

const pictureNames = {
    full_picture: 'Picture 1: the full picture, one group holding eight groups of ten references (each daughter gets one like it in picture 3)',
    long_proteins: 'Picture 2: three groups of twenty references to its long proteins',
};

// Lays out the pictures cellsim_pictures describes for the strand, with Graphviz (Viz.js).
async function drawPictures(strand) {
    const box = labElement('lab-pictures');
    box.replaceChildren();
    const drawn = await runToEnd('cellsim_pictures', ['--strand', strand]);
    if (drawn.failed || drawn.status !== 0 || typeof Viz !== 'object') {
        box.textContent = 'The pictures could not be drawn here.';
        return;
    }
    const viz = await Viz.instance();
    for (const graph of drawn.text.split(/(?=^digraph )/m)) {
        const name = /^digraph (\w+)/.exec(graph)?.[1] ?? '';
        const figure = document.createElement('figure');
        const caption = document.createElement('figcaption');
        caption.textContent = pictureNames[name] ?? name;
        // Viz.js measures text by the fonts it knows; a monospace one it knows keeps labels in their boxes.
        const svg = viz.renderSVGElement(graph.replaceAll('"DejaVu Sans Mono"', '"Courier"'));
        svg.setAttribute('role', 'img');
        svg.setAttribute('aria-label', caption.textContent);
        svg.classList.add('picture');
        figure.append(caption, svg);
        box.append(figure);
    }
    if (lab.run) {
        lab.run.picturesDrawn = true;
    }
}

// ---- Compare ---------------------------------------------------------------------------------

function showComparison() {
    const run = lab.run;
    if (!run.builtIn || lab.selected === 0) {
        labComparisonBox.hidden = true;
        return;
    }
    const number = lab.selected;
    const column = (heading, text, other) => {
        const box = document.createElement('div');
        box.className = 'comparison-column';
        const title = document.createElement('h4');
        title.textContent = heading;
        box.append(title, ...readableLines(text, other));
        return box;
    };
    const yours = run.readable[number - 1];
    const builtIn = run.builtIn.readable[number - 1];
    labComparison.replaceChildren(
        column(`Cell ${number}, your strand`, yours, builtIn),
        column(`Cell ${number}, the built-in strand`, builtIn, yours));
    labComparisonBox.hidden = false;
}

async function compare() {
    const run = lab.run;
    if (run.builtIn) {
        return;
    }
    labButtons.compare.disabled = true;
    labSay('Growing the built-in strand\'s cells to compare.');
    const builtIn = await growCells(builtInStrand, run.generation, run.cells);
    if (run !== lab.run) {
        return;
    }
    if (!builtIn.exact) {
        labSay(builtIn.problem ?? builtIn.refused, true);
        return;
    }
    run.builtIn = builtIn;
    labSay('Marked: the molecules of your cell that differ from the built-in strand\'s.');
    showComparison();
}

// ---- The form --------------------------------------------------------------------------------

// The strand shown in genes of nine, as far as it is made of letters and blanks.
function strandInGenes(text) {
    const bases = text.replace(/\s+/g, '');
    return bases.match(/.{1,9}/g)?.join(' ') ?? '';
}

function changeBase() {
    const number = Number(labElement('lab-base-number').value);
    const bases = labStrand.value.replace(/\s+/g, '').split('');
    if (!Number.isInteger(number) || number < 1 || number > bases.length) {
        refuseStrand(`Base number is a whole number from 1 to ${bases.length}.`);
        return;
    }
    bases[number - 1] = labElement('lab-base-letter').value;
    labStrand.value = strandInGenes(bases.join(''));
    refuseStrand('');
}

function refuseStrand(text) {
    labStrandProblem.textContent = text;
    labStrand.setAttribute('aria-invalid', text ? 'true' : 'false');
}

async function startLab(event) {
    event.preventDefault();
    stopTimer();
    const generation = labElement('lab-generation').value;
    const cells = Number(labElement('lab-cells').value);
    if (!Number.isInteger(cells) || cells < 1 || cells > labMostCells) {
        labSay(`Cells is a whole number from 1 to ${labMostCells} here (cellsim_lab on a console takes more).`, true);
        return;
    }
    const strand = labStrand.value;
    lab.run = null;
    lab.shown = 0;
    lab.selected = 0;
    labExact.textContent = '';
    labReadable.replaceChildren();
    labTree.replaceChildren();
    labTreeNote.textContent = '';
    labComparisonBox.hidden = true;
    labElement('lab-pictures-box').hidden = true;
    updateButtons();
    labButtons.run.disabled = true;
    labSay('cellsim_lab is growing the cells.');
    const grown = await growCells(strand, generation, cells);
    labButtons.run.disabled = false;
    if (!grown.exact) {
        if (grown.status === 2 && /strand/.test(grown.refused)) {
            refuseStrand(`${grown.refused[0].toUpperCase()}${grown.refused.slice(1)}.`);
            labSay('The strand was refused: see beside it.', true);
            labStrand.focus();
        } else {
            labSay(grown.problem ?? `${grown.refused} (status ${grown.status})`, true);
        }
        return;
    }
    refuseStrand('');
    lab.run = { generation, cells, strand, ...grown, total: grown.exact.length, builtIn: null, picturesDrawn: false };
    window.cellsimLab = lab;
    if (generation === 'tree') {
        labElement('lab-pictures-box').hidden = false;
        drawPictures(strand);
    }
    labSay(`${grown.exact.length} cells grown; showing them one by one.`);
    if (pace() === 0) {
        goOn();
    } else {
        stepOnce();
        goOn();
    }
}

if (window.cellsimPageStarted && !problem) {
    labElement('lab-controls').addEventListener('submit', startLab);
    labButtons.step.addEventListener('click', stepOnce);
    labButtons.pause.addEventListener('click', pause);
    labButtons.goOn.addEventListener('click', goOn);
    labButtons.compare.addEventListener('click', compare);
    labElement('lab-change-base').addEventListener('click', changeBase);
    labElement('lab-built-in').addEventListener('click', () => {
        labStrand.value = builtInStrand;
        refuseStrand('');
    });
    labElement('lab-show-readable').addEventListener('change', (event) => {
        labElement('lab-readable-box').hidden = !event.target.checked;
    });
    labButtons.run.disabled = false;
    labSay('Change the strand if you like, and press Run.');
}
