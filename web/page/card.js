// Experiment cards in the page: a teacher prepares one from the lab's setup, with a title and an
// instruction, and hands it out as its code or as a card page (a copy of this one-file page
// with the card inside); a learner types the code, or opens the card page, and the lab is set
// as the card says. cellsim_lab reads and writes the codes (--card, --edits, --setup), so the
// page and the console agree on every card.
import { strToU8, zipSync } from 'fflate';
import QRCode from 'qrcode';
import { offerDownload } from './download.js';
import { labSetup, setLabSetup } from './lab.js';
import { runToEnd } from './lab_runs.js';
import { status } from './program_facts.js';
import { couldNotRun } from './program_worker.js';

// The card format the page writes; a card names its own, and the page reads every one up to it.
const cardFormat = 1;
const element = (id) => document.getElementById(id);

// The lab's refusal as a sentence of the page: without the program's name, from a capital.
function sentence(errors) {
    const text = errors.trim().replace(/^cellsim_lab: /, '');
    return `${text.charAt(0).toUpperCase()}${text.slice(1)}.`;
}

// What cellsim_lab grows with `args`, as its setup, or why it cannot.
async function setupOf(programs, args) {
    const result = await runToEnd(programs, 'cellsim_lab', [...args, '--setup']);
    if (result.failed) {
        return { problem: couldNotRun('cellsim_lab', result.failed) };
    }
    if (result.status !== status.ended) {
        return { problem: sentence(result.errors) };
    }
    return { setup: JSON.parse(result.text) };
}

// "genes 2, 3 and 4", "gene 2".
function genesInWords(genes) {
    const numbers = genes.map(String);
    return numbers.length === 1 ? `gene ${numbers[0]}` : `genes ${numbers.slice(0, -1).join(', ')} and ${numbers.at(-1)}`;
}

// What the card marks, in words; empty where it marks nothing.
const marksInWords = (genes) => (Array.isArray(genes) && genes.length > 0
    ? `The card marks the lines of ${genesInWords(genes)} in the readable cell.` : '');

// Shows a card's title, instruction and marks above the lab, as text (never as markup).
function showCard(card) {
    element('lab-card-title').textContent = `The card: ${card.title || 'an experiment'}`;
    element('lab-card-instruction').textContent = card.instruction ?? '';
    element('lab-card-marks').textContent = marksInWords(card.highlight);
    element('lab-card-box').hidden = false;
}

async function openCode(programs, event) {
    event.preventDefault();
    const problem = element('lab-card-problem');
    const code = element('lab-card-code');
    problem.textContent = '';
    code.removeAttribute('aria-invalid');
    const opened = await setupOf(programs, ['--card', code.value]);
    if (opened.problem) {
        problem.textContent = opened.problem;
        code.setAttribute('aria-invalid', 'true');
        code.focus();
        return;
    }
    setLabSetup(opened.setup, { title: `Card ${opened.setup.card}`, instruction: '' });
    element('lab-status').textContent = `The card ${opened.setup.card} is set: press Run. ${marksInWords(opened.setup.highlight)}`.trim();
}

// The name of a card page: cellsim-<its title, in small letters and dashes>.html.
function cardPageName(title) {
    const words = title.toLowerCase().normalize('NFKD').replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '').slice(0, 40);
    return `cellsim-${words || 'card'}.html`;
}

// JSON that can stand inside a <script> element.
const scriptSafeJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

let made = null;

// A QR picture of a card's code, for a tablet's camera to read.
async function qrPicture(code) {
    const svg = await QRCode.toString(code, { type: 'svg', errorCorrectionLevel: 'M', margin: 2 });
    const picture = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
    picture.setAttribute('role', 'img');
    picture.setAttribute('aria-label', `A QR picture of the card code ${code}`);
    return picture;
}

async function makeCard(programs, event) {
    event.preventDefault();
    const said = element('card-made');
    const codeLine = element('card-code');
    made = null;
    codeLine.hidden = true;
    element('card-save').disabled = true;
    element('card-save-zip').disabled = true;
    const lab = labSetup();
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
        said.textContent = `The card cannot be made: ${result.problem}`;
        return;
    }
    const { setup } = result;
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
        code: setup.card,
    };
    element('card-qr').replaceChildren();
    if (made.code) {
        codeLine.textContent = made.code;
        codeLine.hidden = false;
        element('card-qr').replaceChildren(await qrPicture(made.code));
        said.textContent = 'The card is made. Its code, for learners to type in Card code (the title and the instruction come with the card page only):';
    } else {
        said.textContent = 'The card is made. Its strand was typed, not made by the buttons from the built-in one, so it has no code: hand it out as a card page.';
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
        element('card-made').textContent = 'A card page is made from cellsim.html, the page in one file: open it and make the card there. The code works here too.';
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

// The card this page holds, if it is a card page: the lab is set as it says.
function openHeldCard() {
    let card;
    try {
        card = JSON.parse(element('cellsim-card')?.textContent ?? 'null');
    } catch {
        card = null;
    }
    if (!card) {
        return;
    }
    if (!(card.format >= 1 && card.format <= cardFormat)) {
        element('lab-status').textContent = `This card is of format ${card.format}, newer than this page: ask for the card again, made with this page.`;
        return;
    }
    setLabSetup(card, card);
    showCard(card);
    window.cellsimCard = card;
    element('lab').scrollIntoView();
}

// `pageSource`: the one-file page as it was loaded (null for the site, whose files are apart).
export function startCards(programs, pageSource) {
    element('lab-card-opener').addEventListener('submit', (event) => openCode(programs, event));
    element('card-maker-form').addEventListener('submit', (event) => makeCard(programs, event));
    element('card-save').addEventListener('click', () => saveCardPage(pageSource, false));
    element('card-save-zip').addEventListener('click', () => saveCardPage(pageSource, true));
    element('lab-open-card').disabled = false;
    element('card-make').disabled = false;
    openHeldCard();
}
