// Checks that the lab's results, as CSV, open in a spreadsheet as they were written: LibreOffice
// (Debian's libreoffice-calc-nogui) converts them headless to a flat OpenDocument spreadsheet,
// and every row and every cell of that table must hold exactly the CSV's fields, the cell
// numbers as numbers, with as many rows as cells plus the header.
//   CELLSIM_LAB=<path to cellsim_lab> node --test csv_opens_check.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';

const lab = process.env.CELLSIM_LAB;
const folder = mkdtempSync(join(tmpdir(), 'cellsim-csv-'));

// Three runs a teacher may save: list cells of an edited strand, tree cells of the built-in one
// (whose last field, the lists that differ, is empty), and a card's cells. Only the card's run
// fills the first field, the card's code.
const runs = [
    { name: 'list', args: ['--edits', 'S4G,I20A', '--cells', '9'], rows: 9 + 1, columns: 14 },
    { name: 'tree', args: ['--generation', 'tree', '--cells', '4'], rows: 5 + 1, columns: 17 },
    { name: 'card', args: ['--card', 'CS1-T7-S28A-S29T-H3-S'], rows: 7 + 1, columns: 17 },
];
for (const run of runs) {
    run.csv = execFileSync(lab, [...run.args, '--format', 'csv'], { encoding: 'utf8' });
    writeFileSync(join(folder, `${run.name}.csv`), run.csv);
}
// Its own profile folder, so that a user's LibreOffice settings play no part.
execFileSync('soffice', [`-env:UserInstallation=file://${join(folder, 'profile')}`, '--headless',
    '--convert-to', 'fods', '--outdir', folder, ...runs.map((run) => join(folder, `${run.name}.csv`))],
{ stdio: ['ignore', 'ignore', 'pipe'] });

// The CSV as the lab writes it: a header, then fields in quotes but the cell's number; no field
// holds a quote, a comma or a line break.
const csvTable = (text) => text.replace(/\r?\n$/, '').split(/\r?\n/)
    .map((line) => line.split(',').map((field) => field.replace(/^"(.*)"$/, '$1')));

// The spreadsheet's table, row by row: each cell's text, and whether it holds a number. A row
// leaves out the empty cells at its end.
const spreadsheetTable = (xml) => [...xml.matchAll(/<table:table-row\b[^>]*>(.*?)<\/table:table-row>/gs)]
    .map(([, row]) => [...row.matchAll(/<table:table-cell\b([^>]*?)(?:\/>|>(.*?)<\/table:table-cell>)/gs)]
        .flatMap(([, attributes, content = '']) => {
            const repeated = Number(/table:number-columns-repeated="(\d+)"/.exec(attributes)?.[1] ?? 1);
            const text = [...content.matchAll(/<text:p>(.*?)<\/text:p>/gs)].map(([, p]) => p).join('\n');
            return Array(repeated).fill({ text, number: /office:value-type="float"/.test(attributes) });
        }))
    .map((row) => {
        while (row.length > 0 && row.at(-1).text === '') {
            row.pop();
        }
        return row;
    })
    .filter((row) => row.length > 0);

for (const run of runs) {
    test(`the ${run.name} results open in LibreOffice with one row a cell and every field as written`, () => {
        const expected = csvTable(run.csv);
        const opened = spreadsheetTable(readFileSync(join(folder, `${run.name}.fods`), 'utf8'));
        assert.equal(opened.length, run.rows);
        assert.equal(opened[0].length, run.columns);
        assert.ok(expected.every((row) => row.length === run.columns), 'the CSV has a field for every column');
        for (const [index, row] of opened.entries()) {
            assert.ok(row.length <= run.columns, `row ${index + 1} is ${row.length} cells wide`);
        }
        const texts = opened.map((row) => Array.from({ length: run.columns }, (_, column) => row[column]?.text ?? ''));
        assert.deepEqual(texts, expected);
        assert.ok(opened.slice(1).every((row) => row[1].number), 'every cell number is read as a number');
        assert.ok(opened.slice(1).every((row) => row.every((cell, column) => column === 1 || !cell.number)),
            'no list or code is read as a number');
    });
}
