// The Picture view: the chosen cell as cellsim_lab --format svg draws it, the very picture the
// console writes, with what differs from the built-in strand marked and a card's genes named.
// The page adds what a screen offers beside it: the picture's description as text, the
// molecules of one gene lit together when one of them is pointed at or focused, a cell's
// mother dividing before it as it appears (cellsim_lab --format svg --division), and Saves as
// SVG and PNG. One picture is drawn at a time, the one last asked for, so that stepping at the
// fastest pace never waits for pictures.
import { offerDownload } from './download.js';
import { runToEnd, whatTheRunSaid } from './lab_runs.js';
import { status } from './program_facts.js';
import { couldNotRun } from './program_worker.js';
import { t } from './words.js';

const pictureElement = (id) => document.getElementById(id);
const pictureBox = pictureElement('lab-picture');
const pictureWords = pictureElement('lab-picture-words');
const pictureHeading = pictureElement('lab-picture-heading');
const saveSvgButton = pictureElement('lab-save-picture');
const savePngButton = pictureElement('lab-save-picture-png');
const printButton = pictureElement('lab-print-picture');
const divisionButton = pictureElement('lab-picture-division');

// What is asked for, what is being drawn, and what is shown: each a frame, { run, number,
// division }, the picture of cell `number`, or of its division where `division` is set.
const picture = { programs: null, wanted: null, drawing: false, shown: null, stepTimer: null };

const frameKey = ({ number, division }) => `${division ? 'division' : 'cell'} ${number}`;
const sameFrame = (one, other) => one !== null && other !== null && one.run === other.run && frameKey(one) === frameKey(other);

// The command line of a frame's picture.
function pictureArguments({ run, number, division }) {
    const args = ['--generation', run.generation, '--strand', run.strand, '--cells', String(number), '--format', 'svg'];
    if (division) {
        return [...args, '--division'];
    }
    return run.marked.length > 0 ? [...args, '--highlight', run.marked.join(',')] : args;
}

// The picture's SVG text, or why there is none.
async function drawnPicture(frame) {
    const drawn = await runToEnd(picture.programs, 'cellsim_lab', pictureArguments(frame));
    if (drawn.failed) {
        return { problem: couldNotRun('cellsim_lab', drawn.failed) };
    }
    if (drawn.status !== status.ended) {
        const why = whatTheRunSaid('cellsim_lab', drawn);
        // TRANSLATORS: {why} is what cellsim_lab said, in English, or "status" and its number.
        return { problem: t('The picture could not be drawn: {why}.', { why }) };
    }
    return { text: drawn.text };
}

function show(frame, drawn) {
    if (drawn.problem) {
        pictureBox.replaceChildren();
        pictureWords.textContent = drawn.problem;
        picture.shown = null;
    } else {
        // Timed, beside the readable cell, for the lab's benchmark in each engine.
        const started = performance.now();
        const document_ = new DOMParser().parseFromString(drawn.text, 'image/svg+xml');
        const svg = document.importNode(document_.documentElement, true);
        // Its drawn width, which the projector's large text multiplies.
        svg.style.setProperty('--drawn-width', `${svg.getAttribute('width')}px`);
        pictureBox.replaceChildren(svg);
        pictureWords.textContent = svg.querySelector('desc')?.textContent ?? '';
        picture.shown = { ...frame, text: drawn.text, width: Number(svg.getAttribute('width')), height: Number(svg.getAttribute('height')) };
        // Its height asked for, so that the time holds the layout too.
        performance.measure('cellsim-picture', { start: started, detail: { height: pictureBox.scrollHeight } });
    }
    // TRANSLATORS: {cell} is the number of the cell drawn.
    pictureHeading.textContent = frame.division ? t('Picture: cell {cell} divides', { cell: frame.number }) : t('Picture: cell {cell}', { cell: frame.number });
    for (const button of [saveSvgButton, savePngButton, printButton]) {
        button.disabled = picture.shown === null;
    }
    // What was focused went with the picture before; the gene pointed at stays lit.
    lighting.focused = null;
    lightGene();
}

// Draws what is wanted, one picture at a time; what was asked for meanwhile is drawn next.
async function drawWanted() {
    const frame = picture.wanted;
    if (picture.drawing || frame === null) {
        return;
    }
    if (sameFrame(picture.shown, frame)) {
        frame.onShown?.();
        return;
    }
    picture.drawing = true;
    frame.run.pictures ??= new Map();
    let drawn = frame.run.pictures.get(frameKey(frame));
    if (!drawn) {
        drawn = await drawnPicture(frame);
        if (!drawn.problem) {
            frame.run.pictures.set(frameKey(frame), drawn);
        }
    }
    picture.drawing = false;
    if (sameFrame(picture.wanted, frame)) {
        show(frame, drawn);
        frame.onShown?.();
        pictureBox.dispatchEvent(new Event('cellsim-picture-drawn'));
    } else {
        drawWanted();
    }
}

