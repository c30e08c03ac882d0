// The lab: runs cellsim_lab with a learner's strand, once for the exact text and once for the
// readable form (its named lines as JSON, --labels --format json), and shows the cells one at a time at a chosen pace,
// with the division tree (lab_tree.js), the readable cell (lab_readable.js), a tree cell's
// pictures and, on Compare, the built-in strand's cells beside them.
import { drawDivisionTree, labMostCells } from './lab_tree.js';
import { readableLines } from './lab_readable.js';
import { growCells, runToEnd } from './lab_runs.js';
import { builtInStrand, fewestBases, mostBases, status } from './program_facts.js';

// The longest strand the page hands to the lab, blanks included: a strand needs 63 to 81 bases, and a
// text of megabytes would only be refused after seconds of work (or not at all, where it is
// too large for a program's arguments).
const labLongestStrand = 1000;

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

// Where the programs are and how much memory each may take (see main.js).
let programs = null;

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
    labButtons.compare.disabled = run === null || run.comparing;
    const focused = document.activeElement;
    if (focused && focused.disabled) {
        labButtons.run.focus();
    }
}

function showNextCell() {
    const run = lab.run;
    labExact.append(run.exact[lab.shown]);
    lab.shown += 1;
    // The readable view stays on cell 1, the cell the worksheet reads, until the learner
    // chooses another in the division tree.
    lab.selected = Math.max(lab.selected, 1);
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
            labSay(`Cell ${lab.shown} of ${lab.run.exact.length}.`);
            lab.timer = setTimeout(step, pace() === 0 ? 0 : 1000 / pace());
        } else {
            lab.timer = null;
            labSay(allShown(lab.run));
        }
        updateButtons();
    };
    lab.timer = setTimeout(step, 0);
    updateButtons();
}

// What the status says once every cell of a run is shown.
function allShown(run) {
    if (run.ranOutAfter !== null) {
        return `Memory ran out after cell ${run.ranOutAfter} of the ${run.cells} asked for: those ${run.ranOutAfter} cells are shown.`;
    }
    return run.exact.length === 1 ? 'The one cell is shown.' : `All ${run.exact.length} cells are shown.`;
}

function pause() {
    stopTimer();
    labSay(`Paused after cell ${lab.shown} of ${lab.run.exact.length}: Step shows one more, Go on the rest.`);
    updateButtons();
}

function stepOnce() {
    stopTimer();
    showNextCell();
    labSay(lab.shown < lab.run.exact.length ? `Cell ${lab.shown} of ${lab.run.exact.length}.` : allShown(lab.run));
    updateButtons();
}

