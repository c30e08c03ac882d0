// Checks the lesson material's PDFs as a teacher prints them: every page A4, no text beyond
// the printable width, and the worksheet and the guide holding all 64 codons and the names of
// the twenty amino acids (read back with pdftotext, from Debian's poppler-utils); no page ending
// on words that lead in to what follows; and every picture of the guide printing no text
// smaller than about 9 pt.
//   CELLSIM_LESSON=<folder with guide.pdf, worksheet.pdf, teachers.pdf, card_slips.pdf> node --test pdfs_check.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import process from 'node:process';
import jsQR from 'jsqr';
import { PNG } from 'pngjs';

const folder = process.env.CELLSIM_LESSON;
const a4 = { width: 595.28, height: 841.89 };
// print.css's side margins are 16 mm; text may reach the right margin's edge, not beyond it.
const sideMargin = (16 / 25.4) * 72;
const bases = ['U', 'C', 'A', 'G'];
const codons = bases.flatMap((first) => bases.flatMap((second) => bases.map((third) => first + second + third)));
const aminoAcids = ['alanine', 'cysteine', 'aspartic acid', 'glutamic acid', 'phenylalanine', 'glycine', 'histidine',
    'isoleucine', 'lysine', 'leucine', 'methionine', 'asparagine', 'proline', 'glutamine', 'arginine', 'serine',
    'threonine', 'valine', 'tryptophan', 'tyrosine'];

const run = (command, ...args) => execFileSync(command, args, { encoding: 'utf8', maxBuffer: 1 << 26 });

for (const document of ['guide', 'worksheet', 'teachers', 'card_slips']) {
    const pdf = join(folder, `${document}.pdf`);

    test(`${document}.pdf: every page is A4, upright or (for a wide picture) on its side`, () => {
        const pages = Number(/^Pages:\s+(\d+)/m.exec(run('pdfinfo', pdf))[1]);
        const sizes = [...run('pdfinfo', '-f', '1', '-l', String(pages), pdf).matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)];
        assert.equal(sizes.length, pages);
        for (const [, width, height] of sizes) {
            const [short, long] = [Math.min(width, height), Math.max(width, height)];
            assert.ok(Math.abs(short - a4.width) < 1 && Math.abs(long - a4.height) < 1, `a page of ${width} x ${height} pt`);
        }
    });

    test(`${document}.pdf: no word runs past the printable width`, () => {
        const pages = run('pdftotext', '-bbox', pdf, '-').split('<page ').slice(1);
        const outside = [];
        for (const page of pages) {
            const [, width, height] = /^width="([\d.]+)" height="([\d.]+)"/.exec(page);
            for (const [, xMin, yMin, xMax, yMax, word] of page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g)) {
                if (xMin < 0 || yMin < 0 || Number(xMax) > width - sideMargin + 1 || Number(yMax) > height) {
                    outside.push(`${word} at ${xMin}-${xMax} of ${width}`);
                }
            }
        }
        assert.ok(pages.length > 0, 'the PDF holds pages');
        assert.deepEqual(outside, []);
    });
}

for (const document of ['worksheet', 'guide']) {
    test(`${document}.pdf holds every codon and the twenty amino acids' names`, () => {
        const text = run('pdftotext', join(folder, `${document}.pdf`), '-');
        assert.deepEqual(codons.filter((codon) => !new RegExp(`\\b${codon}\\b`).test(text)), []);
        assert.deepEqual(aminoAcids.filter((name) => !text.includes(name)), []);
    });
}

