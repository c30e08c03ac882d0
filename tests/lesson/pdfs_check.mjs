// Checks the lesson material's PDFs as a teacher prints them: every page A4, no text beyond
// the printable width, and the worksheet and the guide holding all 64 codons and the names of
// the twenty amino acids (read back with pdftotext, from Debian's poppler-utils).
//   CELLSIM_LESSON=<folder with guide.pdf, worksheet.pdf, teachers.pdf> node --test pdfs_check.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import process from 'node:process';

const folder = process.env.CELLSIM_LESSON;
const a4 = { width: 595.28, height: 841.89 };
// print.css's side margins are 16 mm; text may reach the right margin's edge, not beyond it.
const rightEdge = a4.width - (16 / 25.4) * 72;
const bases = ['U', 'C', 'A', 'G'];
const codons = bases.flatMap((first) => bases.flatMap((second) => bases.map((third) => first + second + third)));
const aminoAcids = ['alanine', 'cysteine', 'aspartic acid', 'glutamic acid', 'phenylalanine', 'glycine', 'histidine',
    'isoleucine', 'lysine', 'leucine', 'methionine', 'asparagine', 'proline', 'glutamine', 'arginine', 'serine',
    'threonine', 'valine', 'tryptophan', 'tyrosine'];

const run = (command, ...args) => execFileSync(command, args, { encoding: 'utf8', maxBuffer: 1 << 26 });

for (const document of ['guide', 'worksheet', 'teachers']) {
    const pdf = join(folder, `${document}.pdf`);

    test(`${document}.pdf: every page is A4`, () => {
        const pages = Number(/^Pages:\s+(\d+)/m.exec(run('pdfinfo', pdf))[1]);
        const sizes = [...run('pdfinfo', '-f', '1', '-l', String(pages), pdf).matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)];
        assert.equal(sizes.length, pages);
        for (const [, width, height] of sizes) {
            assert.ok(Math.abs(width - a4.width) < 1 && Math.abs(height - a4.height) < 1, `a page of ${width} x ${height} pt`);
        }
    });

    test(`${document}.pdf: no word runs past the printable width`, () => {
        const words = [...run('pdftotext', '-bbox', pdf, '-').matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g)];
        assert.ok(words.length > 100, 'the PDF holds text');
        const outside = words.filter(([, xMin, yMin, xMax, yMax]) => xMin < 0 || yMin < 0 || xMax > rightEdge + 1 || yMax > a4.height);
        assert.deepEqual(outside.map((word) => `${word[5]} at ${word[1]}-${word[3]}`), []);
    });
}

for (const document of ['worksheet', 'guide']) {
    test(`${document}.pdf holds every codon and the twenty amino acids' names`, () => {
        const text = run('pdftotext', join(folder, `${document}.pdf`), '-');
        assert.deepEqual(codons.filter((codon) => !new RegExp(`\\b${codon}\\b`).test(text)), []);
        assert.deepEqual(aminoAcids.filter((name) => !text.includes(name)), []);
    });
}
