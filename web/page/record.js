// A learner's record: the prediction typed before Run beside what changed in cell 1, with the
// card's title and instruction where there is a card, to read on screen and to print on one A4
// page (page.css). Nothing of it leaves the device.
import { keepWithinLines, withinLines } from './text_lines.js';
import { language, t } from './words.js';

const element = (id) => document.getElementById(id);

// The lines a prediction or a card's instruction may take, which the form holds them to (its
// labels say so), so that the record, with both at their longest, prints on one page. A card
// page made before the form held them has its surplus lines joined in the record.
export const mostLinesTyped = 6;

// Holds the prediction and the card maker's instruction to the lines the record has room for.
export function keepTypingWithinTheRecord() {
    keepWithinLines(element('lab-prediction'), mostLinesTyped);
    keepWithinLines(element('card-instruction'), mostLinesTyped);
}

function add(parent, name, text, className) {
    const made = document.createElement(name);
    if (text !== undefined) {
        made.textContent = text;
    }
    if (className) {
        made.className = className;
    }
    parent.append(made);
    return made;
}

// Bases (of a strand or an RNA, or codons) as `name`: on a narrow screen they break over lines
// only between codons, each codon kept whole with a place to break after it.
function addBases(parent, name, text) {
    const made = add(parent, name, undefined, 'bases');
    for (const [, bases, other] of text.matchAll(/([ACGTU]+)|([^ACGTU]+)/g)) {
        if (other) {
            made.append(other);
            continue;
        }
        codonsOf(bases).forEach((codon, at) => {
            if (at > 0) {
                made.append(document.createElement('wbr'));
            }
            add(made, 'span', codon, 'codon');
        });
    }
    return made;
}

// The codons of an RNA: its bases three at a time.
const codonsOf = (rna) => rna.match(/.{1,3}/g) ?? [];

// The genes of the first strand that differ, by their number (counted from 0).
function changedGenes(yours, builtIn) {
    const first = (cell) => cell.lines.find((line) => line.shows === 'strand')?.genes ?? [];
    const mine = first(yours);
    const theirs = first(builtIn);
    const changes = [];
    for (let gene = 0; gene < Math.max(mine.length, theirs.length); gene += 1) {
        if (mine[gene] !== theirs[gene]) {
            changes.push({ gene, before: theirs[gene] ?? '', after: mine[gene] ?? '' });
        }
    }
    return changes;
}

// Each kind of protein once, as its first line shows it: its label, the RNA it was read from and
// the protein, before and after, and the codons that changed.
function proteinRows(yours, builtIn) {
    const seen = new Set();
    const rows = [];
    yours.lines.forEach((line, at) => {
        const other = builtIn.lines[at];
        if (line.shows !== 'proteins' || seen.has(line.label) || other?.shows !== 'proteins') {
            return;
        }
        seen.add(line.label);
        const before = codonsOf(other.readFrom ?? '');
        const after = codonsOf(line.readFrom ?? '');
        const codons = [];
        for (let codon = 0; codon < Math.max(before.length, after.length); codon += 1) {
            if (before[codon] !== after[codon]) {
                // TRANSLATORS: in place of a codon that is not there.
                codons.push(`${before[codon] ?? t('(none)')} → ${after[codon] ?? t('(none)')}`);
            }
        }
        rows.push({
            label: line.label,
            rna: `${other.readFrom ?? ''} → ${line.readFrom ?? ''}`,
            protein: `${other.runs[0]?.molecule ?? ''} → ${line.runs[0]?.molecule ?? ''}`,
            // TRANSLATORS: in the column "codons that changed": no codon changed.
            codons: new Intl.ListFormat(language(), { type: 'unit', style: 'short' }).format(codons) || t('none'),
        });
    });
    return rows;
}

// Shows the record of a run compared with the built-in strand's: `yours` and `builtIn` are cell
// 1 of each, in the readable form's JSON; `card`, the card the lab was set by, if any.
export function showRecord({ prediction, card, yours, builtIn }) {
    const record = element('lab-record');
    record.replaceChildren();
    // TRANSLATORS: before a line to write one's name on.
    const name = add(record, 'p', t('Name: '));
    add(name, 'span', '', 'write-here');
    // Today, as the language writes a date (British English for English), in a <time>.
    const today = new Date();
    const date = document.createElement('time');
    date.dateTime = today.toISOString().slice(0, 10);
    date.textContent = today.toLocaleDateString(language() === 'en' ? 'en-GB' : language(), { day: 'numeric', month: 'long', year: 'numeric' });
    // TRANSLATORS: {date} is today's date, as "18 December 2026".
    const [beforeDate, afterDate = ''] = t('Date: {date}').split('{date}');
    add(record, 'p').append(beforeDate, date, afterDate);
    if (card) {
        // TRANSLATORS: {title} is the title a teacher gave the card.
        add(record, 'h4', card.title ? t('The card: {title}', { title: card.title }) : t('The card: an experiment'));
        if (card.instruction) {
            add(record, 'p', withinLines(card.instruction, mostLinesTyped), 'prediction');
        }
    }
    add(record, 'h4', t('My prediction, before Run'));
    add(record, 'p', withinLines(prediction, mostLinesTyped) || t('(none written)'), 'prediction');
    add(record, 'h4', t('What changed in cell 1, beside the built-in strand'));
    const genes = changedGenes(yours, builtIn);
    const strand = add(record, 'ul');
    if (genes.length === 0) {
        add(strand, 'li', t('The first strand is the built-in one.'));
    }
    for (const change of genes) {
        // TRANSLATORS: {gene} is the gene's number; its bases, before and after, follow.
        const item = add(strand, 'li', t('Gene {gene} of the first strand: ', { gene: change.gene }));
        // TRANSLATORS: in place of bases that are not there.
        addBases(item, 'span', `${change.before || t('(none)')} → ${change.after || t('(none)')}`);
    }
    const table = add(record, 'table');
    const head = add(add(table, 'thead'), 'tr');
    // TRANSLATORS: the headings of the record's table: each kind of protein, the RNA it was read
    // from, the protein, and its codons that changed, each before and after.
    for (const heading of [t('proteins'), t('read from (built-in → mine)'), t('protein (built-in → mine)'), t('codons that changed')]) {
        add(head, 'th', heading);
    }
    const body = add(table, 'tbody');
    for (const row of proteinRows(yours, builtIn)) {
        const line = add(body, 'tr');
        // (cellsim_lab's own name for the line)
        add(line, 'td', row.label, 'lab-words');
        addBases(line, 'td', row.rna);
        add(line, 'td', row.protein, 'bases');
        addBases(line, 'td', row.codons);
    }
    element('lab-record-box').hidden = false;
}

// Prints the record alone.
export function printRecord() {
    document.documentElement.classList.add('print-record');
    addEventListener('afterprint', () => document.documentElement.classList.remove('print-record'), { once: true });
    window.print();
}
