// Experiment cards in the page: a teacher prepares one from the lab's setup, with a title and an
// instruction, and hands it out as its code or as a card page (a copy of this one-file page
// with the card inside); a learner types the code, opens the card page, or opens the page's
// address with the code (?card=, as the card's QR picture holds it), and the lab is set as the
// card says. cellsim_lab reads and writes the codes (--card, --edits, --setup), so the
// page and the console agree on every card.
import { strToU8, zipSync } from 'fflate';
import QRCode from 'qrcode';
import { linesShownSafely, quotedBriefly, shownSafely } from './address.js';
import { offerDownload } from './download.js';
import { listedInWords } from './in_words.js';
import { cellsProblem, labSetup, setLabSetup } from './lab.js';
import { runToEnd } from './lab_runs.js';
import { labMostCells } from './lab_tree.js';
import { builtInStrand, fewestBases, lessonCards, mostBases, status } from './program_facts.js';
import { couldNotRun } from './program_worker.js';
import { language, number, sourceLanguage, t, tn } from './words.js';

// The card format the page writes; a card names its own, and the page reads every one up to it.
const cardFormat = 1;
const element = (id) => document.getElementById(id);

// The longest code the page takes, its blanks left out: far longer than a code a learner types,
// while a paste of megabytes is refused before any work. The card maker makes none longer.
const longestCode = 4000;

// The lab's refusal as a sentence of the page: without the program's name, from a capital.
function sentence(errors) {
    const text = errors.trim().replace(/^cellsim_lab: /, '');
    return `${text.charAt(0).toUpperCase()}${text.slice(1)}.`;
}

// What cellsim_lab grows with `args`, as its setup, or why it cannot (in `refused`, the
// program's own words where it refused them).
async function setupOf(programs, args) {
    const result = await runToEnd(programs, 'cellsim_lab', [...args, '--setup']);
    if (result.failed) {
        return { problem: couldNotRun('cellsim_lab', result.failed) };
    }
    if (result.status !== status.ended) {
        return { problem: sentence(result.errors), refused: result.errors.trim().replace(/^cellsim_lab: /, '') };
    }
    return { setup: JSON.parse(result.text) };
}

// A code as it may come pasted from a document or a message: dashes of every kind as '-', and
// blanks of every kind (no-break spaces too) and invisible marks left out, since cellsim_lab
// reads only '-' between the parts and the keyboard's blanks.
const codeAsTyped = (typed) => typed.normalize('NFKC').replace(/[\p{Pd}\u2212]/gu, '-').replace(/[\s\p{Cf}]/gu, '');

const marksGenes = (genes) => Array.isArray(genes) && genes.length > 0;

// What the card marks, in words; empty where it marks nothing.
function marksInWords(genes) {
    if (!marksGenes(genes)) {
        return '';
    }
    // TRANSLATORS: {genes} lists the numbers of the genes marked, as "2, 3 and 4".
    return tn('The card marks the lines of gene {genes} in the readable cell.', 'The card marks the lines of genes {genes} in the readable cell.',
        genes.length, { genes: listedInWords(genes.map(String)) });
}

// Shows a card's title, instruction and marks above the lab, in place of any card shown before,
// as text (never as markup; its words already shown safely).
function showCard(card) {
    // TRANSLATORS: {title} is the title a teacher gave the card.
    element('lab-card-title').textContent = card.title ? t('The card: {title}', { title: card.title }) : t('The card: an experiment');
    element('lab-card-instruction').textContent = card.instruction;
    element('lab-card-instruction').hidden = card.instruction === '';
    element('lab-card-marks').textContent = marksInWords(card.highlight);
    element('lab-card-marks').hidden = element('lab-card-marks').textContent === '';
    element('lab-card-box').hidden = false;
}

function labSays(text, problem) {
    element('lab-status').textContent = text;
    element('lab-status').classList.toggle('problem', problem);
}