// The selected cell in the readable form, and in the comparison where there is one.
function showSelected() {
    const run = lab.run;
    const number = lab.selected;
    labReadable.replaceChildren(...(number > 0 ? readableLines(run.readable[number - 1]) : []));
    drawDivisionTree(labTree, labTreeNote, run, lab.shown, lab.selected, (cell) => {
        lab.selected = cell;
        showSelected();
        labTree.querySelector('.current')?.focus();
    });
    showComparison();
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
    const drawn = await runToEnd(programs, 'cellsim_pictures', ['--strand', strand]);
    if (drawn.failed || drawn.status !== status.ended || typeof Viz !== 'object') {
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
    if (!run.builtIn || lab.selected === 0 || lab.selected > run.builtIn.readable.length) {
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
    if (!run || run.builtIn || run.comparing) {
        return;
    }
    // One comparison at a time: the button stays disabled until this one has its answer.
    run.comparing = true;
    updateButtons();
    labSay('Growing the built-in strand\'s cells to compare.');
    let builtIn;
    try {
        builtIn = await growCells(programs, builtInStrand, run.generation, run.cells);
    } finally {
        run.comparing = false;
        if (run === lab.run) {
            updateButtons();
        }
    }
    if (run !== lab.run) {
        return;
    }
    if (!builtIn.exact) {
        labSay(builtIn.problem ?? builtIn.refused, true);
        return;
    }
    if (builtIn.exact.length < run.exact.length) {
        labSay(`The built-in strand's cells ran out of memory after cell ${builtIn.exact.length}; only those can be compared.`, true);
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

// The strand as the lab is handed it: every blank a learner may paste (line breaks, tabs,
// no-break spaces) one space, as Change the base reads them.
function strandAsTyped(text) {
    return text.replace(/\s+/g, ' ').trim();
}

// Changes, inserts (before the base of that number) or deletes one base of the strand, and
// shows the strand again in genes of nine, where a shift is plain to see.
function editStrand(edit) {
    const number = Number(labElement('lab-base-number').value);
    const bases = labStrand.value.replace(/\s+/g, '').split('');
    if (bases.length === 0 && edit !== 'insert') {
        refuseStrand('The strand is empty: type one, or press The built-in strand.');
        return;
    }
    const last = edit === 'insert' ? bases.length + 1 : bases.length;
    if (!Number.isInteger(number) || number < 1 || number > last) {
        refuseStrand(`Base number is a whole number from 1 to ${last}.`);
        return;
    }
    const letter = labElement('lab-base-letter').value;
    if (edit === 'change') {
        bases[number - 1] = letter;
    } else if (edit === 'insert') {
        bases.splice(number - 1, 0, letter);
    } else {
        bases.splice(number - 1, 1);
    }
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
    const strand = strandAsTyped(labStrand.value);
    if (strand.length > labLongestStrand) {
        refuseStrand(`The strand is ${strand.length.toLocaleString('en')} characters long; it needs ${fewestBases} to ${mostBases} bases (eight genes of nine are 72), and the page takes at most ${labLongestStrand} characters with blanks.`);
        labSay('The strand was refused: see under it.', true);
        labStrand.focus();
        return;
    }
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
    let grown;
    try {
        grown = await growCells(programs, strand, generation, cells);
    } catch (error) {
        grown = { problem: `cellsim_lab could not run: ${error.message}.` };
    } finally {
        // Whatever happened to the run, the next one can start.
        labButtons.run.disabled = false;
    }
    if (!grown.exact) {
        // The page chose every other option itself: a command line refused is a strand refused.
        if (grown.status === status.badInput) {
            refuseStrand(`${grown.refused[0].toUpperCase()}${grown.refused.slice(1)}.`);
            labSay('The strand was refused: see under it.', true);
            labStrand.focus();
        } else {
            labSay(grown.problem ?? `${grown.refused} (status ${grown.status})`, true);
        }
        return;
    }
    refuseStrand('');
    lab.run = { generation, cells, strand, ...grown, total: grown.exact.length, builtIn: null, comparing: false, picturesDrawn: false };
    window.cellsimLab = lab;
    if (generation === 'tree') {
        labElement('lab-pictures-box').hidden = false;
        drawPictures(strand);
    }
    labSay(grown.exact.length === 1 ? 'One cell grown; showing it.' : `${grown.exact.length} cells grown; showing them one by one.`);
    if (pace() === 0) {
        goOn();
    } else {
        stepOnce();
        goOn();
    }
}

// Starts the lab with `given`: where the programs are, and their memory.
export function startTheLab(given) {
    programs = given;
    if (labStrand.value === '') {
        labStrand.value = builtInStrand;
    }
    labElement('lab-controls').addEventListener('submit', startLab);
    labButtons.step.addEventListener('click', stepOnce);
    labButtons.pause.addEventListener('click', pause);
    labButtons.goOn.addEventListener('click', goOn);
    labButtons.compare.addEventListener('click', compare);
    labElement('lab-change-base').addEventListener('click', () => editStrand('change'));
    labElement('lab-insert-base').addEventListener('click', () => editStrand('insert'));
    labElement('lab-delete-base').addEventListener('click', () => editStrand('delete'));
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
