// The lab: runs cellsim_lab with a learner's strand, once for the exact text and once for the
// readable form (its named lines as JSON, --labels --format json), and shows the cells one at a time at a chosen pace,
// with the division tree (lab_tree.js), the readable cell (lab_readable.js), a tree cell's
// pictures and, on Compare, the built-in strand's cells beside them.
import { drawDivisionTree, labMostCells } from './lab_tree.js';
import { showPicture, startThePicture } from './lab_picture.js';
import { readableLines } from './lab_readable.js';
import { resultsFileName, saveResults } from './lab_results.js';
import { growCells, runToEnd } from './lab_runs.js';
import { couldNotRun } from './program_worker.js';
import { builtInStrand, fewestBases, mostBases, status } from './program_facts.js';
import { keepTypingWithinTheRecord, printRecord, showRecord } from './record.js';
import { withEdit } from './strand_edits.js';
import { strandDifferences } from './strand_words.js';
import { number, t, tn } from './words.js';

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
const labReadableHeading = labElement('lab-readable-heading');
const labTree = labElement('lab-tree');
const labTreeNote = labElement('lab-tree-note');
const labComparisonBox = labElement('lab-comparison-box');
const labComparison = labElement('lab-comparison');
const labComparisonHeading = labElement('lab-comparison-heading');
const baseNumber = labElement('lab-base-number');
const baseLetter = labElement('lab-base-letter');

// Where the programs are and how much memory each may take (see main.js).
let programs = null;

const labButtons = {
    run: labElement('lab-run'),
    step: labElement('lab-step'),
    pause: labElement('lab-pause'),
    goOn: labElement('lab-go-on'),
    compare: labElement('lab-compare'),
    saveResults: labElement('lab-save-results'),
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
    // The cell every view shows: cell 1, the cell the worksheet reads, until the learner chooses
    // another in the division tree.
    selected: 0,
    chosen: false,
};

function stopTimer() {
    clearTimeout(lab.timer);
    lab.timer = null;
}

// Cells a second; 0 for all at once.
function pace() {
    return Number(labElement('lab-pace').value);
}

// A button that was just disabled cannot keep the focus: it goes to the button that takes over
// (Pause and Go on take over from each other), else to Compare, never to Run, where a second
// press of the same key would start the run again.
const successors = {
    pause: ['goOn', 'step', 'compare'],
    goOn: ['pause', 'step', 'compare'],
    step: ['pause', 'goOn', 'compare'],
    compare: ['pause', 'goOn', 'step', 'saveResults'],
    saveResults: ['compare', 'pause', 'goOn', 'step'],
};

function updateButtons() {
    const run = lab.run;
    const more = run !== null && lab.shown < run.exact.length;
    labButtons.step.disabled = !more;
    labButtons.pause.disabled = !more || lab.timer === null;
    labButtons.goOn.disabled = !more || lab.timer !== null;
    labButtons.compare.disabled = run === null || run.comparing;
    labButtons.saveResults.disabled = run === null || run.saving;
    const focused = Object.keys(successors).find((name) => labButtons[name] === document.activeElement);
    if (focused && labButtons[focused].disabled) {
        const next = successors[focused].find((name) => !labButtons[name].disabled);
        (next ? labButtons[next] : labStatus).focus();
    }
}

// What the status says while cells appear, and which cell the views show if the learner chose one.
function progress(run) {
    if (lab.shown >= run.exact.length) {
        return allShown(run);
    }
    const values = { cell: lab.shown, cells: run.exact.length, selected: lab.selected };
    // TRANSLATORS: {cell} is the number of the cell just shown, {cells} how many the run has,
    // {selected} the number of the cell the learner chose.
    return lab.chosen && lab.selected !== lab.shown ? t('Cell {cell} of {cells}. Every view shows cell {selected}.', values) : t('Cell {cell} of {cells}.', values);
}

// Cells appear slowly enough to watch them divide: one a second or slower.
const watchablePace = () => pace() > 0 && pace() <= 1;

// Shows the next cell; `watched`, where the learner is watching the cells appear (Step, or a
// slow pace) and has chosen none, makes the picture follow the new cell, after its mother dividing.
function showNextCell(watched = false) {
    const run = lab.run;
    // Only cells the program printed: there is none past its last.
    if (lab.shown >= run.exact.length) {
        return;
    }
    const text = document.createElement('span');
    text.className = 'exact-cell';
    text.textContent = run.exact[lab.shown];
    labExact.append(text);
    lab.shown += 1;
    lab.selected = Math.max(lab.selected, 1);
    // The exact text follows the cells as they appear, until the learner chooses one.
    if (!lab.chosen) {
        labExact.scrollTop = labExact.scrollHeight;
    }
    showSelected(watched && !lab.chosen ? { number: lab.shown, stepping: watchablePace() ? 1000 / pace() : 1000 } : null);
}

