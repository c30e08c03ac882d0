// Checks the worksheet and the notes as documents a teacher edits (ODT and DOCX), read back from
// their XML and as LibreOffice prints them: A4 pages; the worksheet's answer lines, name lines,
// drawing box, letter boxes and every table of its Markdown (part 4's inside a lettered
// question too); and every line of the printed cell on one line, no gene split.
//   CELLSIM_LESSON=<folder with worksheet.odt/.docx, teachers.odt/.docx> node --test editables_check.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { renderPages, ruledLines } from './rendered_lines.mjs';
import { worksheetMarkup } from './worksheet_markup.mjs';

const folder = process.env.CELLSIM_LESSON;
const markup = worksheetMarkup();
const member = (file, name) => execFileSync('unzip', ['-p', file, name], { encoding: 'utf8', maxBuffer: 1 << 26 });
const count = (text, pattern) => [...text.matchAll(pattern)].length;
// XML text as words: tags dropped, entities of the Markdown's words read.
const words = (xml) => xml.replace(/<[^>]+>/g, ' ').replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&apos;/g, '\'').replace(/\s+/g, ' ');

// Each pipe table of the Markdown by the words of its first cell below the header.
const firstCells = [...markup.markdown.matchAll(/^\s*\|(?:\s*:?-+:?\s*\|)+\s*\n\s*\|([^|\n]*)\|/gm)].map(([, cell]) => cell.trim());

// The genes (nine bases) written in the cells of the Markdown's tables.
const tableGenes = [...markup.markdown.matchAll(/\|\s*([ACGT]{9})\s*(?=\|)/g)].map(([, gene]) => gene);

const formats = {
    odt: {
        pageSize: (file) => {
            const layout = /<style:page-layout-properties [^>]*>/.exec(member(file, 'styles.xml'))[0];
            return [/fo:page-width="([^"]+)"/.exec(layout)[1], /fo:page-height="([^"]+)"/.exec(layout)[1]];
        },
        a4: ['21cm', '29.7cm'],
        content: (file) => member(file, 'content.xml'),
        tables: (content) => [...content.matchAll(/<table:table [\s\S]*?<\/table:table>/g)].map(([table]) => table),
        answerLines: (content) => count(content, /<text:p text:style-name="Answer_20_(Last_20_)?Line"\s*\/>/g),
        drawings: (content) => count(content, /<text:p text:style-name="Drawing_20_Box"\s*\/>/g),
        // The styles that draw them: a line below each answer line, a border round the box.
        drawn: (file) => {
            const styles = member(file, 'styles.xml');
            const style = (name) => new RegExp(`<style:style [^>]*style:name="${name}"[\\s\\S]*?</style:style>`).exec(styles)?.[0] ?? '';
            return /fo:border-bottom="[\d.]+pt solid/.test(style('Answer_20_Line')) && /fo:border="[\d.]+pt solid/.test(style('Drawing_20_Box'));
        },
    },
    docx: {
        pageSize: (file) => {
            const size = /<w:pgSz [^>]*>/.exec(member(file, 'word/document.xml'))?.[0] ?? '';
            return [/w:w="(\d+)"/.exec(size)?.[1], /w:h="(\d+)"/.exec(size)?.[1]];
        },
        a4: ['11906', '16838'],
        content: (file) => member(file, 'word/document.xml'),
        tables: (content) => [...content.matchAll(/<w:tbl>[\s\S]*?<\/w:tbl>/g)].map(([table]) => table).filter((table) => /<w:t[ >]/.test(table)),
        // A row 9 mm high (510 twentieths of a point) ruled below, in a table of such rows.
        answerLines: (content) => [...content.matchAll(/<w:tbl>[\s\S]*?<\/w:tbl>/g)]
            .filter(([table]) => /<w:insideH w:val="single"/.test(table) && /<w:bottom w:val="single"/.test(table))
            .reduce((sum, [table]) => sum + count(table, /<w:trHeight w:val="510" w:hRule="exact"\/>/g), 0),
        // One row 70 mm high (3969), bordered all round.
        drawings: (content) => [...content.matchAll(/<w:tbl>[\s\S]*?<\/w:tbl>/g)]
            .filter(([table]) => ['top', 'left', 'bottom', 'right'].every((side) => new RegExp(`<w:${side} w:val="single"`).test(table)))
            .reduce((sum, [table]) => sum + count(table, /<w:trHeight w:val="3969" w:hRule="exact"\/>/g), 0),
        drawn: () => true,
    },
};

