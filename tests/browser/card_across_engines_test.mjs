// An experiment card made in one engine and opened in the others, as a class meets it: a
// teacher makes the card page in Chromium; learners open that very file in Firefox and WebKit,
// from the disk and from a plain HTTP host, and type its code into the site. Each gets the
// card's words as text, its marked genes, and the cells the rules give for its strand; and the
// page in the language the card was made in, Spanish.
// Run by CTest with the page's folder, the engines' programs and the expected-text tool (the
// environment of page_test.mjs); an engine whose program is not named is left out.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import { openBrowser, serve } from './browsers.mjs';
import { translationOf } from './catalogue_words.mjs';

const pageFolder = process.env.CELLSIM_PAGE;
const builtIn = 'CGTACGCTGCTTAAGCCTGTGTATTTTGATTACTTGGGTGTTTCTTCGTGTCATACCATGCGGACACTACTC';
// Base 28 deleted: genes 3 onwards read one base later. List cells, six of them.
const edited = `${builtIn.slice(0, 27)}${builtIn.slice(28)}`;
const expected = execFileSync(process.execPath, [process.env.CELLSIM_EXPECTED, 'listcell', '6', edited], { encoding: 'latin1' });
const title = 'One base <i>less</i>';
const instruction = 'Which proteins change?\n<script>window.cellsimMarkupRan = true</script>';
const learners = [
    ['firefox', process.env.CELLSIM_FIREFOX],
    ['webkit', process.env.CELLSIM_WEBKITDRIVER],
].filter(([, program]) => program).map(([engine]) => engine);

const folder = mkdtempSync(join(tmpdir(), 'cellsim-card-across-'));
let served;
let card;

before(async () => {
    // The card page as a teacher saves it from Chromium.
    const chromium = await openBrowser('chromium');
    try {
        const page = await chromium.newPage();
        await page.goto(`${pathToFileURL(join(pageFolder, 'cellsim.html')).href}?lang=es`);
        await page.waitFor(() => !document.getElementById('card-make').disabled);
        await page.evaluate((words) => {
            const set = (id, value) => {
                document.getElementById(id).value = value;
            };
            set('lab-base-number', '28');
            document.getElementById('lab-delete-base').click();
            set('lab-cells', '6');
            set('lab-pace', '0');
            document.getElementById('card-maker').open = true;
            set('card-title', words.title);
            set('card-instruction', words.instruction);
            document.querySelector('#card-genes input[value="3"]').checked = true;
            // The saved page is caught on its way to the download link; workers start from blobs too.
            const original = URL.createObjectURL.bind(URL);
            URL.createObjectURL = (blob) => {
                if (blob.type === 'text/html') {
                    window.cellsimSaved = blob;
                }
                return original(blob);
            };
        }, { title, instruction });
        await page.click('#card-make');
        const code = await page.waitFor(() => {
            const line = document.getElementById('card-code');
            return line.hidden ? null : line.textContent;
        });
        await page.click('#card-save');
        const html = await page.waitFor(async () => (window.cellsimSaved ? window.cellsimSaved.text() : null));
        card = { code, file: join(folder, 'cellsim-one-base-i-less-i.html') };
        writeFileSync(card.file, html);
        await page.close();
    } finally {
        await chromium.close();
    }
    served = await serve(folder);
});

after(() => {
    served?.server.kill();
    rmSync(folder, { recursive: true, force: true });
});

// Opens `address` in `browser`, waits for the lab, runs it, and gives what the learner sees.
async function learnerSees(browser, address, code = null) {
    const page = await browser.newPage();
    try {
        await page.setSize(1280, 900);
        await page.goto(address);
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        if (code) {
            await page.evaluate((typed) => {
                document.getElementById('lab-card-code').value = typed;
            }, code);
            await page.click('#lab-open-card');
            // The status names the card's code as cellsim_lab writes it, in whichever language.
            await page.waitFor((typed) => document.getElementById('lab-status').textContent.includes(typed.toUpperCase()), code);
        }
        await page.evaluate(() => {
            document.getElementById('lab-pace').value = '0';
        });
        await page.click('#lab-run');
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === window.cellsimLab.run.exact.length);
        return await page.evaluate(() => ({
            language: document.documentElement.lang,
            title: document.getElementById('lab-card-box').hidden ? null : document.getElementById('lab-card-title').textContent,
            instruction: document.getElementById('lab-card-instruction').textContent,
            markupRan: window.cellsimMarkupRan === true,
            exact: document.getElementById('lab-exact').textContent,
            marked: [...document.querySelectorAll('#lab-readable .readable-line.marked .label')]
                .map((label) => /^\S+ of gene \d/.exec(label.textContent)?.[0]),
        }));
    } finally {
        await page.close();
    }
}

test('the card made in Chromium has a code that names its edit and its marked gene', () => {
    assert.match(card.code, /^CS1-L6-D28-H3-[0-9A-Z*]$/);
});

for (const engine of learners) {
    test(`${engine} opens the Chromium card page from the disk and from a plain HTTP host, in Spanish, and its code on the site, with the same cells`, async () => {
        const browser = await openBrowser(engine);
        try {
            const fromDisk = await learnerSees(browser, pathToFileURL(card.file).href);
            const fromHost = await learnerSees(browser, `http://127.0.0.1:${served.port}/cellsim-one-base-i-less-i.html`);
            for (const seen of [fromDisk, fromHost]) {
                assert.equal(seen.language, 'es');
                assert.equal(seen.title, translationOf('es', 'The card: {title}').replace('{title}', title));
                assert.equal(seen.instruction, instruction);
                assert.equal(seen.markupRan, false);
                assert.deepEqual(seen.marked, ['proteins of gene 3']);
                assert.ok(seen.exact === expected, 'the card page grew other cells');
            }
            // The code alone, typed on the one-file page served by the host.
            const fromCode = await learnerSees(browser, `http://127.0.0.1:${served.port}/cellsim-one-base-i-less-i.html`, card.code.toLowerCase());
            assert.ok(fromCode.exact === expected, 'the code grew other cells');
        } finally {
            await browser.close();
        }
    });
}
