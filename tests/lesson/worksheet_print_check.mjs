// Checks the worksheet and the card slips as printed (WeasyPrint's PDFs), against what the
// worksheet's Markdown asks for: every answer line drawn, 8 to 9.5 mm apart, in its part; the
// name lines with lines to write on; no page but the last more than a third empty; each card's
// QR picture readable beside its question; and every card slip whole, its code large and its QR
// code at least 2.5 cm.
//   CELLSIM_LESSON=<folder with worksheet.pdf and card_slips.pdf> node --test worksheet_print_check.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';
import { lowestInk, readQrCodes, renderPages, ruledLines } from './rendered_lines.mjs';
import { docsFolder, worksheetMarkup } from './worksheet_markup.mjs';

const folder = process.env.CELLSIM_LESSON;
const worksheet = join(folder, 'worksheet.pdf');
const markup = worksheetMarkup();
const dpi = 100;
const pages = renderPages(worksheet, dpi);
// print.css's page: 297 mm tall, 18 mm margin above and 20 mm below (the page number's).
const page = { height: 297, top: 18, bottom: 20 };
const points = (mm) => (mm / 25.4) * 72;
const sameWords = (text) => text.replace(/[^A-Za-z0-9]+/g, ' ').trim().toLowerCase();

// pdftotext's words of each page: text, box in pt.
function wordsByPage(pdf) {
    const layout = execFileSync('pdftotext', ['-bbox-layout', pdf, '-'], { encoding: 'utf8', maxBuffer: 1 << 26 });
    return layout.split('<page ').slice(1).map((text) => [...text.matchAll(/<line xMin="[\d.]+" yMin="[\d.]+" xMax="[\d.]+" yMax="[\d.]+">([\s\S]*?)<\/line>/g)]
        .map(([, line]) => [...line.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
            .map(([, xMin, yMin, xMax, yMax, word]) => ({ xMin: Number(xMin), yMin: Number(yMin), xMax: Number(xMax), yMax: Number(yMax), word }))));
}
const words = wordsByPage(worksheet);

// Where each part's heading prints: its page and height in mm. A heading is set larger than
// the text (14 pt, a line of more than 14 pt) and may run on over two lines.
function headingPlaces() {
    return markup.parts.map(({ heading }) => {
        const wanted = sameWords(heading);
        for (const [index, lines] of words.entries()) {
            for (const line of lines) {
                const text = sameWords(line.map(({ word }) => word).join(' '));
                if (text !== '' && wanted.startsWith(text) && line[0].yMax - line[0].yMin > 14) {
                    return { heading, page: index, y: (line[0].yMin / 72) * 25.4 };
                }
            }
        }
        return { heading, page: -1, y: 0 };
    });
}

test('worksheet.pdf draws every part\'s answer lines, 8 to 9.5 mm apart', () => {
    const places = headingPlaces();
    assert.deepEqual(places.filter(({ page: index }) => index < 0).map(({ heading }) => heading), [], 'headings found');
    const lines = pages.flatMap((rendered, index) => ruledLines(rendered, dpi).map((y) => ({ page: index, y })));
    // A line belongs to the last heading above it.
    const partOf = (line) => places.findLastIndex((place) => place.page < line.page || (place.page === line.page && place.y < line.y));
    const drawn = markup.parts.map(({ heading }, index) => ({ heading, lines: lines.filter((line) => partOf(line) === index).length }));
    assert.deepEqual(drawn, markup.parts.map(({ heading, answerLines }) => ({ heading, lines: answerLines })));
    assert.equal(lines.filter((line) => partOf(line) < 0).length, 0, 'no answer line before part 1');
    // Lines of one answer follow each other closely; an answer's N lines leave N - 1 gaps.
    const gaps = [];
    lines.forEach((line, index) => {
        const before = lines[index - 1];
        if (before && before.page === line.page && line.y - before.y < 11) {
            gaps.push(line.y - before.y);
        }
    });
    assert.equal(gaps.length, markup.answerLines - markup.answers);
    assert.deepEqual(gaps.filter((gap) => gap < 8 || gap > 9.5).map((gap) => gap.toFixed(1)), []);
});

test('worksheet.pdf: no page but the last is more than a third empty', () => {
    const printable = page.height - page.top - page.bottom;
    const empty = pages.slice(0, -1).map((rendered, index) => ({
        page: index + 1,
        empty: (page.height - page.bottom - lowestInk(rendered, dpi, page.bottom)) / printable,
    })).filter(({ empty: share }) => share > 1 / 3);
    assert.deepEqual(empty.map(({ page: number, empty: share }) => `page ${number}: ${Math.round(100 * share)}% empty`), []);
});

test('worksheet.pdf: each name line, on page 1 and on the exit ticket, has a line to write on after Name, Class and Date', () => {
    assert.ok(markup.parts.at(-1).nameLines === 1, 'the exit ticket\'s part holds a name line');
    const found = [];
    words.forEach((lines, index) => {
        const all = lines.flat();
        for (const name of all.filter(({ word }) => word === 'Name')) {
            const onItsLine = (label) => all.find(({ word, yMin, xMin }) => word === label && Math.abs(yMin - name.yMin) < 2 && xMin > name.xMax);
            const labels = [name, onItsLine('Class'), onItsLine('Date')];
            if (labels.includes(undefined)) {
                continue;
            }
            // After each label, a dark run of at least 20 mm at the foot of its line.
            const rendered = pages[index];
            const written = labels.every((label) => {
                const from = Math.round((label.xMax / 72) * dpi);
                for (let y = Math.round(((label.yMin + 2) / 72) * dpi); y < Math.round(((label.yMax + points(2)) / 72) * dpi); y += 1) {
                    let run = 0;
                    for (let x = from; x < Math.min(rendered.width, from + dpi); x += 1) {
                        run = rendered.grey[y * rendered.width + x] < 200 ? run + 1 : 0;
                        if (run >= (20 / 25.4) * dpi) {
                            return true;
                        }
                    }
                }
                return false;
            });
            found.push({ page: index + 1, written });
        }
    });
    assert.equal(found.length, markup.nameLines);
    assert.deepEqual(found.filter(({ written }) => !written), []);
    assert.equal(found[0].page, 1);
    const exitTicket = headingPlaces().at(-1);
    assert.equal(found.at(-1).page, exitTicket.page + 1, 'the last name line is on the exit ticket\'s page');
});

test('worksheet.pdf: each card\'s QR picture reads as its code, small, beside its question', () => {
    const read = pages.map((rendered) => readQrCodes(rendered, dpi, 30));
    for (const code of markup.cards) {
        const index = read.findIndex((codes) => codes.some(({ data }) => data === code));
        assert.ok(index >= 0, `${code} read`);
        const { width } = read[index].find(({ data }) => data === code);
        // A 2.2 cm picture holds its code and a margin round it.
        assert.ok(width > 13 && width < 20, `${code}: ${width.toFixed(1)} mm`);
        assert.ok(words[index].flat().some(({ word }) => word === code), `${code} printed with its picture`);
        // The question's words run on at its left, level with it.
        const picture = read[index].find(({ data }) => data === code);
        const beside = words[index].flat().filter(({ xMax, yMin, yMax }) => (xMax / 72) * 25.4 < picture.left
            && (yMax / 72) * 25.4 > picture.top && (yMin / 72) * 25.4 < picture.bottom);
        assert.ok(beside.length >= 3, `${code}: ${beside.length} words beside its picture`);
    }
    assert.deepEqual(read.flat().map(({ data }) => data).sort(), [...markup.cards].sort());
});

test('card_slips.pdf: every card whole on one page, its code large, its QR code at least 2.5 cm', () => {
    const slips = readFileSync(join(docsFolder, 'card_slips.md'), 'utf8');
    const cards = [...slips.matchAll(/^:::: slip\s*\n\*\*(.+?)\*\*[\s\S]*?`(CS[^`]+)`/gm)].map(([, title, code]) => ({ title, code }));
    assert.ok(cards.length >= 6, `${cards.length} slips`);
    const pdf = join(folder, 'card_slips.pdf');
    const slipWords = wordsByPage(pdf);
    const read = renderPages(pdf, dpi).map((rendered) => readQrCodes(rendered, dpi, 45));
    for (const { title, code } of cards) {
        const index = slipWords.findIndex((lines) => lines.flat().some(({ word }) => word === code));
        assert.ok(index >= 0, `${code} printed`);
        const printed = slipWords[index].flat().find(({ word }) => word === code);
        assert.ok(printed.yMax - printed.yMin >= 13, `${code} printed ${(printed.yMax - printed.yMin).toFixed(1)} pt high`);
        assert.ok(sameWords(slipWords[index].flat().map(({ word }) => word).join(' ')).includes(sameWords(title)), `"${title}" on the page of ${code}`);
        const picture = read[index].find(({ data }) => data === code);
        assert.ok(picture, `${code}'s QR picture on its page`);
        assert.ok(picture.width >= 25, `${code}'s QR code ${picture.width.toFixed(1)} mm wide`);
    }
});