// Shows the next cell now, then the rest at the pace, one by one; `waitFirst` waits a beat
// before the next one, as after the first cell of a run.
function goOn(waitFirst = false) {
    stopTimer();
    if (lab.shown >= lab.run.exact.length) {
        updateButtons();
        return;
    }
    const interval = () => (pace() === 0 ? 0 : 1000 / pace());
    const step = () => {
        if (pace() === 0) {
            // Full speed: the rest at once.
            while (lab.shown < lab.run.exact.length) {
                showNextCell();
            }
        } else {
            showNextCell(watchablePace());
        }
        lab.timer = lab.shown < lab.run.exact.length ? setTimeout(step, interval()) : null;
        labSay(progress(lab.run));
        updateButtons();
    };
    lab.timer = setTimeout(step, waitFirst ? interval() : 0);
    updateButtons();
}

// What the status says once every cell of a run is shown.
function allShown(run) {
    if (run.ranOutAfter !== null) {
        // TRANSLATORS: {count} cells were grown before memory ran out, of the {cells} cells asked for.
        return tn('Memory ran out after cell {count} of the {cells} asked for: that one cell is shown.',
            'Memory ran out after cell {count} of the {cells} asked for: those {count} cells are shown.', run.ranOutAfter, { cells: run.cells });
    }
    return tn('The one cell is shown.', 'All {count} cells are shown.', run.exact.length);
}

function pause() {
    stopTimer();
    // TRANSLATORS: Step and Go on are the lab's buttons.
    labSay(t('Paused after cell {cell} of {cells}: Step shows one more, Go on the rest.', { cell: lab.shown, cells: lab.run.exact.length }));
    updateButtons();
}

function stepOnce() {
    stopTimer();
    showNextCell(true);
    labSay(progress(lab.run));
    updateButtons();
}

// The learner chose `cell` in the division tree: every view shows it.
function choose(cell) {
    lab.selected = cell;
    lab.chosen = true;
    showSelected();
    const text = labExact.children[cell - 1];
    if (text) {
        labExact.scrollTop = text.offsetTop - labExact.firstElementChild.offsetTop;
    }
    labSay(lab.run.builtIn
        ? t('Every view shows cell {cell}: its exact text is marked, and its readable form and the comparison are shown.', { cell })
        : t('Every view shows cell {cell}: its exact text is marked, and its readable form is shown.', { cell }));
}

// The selected cell in every view: marked in the exact text, in the readable form, in the
// division tree, and in the comparison where there is one; in the picture too, unless the
// picture follows a new cell as it appears (`following`: its number and the time between cells).
function showSelected(following = null) {
    const run = lab.run;
    const number = lab.selected;
    [...labExact.children].forEach((text, at) => text.classList.toggle('chosen', at === number - 1));
    // Timed, beside the picture's drawing, for the lab's benchmark in each engine.
    const started = performance.now();
    labReadable.replaceChildren(...(number > 0 ? readableLines(run.readable[number - 1], null, run.marked) : []));
    // Its height asked for, so that the time holds the layout too.
    performance.measure('cellsim-readable-cell', { start: started, detail: { height: labReadable.offsetHeight } });
    labReadableHeading.textContent = number > 0 ? t('Readable cell: cell {cell}', { cell: number }) : t('Readable cell');
    drawDivisionTree(labTree, labTreeNote, run, lab.shown, lab.selected, choose);
    showComparison();
    if (!labElement('lab-picture-box').hidden) {
        showPicture(run, following ? following.number : number, following ? following.stepping : 0);
    }
}

// ---- The pictures of a tree cell ---------------------------------------------------------------

// (looked up when drawn, in the language chosen by then)
const pictureNames = () => ({
    full_picture: t('Picture 1, the full picture: a composite that holds one composite of eight, each with 10 references to one molecule (each daughter gets a picture like it in picture 3)'),
    long_proteins: t('Picture 2: three composites, each with 20 references to one of its long proteins'),
});