function want(frame) {
    clearTimeout(picture.stepTimer);
    picture.wanted = frame;
    drawWanted();
}

const motionReduced = () => matchMedia('(prefers-reduced-motion: reduce)').matches;

// The Picture view shows cell `number` of `run` (0 or a null run: none). `stepping`, the time
// between cells where the cells appear at a pace slow enough to watch, first shows its mother
// dividing for half that time; not where the system asks for reduced motion.
export function showPicture(run, number, stepping = 0) {
    divisionButton.disabled = !run || number < 2;
    if (!run || number === 0) {
        want(null);
        picture.shown = null;
        pictureBox.replaceChildren();
        pictureWords.textContent = '';
        pictureHeading.textContent = t('Picture');
        pictureElement('lab-picture-tree-link').hidden = true;
        for (const button of [saveSvgButton, savePngButton, printButton]) {
            button.disabled = true;
        }
        return;
    }
    pictureElement('lab-picture-tree-link').hidden = run.generation !== 'tree';
    const cell = { run, number, division: false };
    if (stepping > 0 && number >= 2 && !motionReduced()) {
        const dividing = {
            run,
            number: Math.floor(number / 2),
            division: true,
            onShown: () => {
                picture.stepTimer = setTimeout(() => want(cell), stepping / 2);
            },
        };
        want(dividing);
    } else {
        want(cell);
    }
}

// The division the chosen cell came from, shown until another cell is chosen.
function showDivision() {
    const shown = picture.wanted;
    if (shown && !shown.division && shown.number >= 2) {
        want({ run: shown.run, number: Math.floor(shown.number / 2), division: true });
    }
}

// The molecules of one gene lit together: the gene pointed at, else the gene focused.
const lighting = { pointed: null, focused: null };

function lightGene() {
    const gene = lighting.pointed ?? lighting.focused;
    for (const element of pictureBox.querySelectorAll('.linked')) {
        element.classList.remove('linked');
    }
    if (gene !== null) {
        for (const element of pictureBox.querySelectorAll(`[data-gene="${gene}"]`)) {
            element.classList.add('linked');
        }
    }
}

const geneAt = (target) => target instanceof Element ? target.closest('[data-gene]')?.getAttribute('data-gene') ?? null : null;

// The file a picture is saved as: named after the card where the run is a card's.
function pictureFileName(extension) {
    const { run, number, division } = picture.shown;
    const setup = run.cardCode && run.cardCode.length <= 200 ? run.cardCode : `${run.generation}`;
    return `cellsim-${setup}-cell-${number}${division ? '-divides' : ''}.${extension}`;
}

function saveSvg() {
    if (picture.shown) {
        offerDownload(new Blob([picture.shown.text], { type: 'image/svg+xml' }), pictureFileName('svg'));
    }
}

// The picture as a PNG twice its size, on white, sharp on a slide or a projector.
async function savePng() {
    if (!picture.shown) {
        return;
    }
    const { text, width, height } = picture.shown;
    const address = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
    try {
        const image = new Image();
        image.src = address;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = width * 2;
        canvas.height = height * 2;
        const context = canvas.getContext('2d');
        context.fillStyle = '#ffffff';
        context.fillRect(0, 0, canvas.width, canvas.height);
        context.drawImage(image, 0, 0, canvas.width, canvas.height);
        const png = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        if (!png) {
            // TRANSLATORS: stands in the brackets of "The PNG could not be made ({problem}); ...".
            throw new Error(t('the browser made no PNG'));
        }
        offerDownload(png, pictureFileName('png'));
    } catch (error) {
        // TRANSLATORS: {problem} says why, often in the browser's own words; "Save the picture" is a button.
        pictureWords.textContent = t('The PNG could not be made ({problem}); Save the picture as SVG instead.', { problem: error.message });
    } finally {
        URL.revokeObjectURL(address);
    }
}

// The picture printed alone: a list cell on one A4 page with its key; a tree cell, taller,
// at the page's width over as many pages as it needs.
function printPicture() {
    const printing = picture.shown?.run.generation === 'tree' ? 'print-picture-tall' : 'print-picture';
    document.documentElement.classList.add('print-picture', printing);
    addEventListener('afterprint', () => document.documentElement.classList.remove('print-picture', printing), { once: true });
    window.print();
}

// Starts the view with where the programs are.
export function startThePicture(programs) {
    picture.programs = programs;
    const follow = (source, target) => {
        lighting[source] = geneAt(target);
        lightGene();
    };
    pictureBox.addEventListener('pointerover', (event) => follow('pointed', event.target));
    pictureBox.addEventListener('pointerleave', () => follow('pointed', null));
    pictureBox.addEventListener('focusin', (event) => follow('focused', event.target));
    pictureBox.addEventListener('focusout', () => follow('focused', null));
    saveSvgButton.addEventListener('click', saveSvg);
    savePngButton.addEventListener('click', savePng);
    printButton.addEventListener('click', printPicture);
    divisionButton.addEventListener('click', showDivision);
}