// A picture shrinks to the printable part of its page (print.css): 178 mm by 247 mm upright, or
// on a landscape page of its own (a "wide-picture" in the guide) 265 mm by 160 mm, less room for
// its caption. Its smallest text prints at its font size times that scale.
test('every picture of the guide prints its smallest text at 8.5 pt or more', () => {
    const docs = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs');
    const guide = readFileSync(join(docs, 'guide.md'), 'utf8');
    const millimetres = (mm) => (mm / 25.4) * 72;
    const caption = 30;
    const small = [];
    for (const name of readdirSync(join(docs, 'pictures')).filter((file) => file.endsWith('.svg'))) {
        const svg = readFileSync(join(docs, 'pictures', name), 'utf8');
        const [, width, height] = /<svg width="([\d.]+)pt" height="([\d.]+)pt"/.exec(svg);
        const smallest = Math.min(...[...svg.matchAll(/font-size="([\d.]+)"/g)].map((found) => Number(found[1])));
        const wide = new RegExp(`::: wide-picture\\n!\\[[^\\]]*\\]\\(pictures/${name}\\)`).test(guide);
        const room = wide ? { width: millimetres(265), height: millimetres(160) - caption }
                          : { width: millimetres(178), height: millimetres(247) - caption };
        const printed = smallest * Math.min(1, room.width / width, room.height / height);
        if (printed < 8.5) {
            small.push(`${name}: ${printed.toFixed(1)} pt`);
        }
    }
    assert.deepEqual(small, []);
});

// ---- Print that works in class ------------------------------------------------------------

const docsFolder = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs');
const sameWords = (text) => text.replace(/[^A-Za-z0-9]+/g, ' ').trim().toLowerCase();

// The lines of each page as pdftotext lays them out: their text and where they stand.
function linesByPage(pdf) {
    const layout = run('pdftotext', '-bbox-layout', pdf, '-');
    return layout.split('<page ').slice(1).map((page) => {
        const [, width, height] = /^width="([\d.]+)" height="([\d.]+)"/.exec(page).map(Number);
        const lines = [...page.matchAll(/<line xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([\s\S]*?)<\/line>/g)]
            .map(([, yMin, yMax, words]) => ({
                yMin: Number(yMin),
                yMax: Number(yMax),
                text: [...words.matchAll(/>([^<]*)<\/word>/g)].map((word) => word[1]).join(' '),
            }));
        return { width, height, lines };
    });
}

// print.css's bottom margin, where only the page number stands.
const bottomMargin = (20 / 25.4) * 72;