// Why a code's setup cannot be opened here, or null where it can.
async function openedCode(programs, code) {
    if (code.length > longestCode) {
        // TRANSLATORS: {most} is the most characters a card's code may have.
        return { problem: tn('The card code is {count} character long, and a card\'s code has at most {most}: check what was pasted.',
            'The card code is {count} characters long, and a card\'s code has at most {most}: check what was pasted.',
            code.length, { count: number(code.length), most: number(longestCode) }) };
    }
    const opened = await setupOf(programs, ['--card', code]);
    if (opened.setup && opened.setup.cells > labMostCells) {
        // TRANSLATORS: {most} is the most cells this page grows.
        return { problem: tn('The card grows {count} cell, and this page grows at most {most} (cellsim_lab on a console takes more).',
            'The card grows {count} cells, and this page grows at most {most} (cellsim_lab on a console takes more).',
            opened.setup.cells, { most: labMostCells }) };
    }
    return opened;
}

// Opens the card of `code` (as typed): the lab is set as it says, or the problem is said under
// Card code and nothing is set. A card of the lesson comes with its title and question.
// Returns whether it opened.
async function openCode(programs, code) {
    const problem = element('lab-card-problem');
    const field = element('lab-card-code');
    problem.textContent = '';
    field.removeAttribute('aria-invalid');
    const opened = await openedCode(programs, code);
    if (opened.problem) {
        problem.textContent = opened.problem;
        field.setAttribute('aria-invalid', 'true');
        field.focus();
        return false;
    }
    // cellsim_lab gives the code as it writes it, whichever way it was typed.
    const lesson = lessonCards.find((ready) => ready.code === opened.setup.card);
    const card = {
        // TRANSLATORS: the title of a card that has none, {code} its code (as CS1-L7-S19A-H2-9).
        title: lesson ? lesson.title : t('Card {code}', { code: opened.setup.card }),
        instruction: lesson ? lesson.question : '',
        highlight: opened.setup.highlight,
        code: opened.setup.card,
    };
    setLabSetup(opened.setup, card);
    showCard(card);
    const genes = card.highlight;
    // TRANSLATORS: {code} is the card's code; {genes} lists the numbers of the genes marked, as "2, 3 and 4".
    labSays(marksGenes(genes) ? tn('The card {code} is set: press Run. The card marks the lines of gene {genes} in the readable cell.',
        'The card {code} is set: press Run. The card marks the lines of genes {genes} in the readable cell.',
        genes.length, { code: card.code, genes: listedInWords(genes.map(String)) })
        : t('The card {code} is set: press Run.', { code: card.code }), false);
    return true;
}

// Does `work` with Run and Open the card held until it is done: a run meanwhile would grow the
// lab's own strand.
async function whileTheCardOpens(work) {
    const waiting = [element('lab-run'), element('lab-open-card')];
    waiting.forEach((button) => {
        button.disabled = true;
    });
    try {
        return await work();
    } finally {
        waiting.forEach((button) => {
            button.disabled = false;
        });
    }
}

// The card a page's address names (?card=CODE, as a card's QR picture holds it), opened as if
// typed in Card code. The code comes from outside the page: it is shown only safely.
async function openAddressCard(programs) {
    const given = new URLSearchParams(location.search).get('card');
    if (given === null) {
        return;
    }
    const code = codeAsTyped(given);
    element('lab-card-code').value = code.length <= longestCode ? shownSafely(code) : '';
    labSays(t('Opening the card the address names.'), false);
    if (!await whileTheCardOpens(() => openCode(programs, code))) {
        labSays(t('The card the address names cannot be opened: see under Card code.'), true);
    }
    element('lab').scrollIntoView();
}

// The name of a card page: cellsim-<its title, in small letters and dashes>.html.
function cardPageName(title) {
    const words = title.toLowerCase().normalize('NFKD').replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '').slice(0, 40);
    return `cellsim-${words || 'card'}.html`;
}

// JSON that can stand inside a <script> element.
const scriptSafeJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