for (const [format, read] of Object.entries(formats)) {
    test(`worksheet.${format} and teachers.${format} are A4`, () => {
        for (const document of ['worksheet', 'teachers']) {
            assert.deepEqual(read.pageSize(join(folder, `${document}.${format}`)), read.a4, `${document}.${format}`);
        }
    });

    test(`worksheet.${format} holds the answer lines, name lines, drawing box, letter boxes and tables of the worksheet`, () => {
        const file = join(folder, `worksheet.${format}`);
        const content = read.content(file);
        const text = words(content);
        assert.equal(read.answerLines(content), markup.answerLines, 'answer lines');
        assert.equal(read.drawings(content), markup.drawings, 'drawing boxes');
        assert.ok(read.drawn(file), 'the answer lines and the box are drawn with borders');
        assert.equal(count(text, /Name _{10,} +Class _{5,} +Date _{5,}/g), markup.nameLines, 'name lines');
        assert.equal(count(content, /☐/g), markup.letterBoxes, 'letter boxes');
        const tables = read.tables(content);
        assert.equal(tables.length, markup.tables, 'tables');
        assert.deepEqual(firstCells.filter((cell) => !tables.some((table) => words(table).includes(cell))), [], 'each table with its words');
    });
}

// LibreOffice, as a teacher opens the files, prints them to PDF: every page A4, every answer line
// drawn, every table there, its genes whole, and each line of the cell of part 1 on one printed line.
test('worksheet.odt and worksheet.docx, printed by LibreOffice, are A4 with every answer line and every gene whole', () => {
    const out = mkdtempSync(join(tmpdir(), 'cellsim-editables-'));
    try {
        for (const format of Object.keys(formats)) {
            execFileSync('soffice', [`-env:UserInstallation=file://${join(out, 'profile')}`, '--headless', '--convert-to', 'pdf',
                '--outdir', join(out, format), join(folder, `worksheet.${format}`)], { stdio: ['ignore', 'ignore', 'pipe'] });
            const pdf = join(out, format, 'worksheet.pdf');
            const sizes = [...execFileSync('pdfinfo', ['-f', '1', '-l', '99', pdf], { encoding: 'utf8' }).matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)];
            assert.ok(sizes.length > 0);
            assert.deepEqual(sizes.filter(([, width, height]) => Math.abs(width - 595.3) > 1 || Math.abs(height - 841.9) > 1).map(([size]) => size), [], format);
            const lines = renderPages(pdf, 100).reduce((sum, page) => sum + ruledLines(page, 100).length, 0);
            assert.equal(lines, markup.answerLines, `${format}: answer lines printed`);
            const printed = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\n').map((line) => line.trim().replace(/\s+/g, ' '));
            assert.deepEqual(markup.cellLines.map((line) => line.trim().replace(/\s+/g, ' ')).filter((line) => !printed.includes(line)), [], `${format}: cell lines`);
            // Every table printed: LibreOffice leaves out a table it cannot place (in ODT, one inside a list).
            const all = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
            assert.deepEqual(firstCells.filter((cell) => !all.includes(cell)), [], `${format}: tables printed`);
            // and each gene written in a table's cell whole on one line of it.
            const whole = new Set(all.split(' '));
            assert.deepEqual(tableGenes.filter((gene) => !whole.has(gene)), [], `${format}: genes in tables`);
        }
    } finally {
        rmSync(out, { recursive: true, force: true });
    }
});