for (const document of ['guide', 'worksheet', 'teachers']) {
    const pdf = join(folder, `${document}.pdf`);

    test(`${document}.pdf: no heading stands in the last fifth of a page`, () => {
        const markdown = readFileSync(join(docsFolder, `${document}.md`), 'utf8');
        const headings = new Set([...markdown.matchAll(/^#{1,2} (.+)$/gm)].map((found) => sameWords(found[1])));
        const low = [];
        linesByPage(pdf).forEach((page, index) => {
            for (const line of page.lines) {
                if (headings.has(sameWords(line.text)) && line.yMin > 0.8 * page.height) {
                    low.push(`"${line.text}" on page ${index + 1}`);
                }
            }
        });
        assert.deepEqual(low, []);
    });

    test(`${document}.pdf: no page but the last is more than half empty`, () => {
        const pages = linesByPage(pdf);
        const empty = [];
        pages.slice(0, -1).forEach((page, index) => {
            const text = page.lines.filter((line) => line.yMax < page.height - bottomMargin);
            const lowest = Math.max(0, ...text.map((line) => line.yMax));
            // A page of a wide picture, on its side, holds the picture more than text.
            if (page.width < page.height && lowest < page.height / 2) {
                empty.push(`page ${index + 1} ends at ${Math.round((100 * lowest) / page.height)}%`);
            }
        });
        assert.deepEqual(empty, []);
    });

    // A heading is kept with what it heads by the check above; words that end in a colon lead in
    // to a table, a list or a command, and must not be left alone at a page's foot.
    // (A wide picture has a landscape page of its own: its lead-in cannot go with it.)
    test(`${document}.pdf: no page but the last ends on words that lead in to what follows`, () => {
        const markdown = readFileSync(join(docsFolder, `${document}.md`), 'utf8');
        const leadIns = markdown.split(/\n\s*\n/).filter((paragraph) => paragraph.trim().endsWith(':')).map(sameWords);
        const alone = [];
        const pages = linesByPage(pdf);
        pages.slice(0, -1).forEach((page, index) => {
            const text = page.lines.filter((line) => line.yMax < page.height - bottomMargin).sort((one, other) => one.yMax - other.yMax);
            const last = sameWords(text.at(-1)?.text ?? '');
            const next = pages[index + 1];
            // A line of a few words at least: a table's last cell may be a single letter.
            const ends = (paragraph) => paragraph === last || paragraph.endsWith(` ${last}`);
            if (last.split(' ').length >= 3 && next.width < next.height && leadIns.some(ends)) {
                alone.push(`page ${index + 1}: "${text.at(-1).text}"`);
            }
        });
        assert.deepEqual(alone, []);
    });
}

test('guide.pdf prints its commands as written, with no stray backslash before a bar', () => {
    assert.doesNotMatch(run('pdftotext', join(folder, 'guide.pdf'), '-'), /\\\|/);
});

test('worksheet.pdf letters its sub-questions a, b, c, as the questions refer to them', () => {
    const text = run('pdftotext', '-layout', join(folder, 'worksheet.pdf'), '-');
    const markdown = readFileSync(join(docsFolder, 'worksheet.md'), 'utf8');
    // Each "a) " of the Markdown by its letter and its first three words, markup left out.
    const questions = [...markdown.matchAll(/^\s*([a-z])\) (.+)$/gm)].map(([, letter, line]) => ({
        letter,
        words: line.replace(/[*`]/g, '').split(/\s+/).slice(0, 3),
    }));
    assert.ok(questions.length >= 10, `${questions.length} sub-questions`);
    const escape = (word) => word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const missing = questions.filter(({ letter, words }) => !new RegExp(`\\b${letter}\\.\\s+${words.map(escape).join('\\s+')}`).test(text));
    assert.deepEqual(missing.map(({ letter, words }) => `${letter}) ${words.join(' ')}`), []);
    assert.doesNotMatch(text, new RegExp(`\\b[12]\\.\\s+${questions[0].words.map(escape).join('\\s+')}`));
});

test('guide.pdf, which learners may hold, gives away no answer of the worksheet', () => {
    const text = run('pdftotext', join(folder, 'guide.pdf'), '-');
    // RNA and proteins the worksheet asks for, and the answers' headings.
    const answers = ['CUAAUGAAC', 'UACAUAAAA', '-MN', 'CDEFGHIK-', 'LHK', 'TNE', 'Answers to', 'For teachers: answers'];
    assert.deepEqual(answers.filter((answer) => text.includes(answer)), []);
});

test('guide.pdf: the contents give each section\'s page', () => {
    const contents = run('pdftotext', '-layout', '-f', '1', '-l', '2', join(folder, 'guide.pdf'), '-');
    assert.match(contents, /What the programs simulate[ .]*\d+/);
    assert.match(contents, /Glossary[ .]*\d+/);
});

// A teacher's camera reads each ready card's QR picture off the printed notes: every page is
// rendered at 150 dpi and read in overlapping bands, each as tall as a row of the table, so that
// a band holds one picture whole; the codes read are exactly those of the notes, each once.
test('teachers.pdf: the ready cards\' QR pictures, as printed, read as their codes', () => {
    const notes = readFileSync(join(docsFolder, 'teachers.md'), 'utf8');
    const block = /<!-- ready cards -->([\s\S]*?)<!-- \/ready cards -->/.exec(notes)[1];
    const codes = [...block.matchAll(/^\|[^`\n]*`(CS[^`]+)`/gm)].map(([, code]) => code);
    // The lesson's eight cards.
    assert.equal(codes.length, 8);
    const images = mkdtempSync(join(tmpdir(), 'cellsim-qr-'));
    try {
        run('pdftoppm', '-r', '150', '-gray', '-png', join(folder, 'teachers.pdf'), join(images, 'page'));
        const read = new Set();
        for (const file of readdirSync(images)) {
            const page = PNG.sync.read(readFileSync(join(images, file)));
            const band = Math.round((32 / 25.4) * 150);
            for (let top = 0; top + band <= page.height; top += Math.round(band / 4)) {
                const pixels = new Uint8ClampedArray(page.data.buffer, page.data.byteOffset + top * page.width * 4, band * page.width * 4);
                const found = jsQR(pixels, page.width, band, { inversionAttempts: 'dontInvert' });
                // A band of text alone may pass for an empty code; that is no picture read.
                if (found && found.data !== '') {
                    read.add(found.data);
                }
            }
        }
        assert.deepEqual([...read].sort(), [...codes].sort());
    } finally {
        rmSync(images, { recursive: true, force: true });
    }
});