// Why the pictures cannot be drawn, saying what is missing and what to do; null where they can.
function whyNoPictures(drawn) {
    if (drawn.failed) {
        return couldNotRun('cellsim_pictures', drawn.failed);
    }
    if (drawn.status !== status.ended) {
        // What the program said, as it said it.
        return drawn.errors.trim() ? `${drawn.errors.trim()}.` : t('cellsim_pictures ended with status {status}.', { status: drawn.status });
    }
    if (typeof Viz !== 'object') {
        return t('viz-global.js, which lays them out, did not load; unpack the whole web ZIP again, or open cellsim.html.');
    }
    return null;
}

// Lays out the pictures cellsim_pictures describes for the strand, with Graphviz (Viz.js).
async function drawPictures(strand) {
    const box = labElement('lab-pictures');
    box.replaceChildren();
    const drawn = await runToEnd(programs, 'cellsim_pictures', ['--strand', strand]);
    const why = whyNoPictures(drawn);
    if (why) {
        // TRANSLATORS: {problem} is why, a sentence of its own with its full stop.
        box.textContent = t('The pictures could not be drawn: {problem}', { problem: why });
        return;
    }
    const viz = await Viz.instance();
    const names = pictureNames();
    for (const graph of drawn.text.split(/(?=^digraph )/m)) {
        const name = /^digraph (\w+)/.exec(graph)?.[1] ?? '';
        const figure = document.createElement('figure');
        const caption = document.createElement('figcaption');
        caption.textContent = names[name] ?? name;
        // Viz.js measures text by the fonts it knows; a monospace one it knows keeps labels in their boxes.
        const svg = viz.renderSVGElement(graph.replaceAll('"DejaVu Sans Mono"', '"Courier"'));
        svg.setAttribute('role', 'img');
        svg.setAttribute('aria-label', caption.textContent);
        svg.classList.add('picture');
        // On a phone the picture fitted to the screen has letters too small to read: the larger
        // view shows it at its own size, in a box that scrolls.
        const view = document.createElement('div');
        view.className = 'picture-view';
        view.append(svg);
        const larger = document.createElement('button');
        larger.type = 'button';
        larger.textContent = t('Larger view');
        larger.setAttribute('aria-pressed', 'false');
        larger.addEventListener('click', () => {
            const full = figure.classList.toggle('full-size');
            larger.setAttribute('aria-pressed', String(full));
        });
        figure.append(caption, larger, view);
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
        box.append(title, ...readableLines(text, other, run.marked));
        return box;
    };
    const yours = run.readable[number - 1];
    const builtIn = run.builtIn.readable[number - 1];
    labComparison.replaceChildren(
        column(t('Cell {cell}, your strand', { cell: number }), yours, builtIn),
        column(t('Cell {cell}, the built-in strand', { cell: number }), builtIn, yours));
    labComparisonBox.hidden = false;
}

// The built-in strand's cells for `run`, grown once however often Compare or the record ask.
function builtInCellsOf(run) {
    run.builtInGrowing ??= growCells(programs, builtInStrand, run.generation, run.cells);
    return run.builtInGrowing;
}

// The learner's record of `run`: the prediction beside what changed in cell 1.
function recordOf(run, builtIn) {
    showRecord({ prediction: run.prediction, card: run.card, yours: run.readable[0], builtIn: builtIn.readable[0] });
}

// Where the learner wrote a prediction, the record shows it beside what changed once the run
// is grown, without Compare; nothing moves the focus meanwhile.
async function recordAfterRun(run) {
    const builtIn = await builtInCellsOf(run);
    if (run === lab.run && builtIn.exact && builtIn.readable.length > 0 && labElement('lab-record-box').hidden) {
        recordOf(run, builtIn);
    }
}

// Does `work` for `run` with its `busy` flag set ('comparing' or 'saving'), so that the button
// that started it stays disabled until it has its answer.
async function whileBusy(run, busy, work) {
    run[busy] = true;
    updateButtons();
    try {
        return await work();
    } finally {
        run[busy] = false;
        if (run === lab.run) {
            updateButtons();
        }
    }
}