let made = null;
// The QR picture of the card made, as an SVG file; null where it has none.
let madeQr = null;

// A QR picture's modules (its small squares) are each a quarter of the text's size, 4 px at the
// usual size, which a tablet's camera reads from a screen; a picture of more modules across,
// margin included, than fit a phone's screen so is not drawn.
const qrOptions = { errorCorrectionLevel: 'M', margin: 2 };
const qrModuleRem = 0.25;
const qrMostModules = 81;

// Where the page is served, a phone's camera opens the address a QR picture holds: the page's
// own, with the card. A page opened from a file has no address a phone could open, so the
// picture holds the code alone.
const servedOverHttp = () => location.protocol === 'http:' || location.protocol === 'https:';
// The address carries the page's language too, so that the card opens in the language it was
// made in; all but English, the page's own, which is left out to keep the picture small (the
// learner's own choice of language then holds).
const languageInAddress = () => (language() === sourceLanguage ? '' : `&lang=${encodeURIComponent(language())}`);
const qrTextOf = (code) => (servedOverHttp() ? `${location.origin}${location.pathname}?card=${encodeURIComponent(code)}${languageInAddress()}` : code);

// A QR picture of a card's code, for a camera to read, and the picture as an SVG file; null
// where the text it holds is too long for one a camera could read on the page (or for any).
async function qrPicture(code) {
    const text = qrTextOf(code);
    let modules;
    try {
        modules = QRCode.create(text, qrOptions).modules.size + 2 * qrOptions.margin;
    } catch {
        return null;
    }
    if (modules > qrMostModules) {
        return null;
    }
    const svg = await QRCode.toString(text, { ...qrOptions, type: 'svg' });
    const picture = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
    picture.setAttribute('role', 'img');
    picture.setAttribute('aria-label', servedOverHttp()
        ? t('A QR picture of this page\'s address with the card code {code}', { code }) : t('A QR picture of the card code {code}', { code }));
    picture.style.width = `${modules * qrModuleRem}rem`;
    return { picture, svg };
}

// Saves the card's QR picture, as an SVG file named after the card, to print or to paste.
function saveQrPicture() {
    if (made && madeQr) {
        offerDownload(new Blob([madeQr], { type: 'image/svg+xml' }), `cellsim-card-${made.code}.svg`);
    }
}

