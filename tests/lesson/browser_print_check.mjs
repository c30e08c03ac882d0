// The worksheet's page (worksheet.html, which the one-file page opens in a tab of its own to
// print) printed by each browser as it prints by default, without "background graphics": every
// answer line of the Markdown must be on paper.
// Chromium and Firefox print through puppeteer-core (page.pdf() with its defaults); WebKitGTK's
// WebDriver has no print command, so WebKit is not printed here. Firefox is left out where its
// program is not named.
//   CELLSIM_LESSON=<folder with worksheet.html> CELLSIM_CHROMIUM=... [CELLSIM_FIREFOX=...]
//   node --test browser_print_check.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import { openBrowser } from '../browser/browsers.mjs';
import { renderPages, ruledLines } from './rendered_lines.mjs';
import { worksheetMarkup } from './worksheet_markup.mjs';

const address = pathToFileURL(join(process.env.CELLSIM_LESSON, 'worksheet.html')).href;
const markup = worksheetMarkup();
const engines = [
    ['chromium', process.env.CELLSIM_CHROMIUM],
    ['firefox', process.env.CELLSIM_FIREFOX],
].filter(([, program]) => program).map(([engine]) => engine);

// The page as the engine prints it by default, as PDF bytes.
async function printed(engine) {
    const browser = await openBrowser(engine);
    try {
        const page = await browser.newPage();
        await page.goto(address);
        return Buffer.from(await page.page.pdf());
    } finally {
        await browser.close();
    }
}

test('an engine to print with is named', () => {
    assert.ok(engines.includes('chromium'), 'CELLSIM_CHROMIUM names Chromium');
});

for (const engine of engines) {
    test(`${engine} prints the worksheet page with every answer line, without background graphics`, { timeout: 120_000 }, async () => {
        const folder = mkdtempSync(join(tmpdir(), `cellsim-print-${engine}-`));
        try {
            const pdf = join(folder, 'worksheet.pdf');
            writeFileSync(pdf, await printed(engine));
            const pages = renderPages(pdf, 100);
            const lines = pages.reduce((sum, page) => sum + ruledLines(page, 100).length, 0);
            assert.equal(lines, markup.answerLines);
        } finally {
            rmSync(folder, { recursive: true, force: true });
        }
    });
}