async function compare() {
    const run = lab.run;
    if (!run || run.comparing) {
        return;
    }
    if (isBuiltIn(run.strand)) {
        labSay(t('Your strand is the built-in one: nothing to compare.'));
        return;
    }
    labSay(t('Growing the built-in strand\'s cells to compare.'));
    const builtIn = await whileBusy(run, 'comparing', () => builtInCellsOf(run));
    if (run !== lab.run) {
        return;
    }
    if (!builtIn.exact) {
        // The next press tries again.
        run.builtInGrowing = null;
        labSay(builtIn.problem ?? builtIn.refused, true);
        return;
    }
    if (builtIn.exact.length < run.exact.length) {
        // TRANSLATORS: {cell} is the number of the built-in strand's last cell: cells 1 to {cell} can be compared.
        labSay(t('The built-in strand\'s cells ran out of memory after cell {cell}; only those can be compared.', { cell: builtIn.exact.length }), true);
    }
    run.builtIn = builtIn;
    labSay(t('Compared below: in cell {cell}, the bases and amino acids your strand changed are marked.', { cell: lab.selected }));
    showComparison();
    recordOf(run, builtIn);
    // The result in view, and the focus on it, where the learner reads on.
    labComparisonHeading.focus();
    labComparisonBox.scrollIntoView({ block: 'start' });
}

// ---- Save results ----------------------------------------------------------------------------

async function saveTheResults() {
    const run = lab.run;
    if (!run || run.saving) {
        return;
    }
    labSay(t('cellsim_lab is writing the results.'));
    const problem = await whileBusy(run, 'saving', () => saveResults(programs, run));
    if (run === lab.run) {
        // TRANSLATORS: {file} is the name of the file saved.
        labSay(problem ?? t('The results are saved as {file}: a row for each cell, for a spreadsheet.', { file: resultsFileName(run) }), problem !== null);
    }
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
    const number = baseNumber.value.trim() === '' ? NaN : Number(baseNumber.value);
    const bases = labStrand.value.replace(/\s+/g, '').split('');
    if (bases.length === 0 && edit !== 'insert') {
        // TRANSLATORS: The built-in strand is the name of a button.
        refuseStrand(t('The strand is empty: type one, or press The built-in strand.'));
        return;
    }
    const last = edit === 'insert' ? bases.length + 1 : bases.length;
    if (!Number.isInteger(number) || number < 1 || number > last) {
        // TRANSLATORS: Base number is the name of a box; {last} is the strand's last base number.
        refuseStrand(t('Base number is a whole number from 1 to {last}.', { last }));
        return;
    }
    const letter = baseLetter.value;
    if (edit !== 'delete' && letter === '') {
        refuseStrand(t('Choose the letter of the base: A, C, G or T.'));
        return;
    }
    if (edit === 'change') {
        bases[number - 1] = letter;
    } else if (edit === 'insert') {
        bases.splice(number - 1, 0, letter);
    } else {
        bases.splice(number - 1, 1);
    }
    labStrand.value = strandInGenes(bases.join(''));
    refuseStrand('');
    // As a card's code writes it: S19A, I19A, D19.
    if (strandEdits !== null) {
        strandEdits = withEdit(strandEdits, { what: { change: 'S', insert: 'I', delete: 'D' }[edit], base: number, letter });
    }
    // Applied: the boxes are empty again, so that what stands in them is never a change left out.
    clearBaseBoxes();
    sayHowTheStrandDiffers();
    putCardAway();
}

function clearBaseBoxes() {
    baseNumber.value = '';
    baseLetter.value = '';
}

// A base number or letter typed but not applied to the strand, in a sentence saying how to
// apply it; null where the boxes are empty.
function unappliedBase() {
    const number = baseNumber.value.trim();
    const letter = baseLetter.value;
    // (a number box holding what is not a number has the value '')
    if (baseNumber.validity.badInput) {
        // TRANSLATORS: Change the base and Run are the names of buttons.
        return t('The base number box holds something that is not a number: empty it, or type a base number and press Change the base first, then Run.');
    }
    if (number !== '' && letter !== '') {
        // TRANSLATORS: {number} is the base number typed, {letter} the base's letter (A, C, G or T).
        return t('Base {number} and the letter {letter} are not in your strand yet: press Change the base first, then Run.', { number, letter });
    }
    if (number !== '') {
        // TRANSLATORS: {number} is the base number typed.
        return t('Base {number} is typed but not in your strand yet: choose its letter and press Change the base first, then Run.', { number });
    }
    if (letter !== '') {
        // TRANSLATORS: {letter} is the base's letter (A, C, G or T).
        return t('The letter {letter} is chosen but not in your strand yet: type its base number and press Change the base first, then Run.', { letter });
    }
    return null;
}

const isBuiltIn = (strand) => strand.replace(/\s+/g, '').toUpperCase() === builtInStrand.replace(/\s+/g, '');

function sayHowTheStrandDiffers() {
    labElement('lab-strand-differs').textContent = strandDifferences(labStrand.value, strandEdits);
}