async function makeCard(programs, event) {
    event.preventDefault();
    const said = element('card-made');
    const codeLine = element('card-code');
    made = null;
    madeQr = null;
    codeLine.hidden = true;
    element('card-qr').replaceChildren();
    element('card-qr-note').textContent = '';
    element('card-save').disabled = true;
    element('card-save-zip').disabled = true;
    element('card-save-qr').disabled = true;
    const lab = labSetup();
    // Only a card the page can run: its cells checked as Run checks them.
    if (cellsProblem(lab.cells)) {
        // TRANSLATORS: {problem} is a whole sentence saying what is wrong.
        said.textContent = t('The card cannot be made: {problem}', { problem: cellsProblem(lab.cells) });
        return;
    }
    const args = ['--generation', lab.generation, '--cells', String(lab.cells)];
    if (lab.edits === null) {
        args.push('--strand', lab.strand);
    } else if (lab.edits.length > 0) {
        args.push('--edits', lab.edits.join(','));
    }
    const genes = [...element('card-genes').querySelectorAll('input:checked')].map((box) => box.value);
    if (genes.length > 0) {
        args.push('--highlight', genes.join(','));
    }
    const result = await setupOf(programs, args);
    if (result.problem) {
        // TRANSLATORS: {problem} is a whole sentence saying what is wrong.
        said.textContent = t('The card cannot be made: {problem}', { problem: result.problem });
        return;
    }
    const { setup } = result;
    // A code too long for the page to open is none: the card page alone hands the card out.
    const code = setup.card !== null && setup.card.length <= longestCode ? setup.card : null;
    made = {
        format: cardFormat,
        title: element('card-title').value.trim(),
        instruction: element('card-instruction').value.trim(),
        generation: setup.generation,
        cells: setup.cells,
        pace: lab.pace,
        strand: setup.strand,
        edits: setup.edits,
        highlight: setup.highlight,
        code,
        // The card page opens in the language the card was made in.
        language: language(),
    };
    if (code) {
        codeLine.textContent = code;
        codeLine.hidden = false;
        const qr = await qrPicture(code);
        if (qr) {
            element('card-qr').replaceChildren(qr.picture);
            element('card-qr-note').textContent = servedOverHttp()
                ? t('The QR picture opens this page with the card, on a phone or a tablet.')
                : t('This page was opened from a file, so the QR picture holds the code alone: learners type it in Card code.');
            madeQr = qr.svg;
            element('card-save-qr').disabled = false;
        } else {
            const note = document.createElement('p');
            note.textContent = t('The code is too long for a QR picture a camera could read: learners type it, or you hand out the card page.');
            element('card-qr').replaceChildren(note);
        }
        said.textContent = t('The card is made. Its code, for learners to type in Card code (the title and the instruction come with the card page only):');
    } else if (setup.card !== null) {
        said.textContent = tn('The card is made. Its edits make a code of {count} character, too long to type, so it has none: hand it out as a card page.',
            'The card is made. Its edits make a code of {count} characters, too long to type, so it has none: hand it out as a card page.',
            setup.card.length, { count: number(setup.card.length) });
    } else {
        said.textContent = t('The card is made. Its strand was typed, not made by the buttons from the built-in one, so it has no code: hand it out as a card page.');
    }
    element('card-save').disabled = false;
    element('card-save-zip').disabled = false;
}

// Saves the card page: this one-file page, as it was loaded, with the card inside; `zipped`,
// packed in a ZIP of its own name, for schools whose computers refuse to download a page.
function saveCardPage(pageSource, zipped) {
    if (!made) {
        return;
    }
    if (!pageSource) {
        element('card-made').textContent = t('A card page is made from cellsim.html, the page in one file: open it and make the card there. The code works here too.');
        return;
    }
    const card = /<script id="cellsim-card" type="application\/json">[\s\S]*?<\/script>/;
    const html = pageSource.replace(card, () => `<script id="cellsim-card" type="application/json">${scriptSafeJson(made)}</script>`);
    const name = cardPageName(made.title);
    if (zipped) {
        const zip = zipSync({ [name]: strToU8(html) }, { level: 9 });
        offerDownload(new Blob([zip], { type: 'application/zip' }), name.replace(/\.html$/, '.zip'));
    } else {
        offerDownload(new Blob([html], { type: 'text/html' }), name);
    }
}

// A value of a card as a sentence quotes it: briefly, and safely shown.
const quotedValue = (value) => quotedBriefly(JSON.stringify(value) ?? String(value));

// The paces the lab offers, by their values.
const paces = () => [...element('lab-pace').options].map((option) => option.value);

const isText = (value) => typeof value === 'string';
const isWhole = (value, fewest, most) => Number.isInteger(value) && value >= fewest && value <= most;

// What is wrong with a held card's fields, in a few words, or null where nothing is: each field
// the card maker writes, as it writes it (title, instruction, pace, edits, marked genes and
// code may be left out).
function heldCardFault(card) {
    const checks = [
        // TRANSLATORS: this and each "its ..." after it says what is wrong with a card, in the
        // brackets of "The card in this page cannot be opened ({fault}), ...".
        [() => card !== null && typeof card === 'object' && !Array.isArray(card), () => t('it holds no card')],
        [() => card.format !== undefined, () => t('its format is missing')],
        // TRANSLATORS: what is wrong with a card; {value} is its value, quoted.
        [() => isWhole(card.format, 1, Infinity), () => t('its format, {value}, is not a whole number', { value: quotedValue(card.format) })],
        [() => card.title === undefined || isText(card.title), () => t('its title is not text')],
        [() => card.title === undefined || card.title.length <= 80, () => t('its title is longer than 80 characters')],
        [() => card.instruction === undefined || isText(card.instruction), () => t('its instruction is not text')],
        [() => card.instruction === undefined || card.instruction.length <= 500, () => t('its instruction is longer than 500 characters')],
        [() => card.generation !== undefined, () => t('its kind of cell is missing')],
        // TRANSLATORS: what is wrong with a card; {value} is its value, quoted. "list" and "tree"
        // are the kinds of cell as a card writes them: keep them as they are.
        [() => ['list', 'tree'].includes(card.generation), () => t('its kind of cell, {value}, is neither list nor tree', { value: quotedValue(card.generation) })],
        [() => card.cells !== undefined, () => t('its number of cells is missing')],
        // TRANSLATORS: what is wrong with a card; {value} is its value, quoted, {most} the most cells.
        [() => isWhole(card.cells, 1, labMostCells), () => t('its cells, {value}, are not a whole number from 1 to {most}', { value: quotedValue(card.cells), most: labMostCells })],
        // TRANSLATORS: what is wrong with a card; {value} is its value, quoted.
        [() => card.pace === undefined || paces().includes(String(card.pace)), () => t('its pace, {value}, is none of the lab\'s paces', { value: quotedValue(card.pace) })],
        [() => card.strand !== undefined, () => t('its strand is missing')],
        [() => isText(card.strand), () => t('its strand is not text')],
        // TRANSLATORS: what is wrong with a card; {fewest} and {most} are the fewest and the most
        // bases a strand may have.
        [() => card.strand.length <= 1000, () => tn('its strand is {count} character long, and a strand has {fewest} to {most} bases',
            'its strand is {count} characters long, and a strand has {fewest} to {most} bases',
            card.strand.length, { count: number(card.strand.length), fewest: fewestBases, most: mostBases })],
        [() => card.edits === undefined || card.edits === null || (Array.isArray(card.edits) && card.edits.every(isText)),
            () => t('its edits are not a list of edits, as ["S19A"]')],
        [() => card.highlight === undefined || (Array.isArray(card.highlight) && card.highlight.every((gene) => isWhole(gene, 0, 7))
            && new Set(card.highlight).size === card.highlight.length), () => t('its marked genes are not genes 0 to 7, each once')],
        [() => card.code === undefined || card.code === null || isText(card.code), () => t('its code is not text')],
    ];
    return checks.find(([holds]) => !holds())?.[1]() ?? null;
}

// A refusal of cellsim_lab's as part of a sentence: from a small letter, without its stop.
const asPart = (refused) => `${refused.charAt(0).toLowerCase()}${refused.slice(1).replace(/\.$/, '')}`;

// The setup a held card's fields grow, checked by cellsim_lab, and the edits of the built-in
// strand that make it (null where the strand is not the built-in one edited); or what is wrong.
async function heldSetup(programs, card) {
    const setup = ['--generation', card.generation, '--cells', String(card.cells)];
    const edits = card.edits ?? [];
    const marks = card.highlight?.length > 0 ? ['--highlight', card.highlight.join(',')] : [];
    const [typed, edited] = await Promise.all([
        setupOf(programs, [...setup, '--strand', card.strand]),
        edits.length > 0 ? setupOf(programs, [...setup, '--edits', edits.join(','), ...marks]) : null,
    ]);
    for (const checked of [typed, edited]) {
        if (checked?.refused !== undefined) {
            return { fault: asPart(checked.refused) };
        }
        if (checked?.problem) {
            return { problem: checked.problem };
        }
    }
    if (edited && edited.setup.strand !== typed.setup.strand) {
        // TRANSLATORS: stands in the brackets of "The card in this page cannot be opened ({fault}), ...".
        return { fault: t('its edits do not make its strand') };
    }
    const builtIn = typed.setup.strand === builtInStrand.replace(/\s+/g, '');
    return { setup: typed.setup, edits: edited ? edited.setup.edits : builtIn ? [] : null, code: edited?.setup.card ?? null };
}