// The edits made to the built-in strand with the buttons, in order, for a card's code; null
// once the strand was typed by hand.
let strandEdits = [];

// What the lab is set to grow: the kind of cell, the cells, the pace, and the strand as typed,
// with the edits of the built-in strand that made it where they are known.
export function labSetup() {
    return {
        generation: labElement('lab-generation').value,
        cells: Number(labElement('lab-cells').value),
        pace: labElement('lab-pace').value,
        strand: strandAsTyped(labStrand.value),
        edits: strandEdits === null ? null : [...strandEdits],
    };
}

// The card the lab was last set by (its title and instruction, and its code where it has one),
// for the learner's record and the results' file, and the kind of cell and cells it set.
let heldCard = null;
let cardCells = null;
// The genes whose lines the readable cell marks, as that card says.
let markedGenes = [];

// Sets the lab to grow a setup (a card's, `card` its title and instruction): its kind of cell,
// cells and strand, its pace if it has one, and the genes whose lines it marks.
export function setLabSetup({ generation, cells, pace, strand, edits, highlight }, card = null) {
    heldCard = card;
    cardCells = { generation, cells };
    markedGenes = Array.isArray(highlight) ? highlight.filter((gene) => Number.isInteger(gene) && gene >= 0 && gene <= 7) : [];
    labElement('lab-generation').value = generation;
    labElement('lab-cells').value = String(cells);
    if (pace !== undefined && [...labElement('lab-pace').options].some((option) => option.value === pace)) {
        labElement('lab-pace').value = pace;
    }
    labStrand.value = strandInGenes(strand);
    strandEdits = edits ?? null;
    // The whole setup is the card's: nothing typed before it is left to apply.
    clearBaseBoxes();
    sayHowTheStrandDiffers();
    refuseStrand('');
}

// The code of the card the lab grows as it is now set, or null where it is not a card's, or
// its kind of cell or cells were changed since.
function cardCodeOf(generation, cells) {
    return heldCard?.code && cardCells.generation === generation && cardCells.cells === cells ? heldCard.code : null;
}

// The strand is no longer the card's: the card and the genes it marks no longer apply, to the
// next run nor to its record (a run already under way keeps its own).
function putCardAway() {
    if (heldCard === null && markedGenes.length === 0) {
        return;
    }
    heldCard = null;
    markedGenes = [];
    labElement('lab-card-box').hidden = true;
    labSay(t('The strand is no longer the card\'s, so the card and its marks are put away.'));
}

// Why the lab cannot grow `cells` cells, in the page's sentence, or null where it can.
export function cellsProblem(cells) {
    return Number.isInteger(cells) && cells >= 1 && cells <= labMostCells
        // TRANSLATORS: Cells is the name of a box; {most} is the most cells the page grows.
        ? null : t('Cells is a whole number from 1 to {most} here (cellsim_lab on a console takes more).', { most: labMostCells });
}

function refuseStrand(text) {
    labStrandProblem.textContent = text;
    labStrand.setAttribute('aria-invalid', text ? 'true' : 'false');
}