// A held card that cannot be opened: said in the lab's status, and nothing of it set.
function refuseHeldCard(text) {
    labSays(text, true);
    element('lab').scrollIntoView();
}

// The card this page holds as its JSON says, null where it holds none; throws where its text
// cannot be read.
const heldCard = () => JSON.parse(element('cellsim-card')?.textContent ?? 'null');

// The language the card this page holds was made in, if it names one: the page speaks it.
export function heldCardLanguage() {
    try {
        return heldCard()?.language ?? null;
    } catch {
        return null;
    }
}

// The card this page holds, if it is a card page: the lab is set as it says, once every field
// is checked; where one is wrong, nothing of the card is set, and the status says what is wrong.
// Returns whether the page holds a card.
async function openHeldCard(programs) {
    let card;
    try {
        card = heldCard();
    } catch {
        refuseHeldCard(t('The card in this page cannot be opened (its text cannot be read), so the lab keeps its usual setup: ask for the card again.'));
        return true;
    }
    if (card === null) {
        return false;
    }
    // A newer format may hold other fields, or the same ones meaning other things.
    if (card?.format > cardFormat) {
        // TRANSLATORS: {format} is the number of the card's format, quoted.
        refuseHeldCard(t('This card is of format {format}, newer than this page, so the lab keeps its usual setup: ask for the card again, made with this page.',
            { format: quotedValue(card.format) }));
        return true;
    }
    let fault = heldCardFault(card);
    let checked = null;
    if (!fault) {
        labSays(t('Opening the card in this page.'), false);
        checked = await whileTheCardOpens(() => heldSetup(programs, card));
        fault = checked.fault;
    }
    if (fault || checked.problem) {
        // TRANSLATORS: {fault} says what is wrong with the card, as "its strand is not text".
        refuseHeldCard(fault ? t('The card in this page cannot be opened ({fault}), so the lab keeps its usual setup: ask for the card again.', { fault })
            : checked.problem);
        return true;
    }
    const shown = {
        title: shownSafely(card.title ?? ''),
        instruction: linesShownSafely(card.instruction ?? ''),
        highlight: [...card.highlight ?? []].sort((a, b) => a - b),
        code: checked.code,
    };
    setLabSetup({ ...checked.setup, pace: card.pace === undefined ? undefined : String(card.pace), edits: checked.edits, highlight: shown.highlight }, shown);
    showCard(shown);
    labSays(t('This page\'s card is set: press Run.'), false);
    window.cellsimCard = card;
    element('lab').scrollIntoView();
    return true;
}

// `pageSource`: the one-file page as it was loaded (null for the site, whose files are apart).
export function startCards(programs, pageSource) {
    // The card maker's example, in the page's language (index.html holds its English, which the
    // browser may have kept as typed across a reload: that is left as it is).
    const example = [['card-title', t('A changed base')],
        ['card-instruction', t('What will change in the proteins? Write your prediction, then press Run and Compare.')]];
    for (const [id, words] of example) {
        if (element(id).value === element(id).defaultValue) {
            element(id).value = words;
        }
    }
    element('lab-card-opener').addEventListener('submit', (event) => {
        event.preventDefault();
        openCode(programs, codeAsTyped(element('lab-card-code').value));
    });
    element('card-maker-form').addEventListener('submit', (event) => makeCard(programs, event));
    element('card-save').addEventListener('click', () => saveCardPage(pageSource, false));
    element('card-save-zip').addEventListener('click', () => saveCardPage(pageSource, true));
    element('card-save-qr').addEventListener('click', saveQrPicture);
    element('lab-open-card').disabled = false;
    element('card-make').disabled = false;
    // A card page's own card comes first; else the card the address names, if any.
    openHeldCard(programs).then((held) => (held ? null : openAddressCard(programs)));
}