async function startLab(event) {
    event.preventDefault();
    const unapplied = unappliedBase();
    if (unapplied) {
        labSay(unapplied, true);
        labElement('lab-change-base').focus();
        return;
    }
    stopTimer();
    const generation = labElement('lab-generation').value;
    const cells = Number(labElement('lab-cells').value);
    if (cellsProblem(cells)) {
        labSay(cellsProblem(cells), true);
        return;
    }
    const strand = strandAsTyped(labStrand.value);
    if (strand.length > labLongestStrand) {
        // TRANSLATORS: {count} is the strand's length in characters; a strand needs {fewest} to {most}
        // bases; the page takes at most {longest} characters.
        refuseStrand(tn('The strand is {count} character long; it needs {fewest} to {most} bases (eight genes of nine are 72), and the page takes at most {longest} characters with blanks.',
            'The strand is {count} characters long; it needs {fewest} to {most} bases (eight genes of nine are 72), and the page takes at most {longest} characters with blanks.',
            strand.length, { count: number(strand.length), fewest: fewestBases, most: mostBases, longest: labLongestStrand }));
        labSay(t('The strand was refused: see under it.'), true);
        labStrand.focus();
        return;
    }
    // The run keeps the setup it was started with, whatever is opened while it grows.
    const setup = { prediction: labElement('lab-prediction').value.trim(), card: heldCard, marked: markedGenes, cardCode: cardCodeOf(generation, cells) };
    lab.run = null;
    lab.shown = 0;
    lab.selected = 0;
    lab.chosen = false;
    labExact.textContent = '';
    labReadable.replaceChildren();
    labReadableHeading.textContent = t('Readable cell');
    labTree.replaceChildren();
    labTreeNote.textContent = '';
    labComparisonBox.hidden = true;
    showPicture(null, 0);
    labElement('lab-record-box').hidden = true;
    labElement('lab-pictures-box').hidden = true;
    updateButtons();
    labButtons.run.disabled = true;
    labSay(t('cellsim_lab is growing the cells.'));
    let grown;
    try {
        grown = await growCells(programs, strand, generation, cells);
    } catch (error) {
        grown = { problem: t('cellsim_lab could not run: {problem}.', { problem: error.message }) };
    } finally {
        // Whatever happened to the run, the next one can start.
        labButtons.run.disabled = false;
    }
    if (!grown.exact) {
        // The page chose every other option itself: a command line refused is a strand refused.
        if (grown.status === status.badInput) {
            refuseStrand(`${grown.refused[0].toUpperCase()}${grown.refused.slice(1)}.`);
            labSay(t('The strand was refused: see under it.'), true);
            labStrand.focus();
        } else {
            // TRANSLATORS: {problem} is what cellsim_lab said, in English; {status} the number it ended with.
            labSay(grown.problem ?? t('{problem} (status {status})', { problem: grown.refused, status: grown.status }), true);
        }
        return;
    }
    refuseStrand('');
    lab.run = { generation, cells, strand, ...setup, ...grown, total: grown.exact.length, builtIn: null, builtInGrowing: null, comparing: false, saving: false, picturesDrawn: false };
    window.cellsimLab = lab;
    if (generation === 'tree') {
        labElement('lab-pictures-box').hidden = false;
        drawPictures(strand);
    }
    if (setup.prediction) {
        recordAfterRun(lab.run);
    }
    labSay(tn('One cell grown; showing it.', '{count} cells grown; showing them one by one.', grown.exact.length));
    if (pace() === 0) {
        goOn();
    } else {
        stepOnce();
        goOn(true);
    }
}

// Draws the views again, as after the page's text size changed.
export function redrawTheLab() {
    if (lab.run) {
        showSelected();
    }
}

// Says why the lab cannot run here, where the programs cannot; nothing can be pressed.
export function refuseTheLab(problem) {
    if (labStrand.value === '') {
        labStrand.value = builtInStrand;
    }
    sayHowTheStrandDiffers();
    for (const button of labElement('lab').querySelectorAll('button')) {
        button.disabled = true;
    }
    // TRANSLATORS: {problem} is a sentence saying why the programs cannot run.
    labSay(t('The lab cannot run here either. {problem}', { problem }), true);
}

// Starts the lab with `given`: where the programs are, and their memory.
export function startTheLab(given) {
    programs = given;
    if (labStrand.value === '') {
        labStrand.value = builtInStrand;
    }
    sayHowTheStrandDiffers();
    labElement('lab-controls').addEventListener('submit', startLab);
    labButtons.step.addEventListener('click', stepOnce);
    labButtons.pause.addEventListener('click', pause);
    labButtons.goOn.addEventListener('click', () => goOn());
    labButtons.compare.addEventListener('click', compare);
    labButtons.saveResults.addEventListener('click', saveTheResults);
    labElement('lab-print-record').addEventListener('click', printRecord);
    keepTypingWithinTheRecord();
    labElement('lab-change-base').addEventListener('click', () => editStrand('change'));
    labElement('lab-insert-base').addEventListener('click', () => editStrand('insert'));
    labElement('lab-delete-base').addEventListener('click', () => editStrand('delete'));
    labElement('lab-built-in').addEventListener('click', () => {
        labStrand.value = builtInStrand;
        strandEdits = [];
        refuseStrand('');
        sayHowTheStrandDiffers();
        putCardAway();
    });
    labStrand.addEventListener('input', () => {
        strandEdits = null;
        sayHowTheStrandDiffers();
        putCardAway();
    });
    labElement('lab-show-readable').addEventListener('change', (event) => {
        labElement('lab-readable-box').hidden = !event.target.checked;
    });
    startThePicture(programs);
    labElement('lab-show-picture').addEventListener('change', (event) => {
        labElement('lab-picture-box').hidden = !event.target.checked;
        showPicture(event.target.checked ? lab.run : null, lab.selected);
    });
    labButtons.run.disabled = false;
    labSay(t('Change the strand if you like, and press Run.'));
}
