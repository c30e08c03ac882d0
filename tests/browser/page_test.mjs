// The web page in one browser engine (CELLSIM_ENGINE: chromium, firefox or webkit), as a
// learner and a teacher use it: the site folder served over plain HTTP in a sub-folder, and
// cellsim.html opened from the disk. What Save writes is compared byte for byte with the text
// the rules give, from print_expected_cells (compiled with the programs), and the statuses
// with those of the console programs.
// Run by CTest, which names the page's folder (as the web ZIP holds it), the engine's
// programs and the expected-text tool in CELLSIM_PAGE, CELLSIM_CHROMIUM, CELLSIM_FIREFOX,
// CELLSIM_WEBKITDRIVER, CELLSIM_MINIBROWSER, CELLSIM_EXPECTED and CELLSIM_SCREENSHOT.
import { after, afterEach, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import jsQR from 'jsqr';
import { openBrowser, serve } from './browsers.mjs';
import { translatedLanguages, translationOf } from './catalogue_words.mjs';

const engine = process.env.CELLSIM_ENGINE;
const pageFolder = process.env.CELLSIM_PAGE;
const prompt = 'Press any key . . .';
// The statuses the console programs end with: after the key, after Ctrl-C (as a shell shows a
// death by SIGINT), after their memory ran out. Taken from the native programs where a native
// build is named (CELLSIM_NATIVE_BUILD; CI builds one first), else as the console programs'
// own tests hold them.
async function nativeStatuses() {
    const folder = process.env.CELLSIM_NATIVE_BUILD;
    const path = (name) => join(folder ?? '', name.startsWith('list') ? 'listgen' : 'treegen', name);
    if (!folder || !existsSync(path('listcell_capped'))) {
        return { key: 0, interrupted: 130, outOfMemory: 3 };
    }
    const key = spawnSync(path('listcell_capped'), { input: 'x', stdio: ['pipe', 'ignore', 'ignore'] }).status;
    const outOfMemory = spawnSync('/bin/sh', ['-c', `ulimit -v 300000; exec '${path('treecell_endless')}' > /dev/null 2>&1`]).status;
    const interrupted = await new Promise((resolve) => {
        const endless = spawn(path('listcell_endless'), { stdio: ['ignore', 'ignore', 'ignore'] });
        setTimeout(() => endless.kill('SIGINT'), 500);
        endless.on('exit', (status, signal) => resolve(signal === 'SIGINT' ? 128 + 2 : status));
    });
    return { key, interrupted, outOfMemory };
}
const native = await nativeStatuses();
console.log(`the console programs end with ${JSON.stringify(native)}`);

function expectedCells(generation, count, strand = null) {
    return execFileSync(process.execPath, [process.env.CELLSIM_EXPECTED, generation, String(count), ...(strand ? [strand] : [])], {
        maxBuffer: 1 << 30,
        encoding: 'latin1',
    });
}

// Another computer of the school's network, by name: plain HTTP there is not a secure
// context. Chromium and Firefox map the name to this machine; WebKit's driver cannot, so it
// uses 127.0.0.1.
const schoolHost = 'classroom.example';
const hostByName = engine !== 'webkit';

let browser;
let served;
const cleanUps = [];

function siteAddress(port = served.port) {
    return `http://${hostByName ? schoolHost : '127.0.0.1'}:${port}/site/`;
}

before(async () => {
    served = await serve(pageFolder);
    browser = await openBrowser(engine, { hostRules: `MAP ${schoolHost} 127.0.0.1`, localNames: [schoolHost] });
});

after(async () => {
    await browser?.close();
    served?.server.kill();
    cleanUps.forEach((cleanUp) => cleanUp());
});

// Pages a test left open when it failed; closed after it, so the next test gets a browser
// (WebKit's driver holds one session at a time).
const openPages = new Set();
afterEach(async () => {
    for (const page of openPages) {
        await page.close().catch(() => {});
    }
    openPages.clear();
});

async function openPage(address = siteAddress(), size = { width: 1280, height: 900 }) {
    const page = await browser.newPage();
    openPages.add(page);
    await page.setSize(size.width, size.height);
    await page.goto(address);
    await watchErrors(page);
    return page;
}

// Errors the page raises from now on: a program's end, or anything else, must raise none.
function watchErrors(page) {
    return page.evaluate(() => {
        window.cellsimErrors = [];
        addEventListener('error', (event) => window.cellsimErrors.push(event.message));
        addEventListener('unhandledrejection', (event) => window.cellsimErrors.push(String(event.reason)));
    });
}

async function closeWithoutErrors(page) {
    const errors = await page.evaluate(() => window.cellsimErrors);
    openPages.delete(page);
    await page.close();
    assert.deepEqual(errors, []);
}

const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);

async function run(page, program) {
    await page.waitFor(() => !document.getElementById('run').disabled);
    await page.click(`input[value="${program}"]`);
    await page.click('#run');
    await page.waitFor((name) => window.cellsimPage?.program === name, program);
}

const waitForKeyPrompt = (page) => page.waitFor(() => !document.getElementById('key').disabled);

// The status line once the run has settled.
async function settledStatus(page) {
    return page.waitFor(() => window.cellsimPage?.status ?? null);
}

// What Save hands the browser to download, as a byte string: the page's blob, caught on its way
// to the download link.
async function saved(page, button = '#save') {
    await page.evaluate(() => {
        window.cellsimSaved = null;
        if (!window.cellsimSaveCaught) {
            window.cellsimSaveCaught = true;
            const original = URL.createObjectURL.bind(URL);
            URL.createObjectURL = (blob) => {
                window.cellsimSaved = blob;
                return original(blob);
            };
        }
    });
    await page.click(button);
    await page.waitFor(() => window.cellsimSaved !== null);
    return page.evaluate(async () => {
        const bytes = new Uint8Array(await window.cellsimSaved.arrayBuffer());
        let text = '';
        for (let at = 0; at < bytes.length; at += 0x8000) {
            text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
        }
        return text;
    });
}

// The text the terminal view holds, a line of the view a line of the text.
const viewText = (page) => page.evaluate(() => {
    const rows = window.cellsimView.buffer.active;
    const lines = [];
    for (let row = 0; row < rows.length; ++row) {
        lines.push(rows.getLine(row).translateToString(true));
    }
    return lines.join('\n');
});

const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

// A copy of the page's folder with one file of the site missing.
async function siteWithout(file) {
    const folder = mkdtempSync(join(tmpdir(), 'cellsim-page-'));
    cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
    cpSync(pageFolder, folder, { recursive: true });
    rmSync(join(folder, 'site', file));
    const incomplete = await serve(folder);
    cleanUps.push(() => incomplete.server.kill());
    return siteAddress(incomplete.port);
}

describe(`the web page in ${engine}`, () => {
    test('served over plain HTTP in a sub-folder, the page runs without a secure context', async () => {
        const page = await openPage();
        if (hostByName) {
            assert.equal(await page.evaluate(() => window.isSecureContext), false);
        }
        await page.waitFor(() => !document.getElementById('run').disabled);
        assert.equal(await statusText(page), 'Choose a program and press Run.');
        await closeWithoutErrors(page);
    });

    for (const [program, generation, how] of [
        ['listcell_capped', 'listcell', 'a key in the view'],
        ['treecell_capped', 'treecell', 'Press a key'],
    ]) {
        test(`${program}: Save gives seven cells and the prompt byte for byte; ${how} ends it with status 0`, async () => {
            const page = await openPage();
            await run(page, program);
            await waitForKeyPrompt(page);
            const expected = expectedCells(generation, 7) + prompt;
            const downloads = mkdtempSync(join(tmpdir(), 'cellsim-downloads-'));
            cleanUps.push(() => rmSync(downloads, { recursive: true, force: true }));
            if (engine === 'chromium') {
                await page.downloadTo(downloads);
            }
            assert.equal(await saved(page), expected);
            if (engine === 'chromium') {
                // The file the browser wrote holds the same bytes.
                const file = join(downloads, `${program}.txt`);
                for (let waited = 0; !existsSync(file) && waited < 100; ++waited) {
                    await new Promise((resolve) => setTimeout(resolve, 100));
                }
                assert.equal(readFileSync(file, 'latin1'), expected);
            }
            if (program === 'treecell_capped') {
                await page.screenshot(process.env.CELLSIM_SCREENSHOT);
            }
            if (how === 'Press a key') {
                await page.click('#key');
            } else {
                await page.click('#view .xterm');
                await page.press('x');
            }
            assert.equal(await settledStatus(page), `${program} ended as it should (status ${native.key})`);
            // The focus leaves the disabled key for Run, or stays in the view where the key was typed.
            assert.equal(await focused(page), how === 'Press a key' ? 'run' : 'TEXTAREA');
            // Nothing is added after the key: Save still gives what the program wrote.
            assert.equal(await saved(page), expected);
            await closeWithoutErrors(page);
        });
    }

    test('Stop ends an endless program after a whole cell with status 130; Save holds those cells exactly', async () => {
        const page = await openPage();
        await run(page, 'listcell_endless');
        await page.waitFor(() => window.cellsimPage.output.lastCell >= 20);
        await page.click('#stop');
        const status = await settledStatus(page);
        const cells = Number(new RegExp(`^listcell_endless stopped after cell (\\d+), as Ctrl-C stops it \\(status ${native.interrupted}\\)$`).exec(status)?.[1]);
        assert.ok(cells >= 20, status);
        assert.equal(await focused(page), 'run');
        const file = await saved(page);
        assert.equal(file.length, expectedCells('listcell', cells).length);
        assert.ok(file === expectedCells('listcell', cells), 'Save differs from the cells the rules give');
        await closeWithoutErrors(page);
    });

    test('Save of a long endless run holds the first 64 MiB at most, cut after a whole cell, and says which cells', { skip: engine !== 'chromium' && 'one engine is enough for the bound' }, async () => {
        const page = await openPage();
        await run(page, 'listcell_endless');
        await page.waitFor(() => window.cellsimPage.output.total > (64 << 20) + (1 << 20));
        const file = await saved(page);
        const note = await page.evaluate(() => document.getElementById('save-note').textContent);
        const cells = Number(/^Save gives cells 1 to (\d+) exactly as listcell_endless wrote them/.exec(note)?.[1]);
        assert.ok(file.length <= 64 << 20 && file.length > (64 << 20) - 4096, `${file.length} bytes`);
        assert.ok(file === expectedCells('listcell', cells), `Save holds ${file.length} bytes, not cells 1 to ${cells}`);
        // Past what Save keeps, the note still counts the cells.
        const counted = await page.waitFor((saved) => {
            const at = /is at cell ([\d,]+) by now\.$/.exec(document.getElementById('save-note').textContent);
            return at && Number(at[1].replaceAll(',', '')) > saved + 10 ? Number(at[1].replaceAll(',', '')) : null;
        }, cells);
        assert.ok(counted > cells, `${counted} cells counted`);
        await page.click('#stop');
        await settledStatus(page);
        await closeWithoutErrors(page);
    });

    test('Save after Stop of a run past 64 MiB still holds the first 64 MiB at most, and says which cells', { skip: engine !== 'chromium' && 'one engine is enough for the bound' }, async () => {
        const page = await openPage();
        await run(page, 'listcell_endless');
        await page.waitFor(() => window.cellsimPage.output.total > (64 << 20) + (1 << 20));
        await page.click('#stop');
        await settledStatus(page);
        const file = await saved(page);
        const note = await page.evaluate(() => document.getElementById('save-note').textContent);
        const cells = Number(/^Save gives cells 1 to (\d+) exactly as listcell_endless wrote them/.exec(note)?.[1]);
        assert.ok(file.length <= 64 << 20 && file.length > (64 << 20) - 4096, `${file.length} bytes`);
        assert.ok(file === expectedCells('listcell', cells), `Save holds ${file.length} bytes, not cells 1 to ${cells}`);
        await closeWithoutErrors(page);
    });

    test('a second Stop ends an endless program at once; Save then holds the cells before the last one begun', async () => {
        const page = await openPage();
        await run(page, 'treecell_endless');
        await page.waitFor(() => window.cellsimPage.output.lastCell >= 10);
        await page.evaluate(() => {
            document.getElementById('stop').click();
            document.getElementById('stop').click();
        });
        const status = await settledStatus(page);
        const cells = Number(/^treecell_endless stopped at once after cell (\d+)$/.exec(status)?.[1]);
        assert.ok(cells >= 9, status);
        assert.ok((await saved(page)) === expectedCells('treecell', cells), `Save differs from cells 1 to ${cells}`);
        await closeWithoutErrors(page);
    });

    test('Run while a program runs ends it and clears the view', async () => {
        const page = await openPage();
        await run(page, 'treecell_endless');
        await page.waitFor(() => window.cellsimPage.output.lastCell >= 3);
        await run(page, 'listcell_capped');
        await waitForKeyPrompt(page);
        const shown = await viewText(page);
        assert.ok(shown.startsWith('\nCell 1\n'), shown.slice(0, 80));
        assert.doesNotMatch(shown, /Picture/);
        assert.equal(await saved(page), expectedCells('listcell', 7) + prompt);
        await closeWithoutErrors(page);
    });

    test('Ctrl-C in the view acts as Stop: at a capped program\'s prompt it ends it with status 130', async () => {
        const page = await openPage();
        await run(page, 'treecell_capped');
        await waitForKeyPrompt(page);
        await page.click('#view .xterm');
        await page.press('Control+c');
        assert.equal(await settledStatus(page), `treecell_capped stopped after cell 7, as Ctrl-C stops it (status ${native.interrupted})`);
        await closeWithoutErrors(page);
    });

    test('with ?memory=64 an endless program ends by itself with status 3, and Save holds its whole cells', async () => {
        const page = await openPage(`${siteAddress()}?memory=64`);
        assert.match(await page.evaluate(() => {
            document.querySelector('input[value="treecell_endless"]').click();
            return document.getElementById('about-run').textContent;
        }), /until it has used the memory this page gives it: 64 MB \(64 MiB;/);
        await run(page, 'treecell_endless');
        const status = await settledStatus(page);
        const cells = Number(new RegExp(`^treecell_endless: memory ran out after cell (\\d+); stopped \\(status ${native.outOfMemory}\\)$`).exec(status)?.[1]);
        assert.ok(cells > 7, status);
        const file = await saved(page);
        assert.ok(file === expectedCells('treecell', cells), `Save holds ${file.length} bytes, not cells 1 to ${cells}`);
        // The message comes where the program wrote it: after the last of its output.
        const shown = (await viewText(page)).trimEnd();
        assert.ok(shown.endsWith(`treecell_endless: memory ran out after cell ${cells}; stopped`), shown.slice(-300));
        await closeWithoutErrors(page);
    });

    test('a ?memory= above 2047 MiB reaches the program whole, in bytes', async () => {
        const page = await openPage(`${siteAddress()}?memory=4095`);
        await page.evaluate(() => {
            window.cellsimLimits = [];
            const post = Worker.prototype.postMessage;
            Worker.prototype.postMessage = function (message, ...rest) {
                if (message?.kind === 'start') {
                    window.cellsimLimits.push(message.memoryLimit);
                }
                return post.call(this, message, ...rest);
            };
        });
        await run(page, 'listcell_capped');
        await waitForKeyPrompt(page);
        assert.deepEqual(await page.evaluate(() => window.cellsimLimits), [4095 * 1024 * 1024]);
        await page.click('#stop');
        await settledStatus(page);
        await closeWithoutErrors(page);
    });

    test('cellsim.html opened from the disk runs a program, and Save gives its exact bytes', async () => {
        const page = await openPage(pathToFileURL(join(pageFolder, 'cellsim.html')).href);
        await run(page, 'listcell_capped');
        await waitForKeyPrompt(page);
        assert.equal(await saved(page), expectedCells('listcell', 7) + prompt);
        await page.click('#key');
        assert.equal(await settledStatus(page), 'listcell_capped ended as it should (status 0)');
        await closeWithoutErrors(page);
    });

    test('cellsim.html alone in a folder links nothing it lacks: the guide and the worksheet open from it', async () => {
        const folder = mkdtempSync(join(tmpdir(), 'cellsim-alone-'));
        cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
        cpSync(join(pageFolder, 'cellsim.html'), join(folder, 'cellsim.html'));
        const page = await openPage(pathToFileURL(join(folder, 'cellsim.html')).href);
        await page.waitFor(() => !document.getElementById('run').disabled);
        const found = await page.evaluate(async () => {
            const links = [...document.querySelectorAll('a[href]')];
            const elsewhere = links.map((link) => link.href).filter((href) => !href.startsWith('blob:') && !/#/.test(href));
            const documents = {};
            for (const link of links.filter((each) => each.dataset.lesson)) {
                const text = await (await fetch(link.href)).text();
                documents[link.dataset.lesson] = {
                    title: /<title>([^<]*)<\/title>/.exec(text)?.[1],
                    printed: text.includes('@page'),
                    newTab: link.target === '_blank',
                };
            }
            return { elsewhere, documents };
        });
        assert.deepEqual(found.elsewhere, []);
        assert.deepEqual(found.documents, {
            guide: { title: 'cellsim: a guide for learners and teachers', printed: true, newTab: true },
            worksheet: { title: 'A cell you can read: worksheet', printed: true, newTab: true },
        });
        await closeWithoutErrors(page);
    });

    test('the site opened from the disk says to open cellsim.html', async () => {
        const page = await openPage(pathToFileURL(join(pageFolder, 'site', 'index.html')).href);
        assert.match(await statusText(page), /^Opened from the disk, this page cannot start its programs: open cellsim\.html instead.*\.$/);
        assert.equal(await page.evaluate(() => document.getElementById('run').disabled), true);
        await closeWithoutErrors(page);
    });

    test('a missing file is one sentence in the status line, never a silent reload', async () => {
        for (const [file, act, sentence] of [
            ['xterm.js', null, /^The page is incomplete: xterm\.js did not load; unpack the whole web ZIP again, or open cellsim\.html\.$/],
            ['addon-fit.js', null, /^The page is incomplete: addon-fit\.js did not load;/],
            ['page.js', null, /^The page is incomplete: page\.js did not load\./],
            ['worker.js', 'listcell_capped', /^listcell_capped could not run: worker\.js did not load\. Unpack the whole web ZIP again, or open cellsim\.html\.$/],
            ['treecell_capped.js', 'treecell_capped', /^treecell_capped could not run: treecell_capped\.js did not load\. /],
        ]) {
            const address = await siteWithout(file);
            const page = await openPage(address);
            if (act) {
                await run(page, act);
                await page.waitFor(() => window.cellsimPage?.status);
            } else {
                await page.waitFor(() => document.getElementById('status').textContent.startsWith('The page is incomplete'));
                assert.equal(await page.evaluate(() => document.getElementById('run').disabled), true, file);
            }
            assert.match(await statusText(page), sentence, file);
            assert.equal(await page.evaluate(() => location.href), address, `${file}: the page went elsewhere`);
            await closeWithoutErrors(page);
        }
    });

    test('a browser without WebAssembly gets one sentence, not a blank page', { skip: engine === 'webkit' && 'WebKit\'s driver runs no script before the page\'s own' }, async () => {
        const page = await browser.newPage();
        openPages.add(page);
        // Such a browser, played by one whose pages lose WebAssembly before any script runs.
        await page.beforeEveryDocument(() => {
            delete globalThis.WebAssembly;
        });
        await page.goto(siteAddress());
        assert.match(await statusText(page), /^This browser cannot run WebAssembly, which the programs are compiled to: .*\.$/);
        assert.equal(await page.evaluate(() => document.getElementById('run').disabled), true);
        // The lab, further down, says so too, and nothing of it can be pressed.
        const lab = await page.evaluate(() => ({
            said: document.getElementById('lab-status').textContent,
            pressable: [...document.querySelectorAll('#lab button')].filter((button) => !button.disabled).length,
        }));
        assert.match(lab.said, /^The lab cannot run here either\. This browser cannot run WebAssembly/);
        assert.equal(lab.pressable, 0);
        openPages.delete(page);
        await page.close();
    });

    test('a ?memory= that would turn the sentence around is shown with the turn masked', async () => {
        const page = await openPage(`${siteAddress()}?memory=%E2%80%AE46`);
        const said = await statusText(page);
        assert.ok(said.startsWith('The address asks for memory=?46, but'), said);
        assert.ok(!/[\u202a-\u202e\u2066-\u2069]/.test(said), 'a direction mark reached the sentence');
        await closeWithoutErrors(page);
    });

    test('a bad ?memory= is named in one sentence and nothing runs', async () => {
        const page = await openPage(`${siteAddress()}?memory=lots`);
        assert.equal(
            await statusText(page),
            'The address asks for memory=lots, but a program\'s memory is a whole number of MiB from 16 to 4095: change it in the address, or leave it out for 1024.',
        );
        assert.equal(await page.evaluate(() => document.getElementById('run').disabled), true);
        await closeWithoutErrors(page);
    });

    test('a ?memory= of 100 KB is quoted by its first characters only, where the page and the lab say it is wrong', async () => {
        // From the disk: a web server refuses an address this long before the page could.
        const page = await openPage(`${pathToFileURL(join(pageFolder, 'cellsim.html')).href}?memory=${'9'.repeat(100_000)}`);
        const sentence = `The address asks for memory=${'9'.repeat(40)}..., but a program's memory is a whole number of MiB from 16 to 4095: change it in the address, or leave it out for 1024.`;
        assert.equal(await statusText(page), sentence);
        assert.equal(await page.evaluate(() => document.getElementById('lab-status').textContent), `The lab cannot run here either. ${sentence}`);
        await closeWithoutErrors(page);
    });
});

// Layout and accessibility. WebKit's driver sets the size of the window, not of the page inside
// it, so there the page is a little smaller than the sizes named, and its browser's window is
// never narrower than 447 px.
const tooNarrow = (width) => engine === 'webkit' && width < 480 && 'WebKit\'s MiniBrowser opens no window this narrow';
describe(`the page on every screen, in ${engine}`, () => {
    const axeSource = readFileSync(process.env.CELLSIM_AXE, 'utf8');

    for (const [width, height] of [
        [360, 640],
        [768, 1024],
        [1366, 768],
        [1920, 1080],
    ]) {
        test(`at ${width}x${height} the view fits its box, nothing scrolls sideways and the footer's links can be clicked`, { skip: tooNarrow(width) }, async () => {
            const page = await openPage(siteAddress(), { width, height });
            // The output starts on the first screen, a phone's too.
            const viewTop = await page.evaluate(() => document.getElementById('view').getBoundingClientRect().top + window.scrollY);
            assert.ok(viewTop < height - 100, `the view starts ${viewTop} px down a screen of ${height}`);
            await run(page, 'treecell_capped');
            await waitForKeyPrompt(page);
            const layout = await page.evaluate(() => {
                const box = document.getElementById('view').getBoundingClientRect();
                const screen = document.querySelector('#view .xterm-screen').getBoundingClientRect();
                const link = document.querySelector('footer a');
                link.scrollIntoView();
                const spot = link.getBoundingClientRect();
                const hit = document.elementFromPoint(spot.left + spot.width / 2, spot.top + spot.height / 2);
                return {
                    width: window.innerWidth,
                    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
                    inside: screen.left >= box.left && screen.right <= box.right && screen.top >= box.top && screen.bottom <= box.bottom,
                    columns: window.cellsimView.cols,
                    linkReachable: hit === link,
                };
            });
            assert.ok(layout.width <= width && layout.width > width - 40, `the page is ${layout.width} px wide`);
            assert.equal(layout.sideways, 0);
            assert.ok(layout.inside, 'the terminal spills out of its box');
            assert.ok(layout.columns >= 30, `${layout.columns} columns`);
            assert.ok(layout.linkReachable, 'something covers the footer');
            await closeWithoutErrors(page);
        });
    }

    for (const [width, height] of [
        [360, 640],
        [768, 1024],
        [1366, 768],
        [1920, 1080],
    ]) {
        test(`at ${width}x${height} axe-core finds no WCAG 2.1 A or AA violation while a program waits at its prompt`, { skip: tooNarrow(width) }, async () => {
            const page = await openPage(siteAddress(), { width, height });
            await run(page, 'listcell_capped');
            await waitForKeyPrompt(page);
            await page.evaluate((source) => (0, eval)(source), axeSource);
            const violations = await page.evaluate(async () => {
                const results = await window.axe.run(document, {
                    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
                });
                return results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
            });
            assert.deepEqual(violations, []);
            await closeWithoutErrors(page);
        });
    }

    test('a screen reader gets the cells as text, and every control is reached with Tab', async () => {
        const page = await openPage();
        await run(page, 'listcell_capped');
        await waitForKeyPrompt(page);
        // The view keeps a text copy of its rows for screen readers, a moment after it draws them.
        assert.ok(await page.waitFor(() => document.querySelector('#view .xterm-accessibility-tree')?.textContent.match(/Z Z Z Z Z Z Z Z Z Z Z Z Z Z Z Z Z Z Z Z\s+Press any key \. \. \.$/)));
        await page.evaluate(() => document.getElementById('run').focus());
        const reached = [];
        for (let presses = 0; presses < 6; ++presses) {
            await page.press('Tab');
            reached.push(await focused(page));
        }
        assert.deepEqual(reached.slice(0, 4), ['stop', 'key', 'save', 'TEXTAREA']);
        await closeWithoutErrors(page);
    });

    test('large text for a projector switches on and off again, the view\'s text with it, and follows its box after a reload', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('run').disabled);
        const sizes = () => page.evaluate(() => ({
            ticked: document.getElementById('projector').checked,
            text: getComputedStyle(document.documentElement).fontSize,
            view: window.cellsimView.options.fontSize,
        }));
        // Half as large again: the page's 16 px text and the view's 14 px.
        const usual = { ticked: false, text: '16px', view: 14 };
        const large = { ticked: true, text: '24px', view: 22 };
        assert.deepEqual(await sizes(), usual);
        for (const expected of [large, usual, large]) {
            await page.click('#projector');
            assert.deepEqual(await sizes(), expected);
        }
        // A browser may keep the box ticked across a reload (Firefox does): the text follows the box.
        await page.reload();
        await watchErrors(page);
        await page.waitFor(() => !document.getElementById('run').disabled);
        const reloaded = await sizes();
        assert.deepEqual(reloaded, reloaded.ticked ? large : usual);
        await page.click('#projector');
        assert.deepEqual(await sizes(), reloaded.ticked ? usual : large);
        await closeWithoutErrors(page);
    });
});

// The lab: a learner's strand grown cell by cell, readable, compared, and drawn.
describe(`the lab in ${engine}`, () => {
    const builtIn = 'CGTACGCTGCTTAAGCCTGTGTATTTTGATTACTTGGGTGTTTCTTCGTGTCATACCATGCGGACACTACTC';
    // Base 19, the first of gene 2, becomes A: the protein HIK becomes YIK.
    const changed = `${builtIn.slice(0, 18)}A${builtIn.slice(19)}`;

    async function growInLab(page, { generation = 'list', cells = 7, pace = '0', base = 19, letter = 'A' } = {}) {
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        await page.evaluate((choices) => {
            const set = (id, value) => {
                document.getElementById(id).value = value;
            };
            set('lab-base-number', String(choices.base));
            set('lab-base-letter', choices.letter);
            set('lab-generation', choices.generation);
            set('lab-cells', String(choices.cells));
            if (choices.pace !== null) {
                set('lab-pace', choices.pace);
            }
        }, { generation, cells, pace, base, letter });
        await page.click('#lab-change-base');
        await page.click('#lab-run');
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown >= 1);
    }

    const labShown = (page) => page.evaluate(() => ({
        shown: window.cellsimLab.shown,
        exact: document.getElementById('lab-exact').textContent,
    }));

    test('a changed strand shows its protein in every cell, byte for byte as the rules give it', async () => {
        const page = await openPage();
        await growInLab(page, { cells: 9 });
        await page.waitFor(() => window.cellsimLab.shown === 9);
        const { exact } = await labShown(page);
        assert.ok(exact === expectedCells('listcell', 9, changed), 'the exact text differs from the rules\' cells');
        const readable = await page.evaluate(() => document.getElementById('lab-readable').textContent);
        assert.match(readable, /proteins of gene 2, read from UACAUAAAA: YIK \(20 times\)/);
        await closeWithoutErrors(page);
    });

    test('Step shows exactly one more cell, and Pause stops the cells', async () => {
        const page = await openPage();
        await growInLab(page, { cells: 20, pace: '1' });
        await page.click('#lab-pause');
        const paused = await labShown(page);
        await new Promise((resolve) => setTimeout(resolve, 2500));
        assert.equal((await labShown(page)).shown, paused.shown, 'cells went on after Pause');
        await page.click('#lab-step');
        const stepped = await labShown(page);
        assert.equal(stepped.shown, paused.shown + 1);
        assert.ok(stepped.exact === expectedCells('listcell', stepped.shown, changed), 'Step did not add exactly the next cell');
        await closeWithoutErrors(page);
    });

    test('the readable cell names its lines and the amino acids; Compare marks what the change made differ', async () => {
        const page = await openPage();
        await growInLab(page);
        await page.waitFor(() => window.cellsimLab.shown === 7);
        const named = await page.evaluate(() => ({
            labels: [...document.querySelectorAll('#lab-readable .label')].map((label) => label.textContent),
            tyrosine: document.querySelector('#lab-readable abbr[title="tyrosine"]')?.textContent,
        }));
        assert.ok(named.labels.includes('RNA list 1, transcripts of gene 0: '), named.labels.join('|'));
        assert.equal(named.tyrosine, 'Y');
        await page.click('#lab-compare');
        await page.waitFor(() => !document.getElementById('lab-comparison-box').hidden);
        const marked = await page.evaluate(() => [...document.querySelectorAll('#lab-comparison .differs, #lab-comparison mark')]
            .map((element) => element.textContent));
        assert.ok(marked.includes('YIK') && marked.includes('HIK'), marked.join(' '));
        assert.ok(!marked.includes('LMN'), 'a protein the change left alone is marked');
        await closeWithoutErrors(page);
    });

    // The picture's letters as drawn: no two overlap, and none passes the picture's edge.
    const pictureLayout = (page) => page.evaluate(() => {
        const svg = document.querySelector('#lab-picture svg');
        const edge = svg.getBoundingClientRect();
        const boxes = [...svg.querySelectorAll('text')].map((text) => ({ box: text.getBoundingClientRect(), text: text.textContent, size: parseFloat(getComputedStyle(text).fontSize) }));
        const overlaps = [];
        const inside = (box) => box.left >= edge.left - 0.5 && box.right <= edge.right + 0.5 && box.top >= edge.top - 0.5 && box.bottom <= edge.bottom + 0.5;
        boxes.forEach((one, at) => {
            for (const other of boxes.slice(at + 1)) {
                const apart = one.box.right <= other.box.left + 0.5 || other.box.right <= one.box.left + 0.5
                    || one.box.bottom <= other.box.top + 0.5 || other.box.bottom <= one.box.top + 0.5;
                if (!apart) {
                    overlaps.push(`${one.text} / ${other.text}`);
                }
            }
        });
        return {
            letters: boxes.length,
            smallest: Math.min(...boxes.map(({ size }) => size)),
            overlaps: overlaps.slice(0, 5),
            cut: boxes.filter(({ box }) => !inside(box)).map(({ text }) => text).slice(0, 5),
            pageScrollsSideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        };
    });

    test('the Picture view draws the chosen cell as cellsim_lab --format svg draws it: the proteins the rules give, letters of 12 px or more that never overlap, one gene\'s molecules lit together, saved as SVG and PNG', async () => {
        const page = await openPage();
        await growInLab(page);
        await page.waitFor(() => document.querySelector('#lab-picture svg title')?.textContent === 'Cell 1');
        const drawn = await page.evaluate(() => ({
            proteins: [...document.querySelectorAll('#lab-picture .proteins')].map((row) => [...row.querySelectorAll('.amino-acid')].map((aminoAcid) => aminoAcid.dataset.code).join('')),
            firstStrand: [...document.querySelectorAll('#lab-picture .strand[data-line="1"] .gene')].map((gene) => gene.textContent.replace(/\s/g, '')).join(''),
            words: document.getElementById('lab-picture-words').textContent,
        }));
        // Base 19 made A: gene 2's protein HIK becomes YIK.
        assert.deepEqual(drawn.proteins, ['YIK', 'LMN', 'PQR']);
        // Cell 1 has no mother whose division could be shown.
        assert.equal(await page.evaluate(() => document.getElementById('lab-picture-division').disabled), true);
        assert.equal(drawn.firstStrand, changed);
        assert.match(drawn.words, /^Cell 1\. DNA: four strands of 72 bases.*proteins of gene 2: 20 YIK\..*4 bases, 1 letter of RNA and 1 amino acid\.$/);
        const layout = await pictureLayout(page);
        assert.ok(layout.letters > 300, `${layout.letters} letters`);
        assert.ok(layout.smallest >= 12, `letters of ${layout.smallest} px`);
        assert.deepEqual(layout.overlaps, []);
        assert.deepEqual(layout.cut, []);
        // Large text for a projector draws the picture half as large again.
        const drawnWidth = () => page.evaluate(() => Math.round(document.querySelector('#lab-picture svg').getBoundingClientRect().width));
        assert.equal(await drawnWidth(), 900);
        await page.click('#projector');
        assert.equal(await drawnWidth(), 1350);
        await page.click('#projector');
        // Gene 2's proteins focused: the gene in each strand and the RNA read from it light up with them.
        await page.evaluate(() => document.querySelector('#lab-picture .proteins[data-gene="2"]').focus());
        const lit = await page.evaluate(() => [...document.querySelectorAll('#lab-picture .linked')].map((element) => `${element.getAttribute('class')} ${element.dataset.gene}`));
        assert.deepEqual(lit.filter((shown) => shown.startsWith('gene')), Array(4).fill('gene linked 2'));
        assert.ok(lit.includes('read-from linked 2') && lit.includes('proteins linked 2'), lit.join('|'));
        assert.ok(lit.every((shown) => shown.endsWith(' 2')), lit.join('|'));
        // Saved, it is the console's picture byte for byte.
        const onTheConsole = execFileSync(process.execPath,
            [join(pageFolder, 'site', 'cellsim_lab.js'), '--strand', changed, '--cells', '1', '--format', 'svg'], { encoding: 'latin1' });
        assert.ok(await saved(page, '#lab-save-picture') === onTheConsole, 'the page saved another picture than the console draws');
        await page.click('#lab-save-picture-png');
        const png = await page.waitFor(async () => {
            const blob = window.cellsimSaved;
            return blob?.type === 'image/png' ? [...new Uint8Array(await blob.slice(0, 8).arrayBuffer())] : null;
        });
        assert.deepEqual(png, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
        await closeWithoutErrors(page);
    });

    test('Step shows the new cell\'s mother dividing, then the new cell, and How its mother divided shows what each daughter received; where the system asks for reduced motion, the new cell alone', async () => {
        const page = await openPage();
        await growInLab(page, { cells: 7, pace: '0.5' });
        await page.click('#lab-pause');
        await page.waitFor(() => document.querySelector('#lab-picture svg title')?.textContent === 'Cell 1');
        const framesOfAStep = async () => {
            await page.evaluate(() => {
                if (!window.cellsimFrames) {
                    document.getElementById('lab-picture').addEventListener('cellsim-picture-drawn',
                        () => window.cellsimFrames.push(document.querySelector('#lab-picture svg title').textContent));
                }
                window.cellsimFrames = [];
            });
            const shown = await page.evaluate(() => window.cellsimLab.shown);
            await page.click('#lab-step');
            await page.waitFor((cell) => window.cellsimFrames.includes(`Cell ${cell}`), shown + 1);
            return page.evaluate(() => window.cellsimFrames);
        };
        assert.deepEqual(await framesOfAStep(), ['Cell 1 divides', 'Cell 2']);
        // Cell 1's lists of twenty are halved: each daughter receives ten of each.
        await page.click('#lab-picture-division');
        await page.waitFor(() => document.querySelector('#lab-picture svg title')?.textContent === 'Cell 1 divides');
        const words = await page.evaluate(() => document.getElementById('lab-picture-words').textContent);
        assert.match(words, /^Cell 1 divides\. cell 2, the first daughter, receives the front half of every list: two strands of 72 bases, in pairs; strand 1 is the mother's strand 1, old there; strand 2 is the mother's strand 2, new there\. RNA list 1, transcripts of gene 0: 10 GCAUGCGAC\./);
        assert.match(words, /cell 3, the second daughter, receives the back half of every list: .*strand 1 is the mother's strand 3, new there; strand 2 is the mother's strand 4, old there\./);
        assert.equal(words.match(/: 10 [A-Z]+\./g).length, 16);
        if (engine === 'chromium') {
            await page.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
            assert.deepEqual(await framesOfAStep(), ['Cell 3']);
        }
        await closeWithoutErrors(page);
    });

    // A benchmark, whose figures are printed and never checked: the time to show a cell's
    // picture beside the time to show its readable form, in this engine.
    test('the time to draw a cell\'s picture, beside the time to show its readable form (figures)', async (t) => {
        const page = await openPage();
        for (const generation of ['list', 'tree']) {
            await page.evaluate(() => performance.clearMeasures());
            await growInLab(page, { generation, cells: 7 });
            await page.waitFor(() => document.querySelector('#lab-picture svg title')?.textContent === 'Cell 1');
            const times = await page.evaluate(() => Object.fromEntries(['cellsim-picture', 'cellsim-readable-cell'].map((name) => {
                const durations = performance.getEntriesByName(name).map((entry) => entry.duration);
                return [name, durations.length > 0 ? Math.max(...durations) : null];
            })));
            assert.ok(times['cellsim-picture'] !== null && times['cellsim-readable-cell'] !== null, JSON.stringify(times));
            t.diagnostic(`${engine}, a ${generation} cell: picture ${times['cellsim-picture'].toFixed(1)} ms, readable form ${times['cellsim-readable-cell'].toFixed(1)} ms (the longest of the run), ${(times['cellsim-picture'] / Math.max(times['cellsim-readable-cell'], 0.1)).toFixed(1)} times as long`);
        }
        await closeWithoutErrors(page);
    });

    test('Print the picture prints a list cell whole on one A4 page, its key and its description with it, every word inside the margins', { skip: engine !== 'chromium' && 'Chromium alone prints to PDF here' }, async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        // Base 10 left out makes a stop in two proteins: the longest key, with what a stop is.
        await page.evaluate((strand) => {
            document.getElementById('lab-strand').value = strand;
            document.getElementById('lab-pace').value = '0';
        }, `${builtIn.slice(0, 9)}${builtIn.slice(10)}`);
        await page.click('#lab-run');
        await page.waitFor(() => document.getElementById('lab-picture-words').textContent.includes('20 T-N'));
        await page.evaluate(() => document.documentElement.classList.add('print-picture'));
        const printed = wordsOfPdf(Buffer.from(await page.pdf()));
        assert.equal(printed.pages.length, 1, 'the picture takes more than one page');
        assert.deepEqual(pastTheMargins(printed), []);
        const text = printed.words.map((word) => word.text).join(' ');
        for (const shown of ['Cell 1', 'Key', 'threonine', 'stop codon', 'Marked']) {
            assert.ok(text.includes(shown), `${shown} is not printed`);
        }
        await closeWithoutErrors(page);
    });

    test('at 360 px a tree cell\'s picture keeps letters of 12 px in a box that scrolls, and the page does not scroll sideways', { skip: tooNarrow(360) }, async () => {
        const page = await openPage(siteAddress(), { width: 360, height: 640 });
        await growInLab(page, { generation: 'tree', cells: 3 });
        await page.waitFor(() => document.querySelector('#lab-picture svg title')?.textContent === 'Cell 1');
        const layout = await pictureLayout(page);
        assert.ok(layout.smallest >= 12, `letters of ${layout.smallest} px`);
        assert.deepEqual(layout.overlaps, []);
        assert.equal(layout.pageScrollsSideways, false);
        assert.ok(await page.evaluate(() => {
            const box = document.getElementById('lab-picture');
            return box.scrollWidth > box.clientWidth;
        }), 'the picture is shrunk rather than scrolled');
        await closeWithoutErrors(page);
    });

    // The division tree's cells, by their role and name.
    const treeCell = (number) => `[role="group"][aria-label^="The division tree"] [role="button"][aria-label^="Cell ${number}:"]`;

    test('at 360 px the division tree can be read and tapped: numbers 12 px tall or more, targets of 24 px or more, a tree that scrolls rather than shrinks', { skip: tooNarrow(360) }, async () => {
        const page = await openPage(siteAddress(), { width: 360, height: 640 });
        await growInLab(page, { cells: 63 });
        await page.waitFor(() => window.cellsimLab.shown === 63);
        const tree = await page.evaluate(() => {
            const group = document.querySelector('[role="group"][aria-label^="The division tree"]');
            const cells = [...group.querySelectorAll('[role="button"]')];
            const box = group.parentElement;
            return {
                cells: cells.length,
                lowestNumber: Math.min(...cells.map((cell) => cell.querySelector('text').getBoundingClientRect().height)),
                smallestTarget: Math.min(...cells.map((cell) => {
                    const spot = cell.getBoundingClientRect();
                    return Math.min(spot.width, spot.height);
                })),
                scrolls: box.scrollWidth > box.clientWidth,
                sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
            };
        });
        assert.equal(tree.cells, 63);
        assert.ok(tree.lowestNumber >= 12, `numbers ${tree.lowestNumber} px tall`);
        assert.ok(tree.smallestTarget >= 24, `targets of ${tree.smallestTarget} px`);
        assert.ok(tree.scrolls, 'the tree shrank to the box');
        assert.equal(tree.sideways, 0);
        await closeWithoutErrors(page);
    });

    test('choosing a cell in the tree, by a tap or the arrow keys, moves every view to it', async () => {
        const page = await openPage();
        await growInLab(page, { cells: 7 });
        await page.waitFor(() => window.cellsimLab.shown === 7);
        const views = () => page.evaluate(() => ({
            heading: document.getElementById('lab-readable-heading').textContent,
            readable: document.getElementById('lab-readable').textContent,
            exact: document.querySelector('#lab-exact .chosen')?.textContent,
            status: document.getElementById('lab-status').textContent,
            shownInTree: document.querySelector('[role="group"] [role="button"][aria-label$=", shown"]')?.getAttribute('aria-label'),
        }));
        const cellText = (number) => expectedCells('listcell', number, changed).slice(expectedCells('listcell', number - 1, changed).length);
        await page.click(`${treeCell(3)} circle`);
        let shown = await views();
        assert.equal(shown.heading, 'Readable cell: cell 3');
        assert.match(shown.readable, /^Cell 3DNA:/);
        assert.ok(shown.exact === cellText(3), 'the exact text marks another cell than 3');
        assert.match(shown.status, /^Every view shows cell 3:/);
        assert.match(shown.shownInTree, /^Cell 3: /);
        // The tree is one stop of Tab; the arrow keys move within it.
        await page.press('ArrowRight');
        shown = await views();
        assert.equal(shown.heading, 'Readable cell: cell 4');
        assert.ok(shown.exact === cellText(4), 'the arrow key did not move the exact text');
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Cell 4: printed, then divided, shown');
        assert.equal(await page.evaluate(() => document.querySelectorAll('[role="group"][aria-label^="The division tree"] [tabindex="0"]').length), 1);
        await closeWithoutErrors(page);
    });

    test('Compare puts its result in view with the focus on it, and marks the bases and amino acids that changed', async () => {
        const page = await openPage(siteAddress(), { width: 1366, height: 768 });
        await growInLab(page);
        await page.waitFor(() => window.cellsimLab.shown === 7);
        await page.click('#lab-compare');
        await page.waitFor(() => !document.getElementById('lab-comparison-box').hidden);
        const result = await page.evaluate(() => {
            const focus = document.activeElement;
            const spot = focus.getBoundingClientRect();
            const [yours, builtIn] = [...document.querySelectorAll('.comparison-column')];
            const marked = (column) => [...column.querySelectorAll('mark')].map((mark) => mark.textContent);
            return {
                focus: focus.textContent,
                // (a scroll may end a fraction of a pixel past the top)
                inView: spot.top > -1 && spot.bottom <= window.innerHeight,
                where: `${spot.top}..${spot.bottom} of ${window.innerHeight}`,
                yours: marked(yours),
                builtIn: marked(builtIn),
                genes: [...yours.querySelectorAll('.differs')].map((element) => element.textContent),
            };
        });
        assert.equal(result.focus, 'Your strand beside the built-in one');
        assert.ok(result.inView, `the comparison is out of view (${result.where})`);
        // Base 19 became A (its partner T): gene 2 of every strand, the RNA read from it, and
        // the protein it makes.
        assert.deepEqual(result.yours, ['A', 'T', 'A', 'T', 'U', 'Y']);
        assert.deepEqual(result.builtIn, ['G', 'C', 'G', 'C', 'C', 'H']);
        assert.deepEqual(result.genes, ['ATGTATTTT', 'TACATAAAA', 'ATGTATTTT', 'TACATAAAA', 'UACAUAAAA', 'YIK']);
        // The comparison adds no stop to the Tab key's way through the page.
        assert.equal(await page.evaluate(() => document.querySelectorAll('#lab-comparison [tabindex]:not([tabindex="-1"])').length), 0);
        await closeWithoutErrors(page);
    });

    test('at the page\'s own pace a learner can Pause, and the focus stays on the buttons that go on', async () => {
        const page = await openPage();
        await growInLab(page, { cells: 7, pace: null });
        assert.equal(await page.evaluate(() => document.getElementById('lab-pause').disabled), false, 'Pause cannot be pressed');
        await page.evaluate(() => document.getElementById('lab-pause').focus());
        await page.press('Enter');
        const paused = await page.evaluate(() => ({
            shown: window.cellsimLab.shown,
            status: document.getElementById('lab-status').textContent,
            focus: document.activeElement.textContent,
        }));
        assert.ok(paused.shown < 7, `${paused.shown} cells were out before Pause could be pressed`);
        assert.match(paused.status, /^Paused after cell \d of 7/);
        assert.equal(paused.focus, 'Go on');
        await page.press('Enter');
        assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Pause');
        await page.waitFor(() => window.cellsimLab.shown === 7);
        // Once every cell is out, the focus is not on Run, where the next key would start again.
        assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Compare');
        await closeWithoutErrors(page);
    });

    test('a card made in the page opens with its setup from its code, over HTTP, and from its card page on the disk; the console grows the same cells; its words stay text', async () => {
        // Base 19 becomes A, then a C goes in before base 20: tree cells, five of them.
        const edited = `${builtIn.slice(0, 18)}AC${builtIn.slice(19)}`;
        const expected = expectedCells('treecell', 5, edited);
        const title = 'Shift <b>it</b>';
        const instruction = '<img src=x onerror="window.cellsimMarkupRan = true">What shifts, and why?';
        const maker = await openPage(pathToFileURL(join(pageFolder, 'cellsim.html')).href);
        await maker.waitFor(() => !document.getElementById('card-make').disabled);
        await maker.evaluate((words) => {
            const set = (id, value) => {
                document.getElementById(id).value = value;
            };
            set('lab-base-number', '19');
            set('lab-base-letter', 'A');
            document.getElementById('lab-change-base').click();
            set('lab-base-number', '20');
            set('lab-base-letter', 'C');
            document.getElementById('lab-insert-base').click();
            set('lab-generation', 'tree');
            set('lab-cells', '5');
            set('lab-pace', '0');
            document.getElementById('card-maker').open = true;
            set('card-title', words.title);
            set('card-instruction', words.instruction);
            for (const gene of ['2', '4']) {
                document.querySelector(`#card-genes input[value="${gene}"]`).checked = true;
            }
            const click = HTMLAnchorElement.prototype.click;
            HTMLAnchorElement.prototype.click = function () {
                window.cellsimSavedName = this.download;
                return click.call(this);
            };
        }, { title, instruction });
        await maker.click('#card-make');
        const code = await maker.waitFor(() => {
            const line = document.getElementById('card-code');
            return line.hidden ? null : line.textContent;
        });
        assert.match(code, /^CS1-T5-S19A-I20C-H24-[0-9A-Z*]$/);
        // Its QR picture, for a tablet's camera, names the code for those who cannot see it.
        assert.equal(await maker.evaluate(() => document.querySelector('#card-maker [role="img"]')?.getAttribute('aria-label')),
            `A QR picture of the card code ${code}`);
        const cardPage = await saved(maker, '#card-save');
        assert.equal(await maker.evaluate(() => window.cellsimSavedName), 'cellsim-shift-b-it-b.html');
        // Where a school's computers refuse a page, the same page comes in a ZIP.
        const zipped = await saved(maker, '#card-save-zip');
        assert.equal(await maker.evaluate(() => window.cellsimSavedName), 'cellsim-shift-b-it-b.zip');
        const zipFolder = mkdtempSync(join(tmpdir(), 'cellsim-card-zip-'));
        cleanUps.push(() => rmSync(zipFolder, { recursive: true, force: true }));
        writeFileSync(join(zipFolder, 'card.zip'), zipped, 'latin1');
        assert.equal(execFileSync('unzip', ['-Z1', join(zipFolder, 'card.zip')], { encoding: 'utf8' }), 'cellsim-shift-b-it-b.html\n');
        assert.ok(execFileSync('unzip', ['-p', join(zipFolder, 'card.zip')], { encoding: 'latin1', maxBuffer: 1 << 26 }) === cardPage,
            'the ZIP holds another page');
        await closeWithoutErrors(maker);

        // On the console, the code alone grows the cells the rules give.
        const consoleCells = execFileSync(process.execPath, [join(pageFolder, 'site', 'cellsim_lab.js'), '--card', code], { encoding: 'latin1' });
        assert.ok(consoleCells === expected, 'the console grew other cells');

        const grownIn = async (page) => {
            await page.click('#lab-run');
            await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 5);
            return page.evaluate(() => ({
                exact: document.getElementById('lab-exact').textContent,
                generation: document.getElementById('lab-generation').value,
                // The lines the card marks, by the molecules they name, and the genes marked in the strands.
                markedLines: [...document.querySelectorAll('#lab-readable .readable-line.marked .label')]
                    .map((label) => /^\S+ of gene \d/.exec(label.textContent)?.[0] ?? label.textContent),
                markedGenes: [...document.querySelectorAll('#lab-readable .gene.marked')].length,
            }));
        };
        // In a tree cell, genes 2 and 4 make proteins in picture 1 and in each daughter's picture;
        // each of its eight strand lines shows the two genes.
        const marks = {
            markedLines: Array(3).fill(['proteins of gene 2', 'proteins of gene 4']).flat(),
            markedGenes: 16,
        };
        const marksOf = ({ markedLines, markedGenes }) => ({ markedLines, markedGenes });
        // A learner types the code, in small letters, on the site.
        const learner = await openPage();
        await learner.waitFor(() => !document.getElementById('lab-open-card').disabled);
        await learner.evaluate((typed) => {
            document.getElementById('lab-card-code').value = typed;
        }, code.toLowerCase());
        await learner.click('#lab-open-card');
        await learner.waitFor(() => document.getElementById('lab-status').textContent.startsWith('The card '));
        await learner.evaluate(() => {
            document.getElementById('lab-pace').value = '0';
        });
        let grown = await grownIn(learner);
        assert.equal(grown.generation, 'tree');
        assert.ok(grown.exact === expected, 'the code opened another setup');
        assert.deepEqual(marksOf(grown), marks);
        // One wrong character is caught, and said under the field.
        await learner.evaluate((typed) => {
            document.getElementById('lab-card-code').value = typed;
        }, code.replace('S19A', 'S18A'));
        await learner.click('#lab-open-card');
        assert.match(await learner.waitFor(() => document.getElementById('lab-card-problem').textContent || null), /^The card code's check character, .*mistyped\.$/);
        await closeWithoutErrors(learner);

        // The card page, opened from the disk, holds the card and shows its words as text.
        const folder = mkdtempSync(join(tmpdir(), 'cellsim-card-'));
        cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
        writeFileSync(join(folder, 'cellsim-shift-b-it-b.html'), cardPage, 'latin1');
        const opened = await openPage(pathToFileURL(join(folder, 'cellsim-shift-b-it-b.html')).href);
        const shown = await opened.waitFor(() => {
            const box = document.getElementById('lab-card-box');
            return box.hidden ? null : {
                title: document.getElementById('lab-card-title').textContent,
                instruction: document.getElementById('lab-card-instruction').textContent,
                marks: document.getElementById('lab-card-marks').textContent,
                markup: box.querySelectorAll('img, b').length,
            };
        });
        assert.deepEqual(shown, {
            title: `The card: ${title}`, instruction, marks: 'The card marks the lines of genes 2 and 4 in the readable cell.', markup: 0,
        });
        grown = await grownIn(opened);
        assert.ok(grown.exact === expected, 'the card page set another setup');
        assert.deepEqual(marksOf(grown), marks);
        assert.equal(await opened.evaluate(() => window.cellsimMarkupRan === true), false, 'the instruction ran as markup');
        await closeWithoutErrors(opened);
    });

    test('a learner\'s prediction stands beside what changed, and the record prints on one A4 page', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        const prediction = 'The protein of gene 2 changes <b>one</b> letter.';
        await page.evaluate((words) => {
            document.getElementById('lab-prediction').value = words;
        }, prediction);
        await growInLab(page);
        await page.waitFor(() => window.cellsimLab.shown === 7);
        // After Run, without Compare, the prediction stands beside what changed.
        await page.waitFor(() => !document.getElementById('lab-record-box').hidden);
        assert.equal(await page.evaluate(() => document.getElementById('lab-comparison-box').hidden), true);
        await page.click('#lab-compare');
        await page.waitFor(() => !document.getElementById('lab-comparison-box').hidden);
        const record = await page.evaluate(() => ({
            text: document.getElementById('lab-record').innerText,
            markup: document.querySelectorAll('#lab-record b').length,
            rows: [...document.querySelectorAll('#lab-record tbody tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
        }));
        assert.ok(record.text.includes(prediction), record.text);
        assert.equal(record.markup, 0);
        assert.match(record.text, /Gene 2 of the first strand: GTGTATTTT → ATGTATTTT/);
        // Gene 2's first codon CAC (histidine) became UAC (tyrosine); genes 3 and 4 kept theirs.
        assert.deepEqual(record.rows, [
            ['proteins of gene 2', 'CACAUAAAA → UACAUAAAA', 'HIK → YIK', 'CAC → UAC'],
            ['proteins of gene 3', 'CUAAUGAAC → CUAAUGAAC', 'LMN → LMN', 'none'],
            ['proteins of gene 4', 'CCACAAAGA → CCACAAAGA', 'PQR → PQR', 'none'],
        ]);
        if (engine === 'chromium') {
            await page.evaluate(() => document.documentElement.classList.add('print-record'));
            const printed = Buffer.from(await page.pdf()).toString('latin1');
            assert.equal(printed.match(/\/Type\s*\/Page\b/g)?.length, 1, 'the record takes more than one page');
        }
        await closeWithoutErrors(page);
    });

    test('Save results holds the console\'s CSV byte for byte: a row a cell, each saying what differs from the built-in strand\'s cell', async () => {
        const page = await openPage();
        await growInLab(page, { cells: 9 });
        await page.waitFor(() => window.cellsimLab.shown === 9);
        await page.evaluate(() => {
            const click = HTMLAnchorElement.prototype.click;
            HTMLAnchorElement.prototype.click = function () {
                window.cellsimSavedName = this.download;
                return click.call(this);
            };
        });
        const results = await saved(page, '#lab-save-results');
        assert.equal(await page.evaluate(() => window.cellsimSavedName), 'cellsim-results-list-9-cells.csv');
        const onTheConsole = execFileSync(process.execPath,
            [join(pageFolder, 'site', 'cellsim_lab.js'), '--strand', changed, '--cells', '9', '--format', 'csv'], { encoding: 'latin1' });
        assert.ok(results === onTheConsole, 'the page saved other bytes than the console writes');
        // Base 19 is in gene 2, which only protein A is read from: each of the nine cells differs
        // from the built-in strand's in its strands and that protein alone.
        const rows = results.split('\n');
        assert.match(rows[0], /^card,cell,kind of cell,DNA,.*,proteins of gene 2,.*,differs from the built-in strand,what differs$/);
        assert.deepEqual(rows.slice(1, -1).map((row) => /^"",(\d+),"list",.*,"yes","DNA; proteins of gene 2"$/.exec(row)?.[1]),
            ['1', '2', '3', '4', '5', '6', '7', '8', '9']);
        assert.equal(rows.at(-1), '');
        assert.match(await page.evaluate(() => document.getElementById('lab-status').textContent), /saved as cellsim-results-list-9-cells\.csv/);
        await closeWithoutErrors(page);
    });

    test('a tree cell\'s pictures are drawn beside its text', async () => {
        const page = await openPage();
        await growInLab(page, { generation: 'tree', cells: 3 });
        await page.waitFor(() => window.cellsimLab.run.picturesDrawn);
        const pictures = await page.evaluate(() => [...document.querySelectorAll('#lab-pictures svg')].map((svg) => svg.textContent));
        assert.equal(pictures.length, 2);
        assert.match(pictures[0], /polymer\s*YIK/);
        assert.match(pictures[1], /polymer\s*CDEFGYIKL/);
        await page.waitFor(() => window.cellsimLab.shown === 3);
        assert.ok((await labShown(page)).exact === expectedCells('treecell', 3, changed), 'the tree cells differ from the rules\' cells');
        await closeWithoutErrors(page);
    });

    const labStatusText = (page) => page.evaluate(() => document.getElementById('lab-status').textContent);

    test('a strand pasted over lines, with tabs and no-break spaces between its genes, grows as typed', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        const blanks = ['\n', '\t', '\u00a0', '\r\n', ' \n ', '\u00a0\u00a0', '\n'];
        const genes = changed.match(/.{9}/g);
        await page.evaluate((pasted) => {
            document.getElementById('lab-strand').value = pasted;
            document.getElementById('lab-pace').value = '0';
        }, genes.map((gene, i) => gene + (blanks[i] ?? '')).join(''));
        await page.click('#lab-run');
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 7);
        assert.ok((await labShown(page)).exact === expectedCells('listcell', 7, changed), 'the pasted strand grew other cells');
        await closeWithoutErrors(page);
    });

    test('a strand far too long is refused before any work, and the lab runs again after it', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        await page.evaluate(() => {
            document.getElementById('lab-strand').value = 'A'.repeat(8 << 20);
        });
        await page.click('#lab-run');
        await page.waitFor(() => document.getElementById('lab-strand-problem').textContent !== '');
        assert.equal(
            await page.evaluate(() => document.getElementById('lab-strand-problem').textContent),
            'The strand is 8,388,608 characters long; it needs 63 to 81 bases (eight genes of nine are 72), and the page takes at most 1000 characters with blanks.',
        );
        assert.equal(await page.evaluate(() => document.getElementById('lab-run').disabled), false);
        // Typed over, not through The built-in strand, which clears the refusal by itself.
        await page.evaluate((strand) => {
            document.getElementById('lab-strand').value = strand;
            document.getElementById('lab-pace').value = '0';
        }, builtIn);
        await page.click('#lab-run');
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 7);
        assert.ok((await labShown(page)).exact === expectedCells('listcell', 7), 'the built-in strand did not grow after the refusal');
        assert.deepEqual(await page.evaluate(() => ({
            problem: document.getElementById('lab-strand-problem').textContent,
            invalid: document.getElementById('lab-strand').getAttribute('aria-invalid'),
        })), { problem: '', invalid: 'false' });
        await closeWithoutErrors(page);
    });

    test('Compare grows the built-in strand\'s cells once, however often it is pressed', async () => {
        const page = await openPage();
        // A slow pace, so that the cells still appear while the comparison grows.
        await growInLab(page, { cells: 20, pace: '10' });
        const workers = await page.evaluate(async () => {
            let made = 0;
            const Original = window.Worker;
            window.Worker = class extends Original {
                constructor(...args) {
                    super(...args);
                    made += 1;
                }
            };
            const compare = document.getElementById('lab-compare');
            while (document.getElementById('lab-comparison-box').hidden) {
                compare.click();
                await new Promise((resolve) => setTimeout(resolve, 20));
            }
            window.Worker = Original;
            return made;
        });
        // One run of the lab for the exact text, one for the readable form.
        assert.equal(workers, 2);
        await closeWithoutErrors(page);
    });

    test('the status follows the cells as they appear, and speaks of one cell as one', async () => {
        const page = await openPage();
        await growInLab(page, { cells: 20, pace: '10' });
        await page.waitFor(() => window.cellsimLab.shown >= 3);
        await page.click('#lab-pause');
        const paused = await page.evaluate(() => window.cellsimLab.shown);
        assert.equal(await labStatusText(page), `Paused after cell ${paused} of 20: Step shows one more, Go on the rest.`);
        await page.click('#lab-step');
        assert.equal(await labStatusText(page), `Cell ${paused + 1} of 20.`);
        await page.click('#lab-go-on');
        const followed = await page.waitFor(() => {
            const shown = window.cellsimLab.shown;
            const status = document.getElementById('lab-status').textContent;
            return shown > 3 && shown < 20 ? { shown, status } : null;
        });
        assert.equal(followed.status, `Cell ${followed.shown} of 20.`);
        await page.waitFor(() => document.getElementById('lab-status').textContent === 'All 20 cells are shown.');

        await growInLab(page, { cells: 1 });
        await page.waitFor(() => document.getElementById('lab-status').textContent === 'The one cell is shown.');
        await closeWithoutErrors(page);
    });

    // (Tree cells share their pictures: 127 of them fit in 16 MiB.)
    test('with ?memory=16 the list cells printed whole before memory ran out are shown, the status names the last of them, and Save results refuses the run cut short', async () => {
        const page = await openPage(`${siteAddress()}?memory=16`);
        await growInLab(page, { cells: 127 });
        const status = await page.waitFor(() => {
            const text = document.getElementById('lab-status').textContent;
            return /are shown\.|could not|status/.test(text) ? text : null;
        });
        const ranOut = /^Memory ran out after cell (\d+) of the 127 asked for: those \1 cells are shown\.$/.exec(status);
        assert.ok(ranOut, status);
        const named = Number(ranOut[1]);
        assert.ok(named > 1 && named < 127, `${named} cells`);
        // The cell named is the last one on screen, in every view, and cells 1 to it are whole.
        const shown = await page.evaluate(() => ({
            blocks: document.querySelectorAll('#lab-exact > .exact-cell').length,
            printedInTree: [...document.querySelectorAll('[role="group"] [role="button"]')]
                .map((node) => Number(/^Cell (\d+):/.exec(node.getAttribute('aria-label'))[1])),
            exact: document.getElementById('lab-exact').textContent,
        }));
        assert.equal(shown.blocks, named);
        assert.deepEqual(shown.printedInTree, Array.from({ length: named }, (_, at) => at + 1));
        assert.ok(shown.exact === expectedCells('listcell', named, changed), `the cells shown are not cells 1 to ${named}`);
        await page.click(`${treeCell(named)} circle`);
        assert.equal(await page.evaluate(() => document.getElementById('lab-readable-heading').textContent), `Readable cell: cell ${named}`);

        // Save results offers no file of a run that memory cut short: it says why instead.
        await page.evaluate(() => {
            window.cellsimSaved = null;
            const original = URL.createObjectURL.bind(URL);
            URL.createObjectURL = (blob) => {
                window.cellsimSaved = blob;
                return original(blob);
            };
        });
        await page.click('#lab-save-results');
        const refused = await page.waitFor(() => {
            const said = document.getElementById('lab-status');
            return /^(Every view shows|cellsim_lab is writing)/.test(said.textContent) ? null : { text: said.textContent, problem: said.classList.contains('problem') };
        });
        assert.match(refused.text, /^The results could not be made: memory ran out after cell \d+; stopped\. Try fewer cells\.$/);
        assert.equal(refused.problem, true);
        assert.equal(await page.evaluate(() => window.cellsimSaved), null, 'a file was offered');
        await closeWithoutErrors(page);
    });

    test('Insert and Delete shift every later codon, and the cells are those the rules give for the shifted strand', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        const grow = async (edit, generation, expected) => {
            await page.evaluate((choices) => {
                document.getElementById('lab-built-in').click();
                document.getElementById('lab-base-number').value = '20';
                document.getElementById('lab-base-letter').value = 'A';
                document.getElementById('lab-generation').value = choices.generation;
                document.getElementById('lab-cells').value = '3';
                document.getElementById('lab-pace').value = '0';
                document.getElementById(`lab-${choices.edit}-base`).click();
            }, { edit, generation });
            await page.click('#lab-run');
            await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 3);
            assert.ok((await labShown(page)).exact === expectedCells(`${generation}cell`, 3, expected), `${edit}: the cells differ from the rules'`);
        };
        // An A before base 20: genes 2 and 3 read LHK and TNE (worked out by hand in the lab's tests).
        await grow('insert', 'list', `${builtIn.slice(0, 19)}A${builtIn.slice(19)}`);
        assert.match(await page.evaluate(() => document.getElementById('lab-readable').textContent), /proteins of gene 2, read from CUACAUAAA: LHK/);
        await grow('delete', 'tree', `${builtIn.slice(0, 19)}${builtIn.slice(20)}`);
        await closeWithoutErrors(page);
    });

    test('Change the base on an empty strand says that it is empty', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        await page.evaluate(() => {
            document.getElementById('lab-strand').value = ' \n ';
        });
        await page.click('#lab-change-base');
        assert.equal(
            await page.evaluate(() => document.getElementById('lab-strand-problem').textContent),
            'The strand is empty: type one, or press The built-in strand.',
        );
        await closeWithoutErrors(page);
    });

    test('a base number or letter typed but not applied is named in one sentence, and Run grows nothing until Change the base applies it', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        const boxes = () => page.evaluate(() => ['lab-base-number', 'lab-base-letter'].map((id) => document.getElementById(id).value));
        assert.deepEqual(await boxes(), ['', ''], 'the base boxes come filled in');
        for (const [number, letter, said] of [
            ['19', 'A', 'Base 19 and the letter A are not in your strand yet: press Change the base first, then Run.'],
            ['19', '', 'Base 19 is typed but not in your strand yet: choose its letter and press Change the base first, then Run.'],
            ['', 'A', 'The letter A is chosen but not in your strand yet: type its base number and press Change the base first, then Run.'],
        ]) {
            const tried = await page.evaluate(async (typed) => {
                let workers = 0;
                const Original = window.Worker;
                window.Worker = class extends Original {
                    constructor(...args) {
                        super(...args);
                        workers += 1;
                    }
                };
                document.getElementById('lab-base-number').value = typed.number;
                document.getElementById('lab-base-letter').value = typed.letter;
                document.getElementById('lab-run').click();
                await new Promise((resolve) => setTimeout(resolve, 300));
                window.Worker = Original;
                const status = document.getElementById('lab-status');
                return {
                    status: status.textContent,
                    problem: status.classList.contains('problem'),
                    workers,
                    run: Boolean(window.cellsimLab?.run),
                    focus: document.activeElement.id,
                };
            }, { number, letter });
            assert.deepEqual(tried, { status: said, problem: true, workers: 0, run: false, focus: 'lab-change-base' }, `${number}|${letter}`);
        }
        // Applied, the boxes empty again, and Run grows the changed strand.
        await page.evaluate(() => {
            document.getElementById('lab-base-number').value = '19';
            document.getElementById('lab-base-letter').value = 'A';
            document.getElementById('lab-pace').value = '0';
        });
        await page.click('#lab-change-base');
        assert.deepEqual(await boxes(), ['', '']);
        await page.click('#lab-run');
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 7);
        assert.ok((await labShown(page)).exact === expectedCells('listcell', 7, changed), 'Run grew another strand than the one changed');
        await closeWithoutErrors(page);
    });

    test('near Run the lab says how the strand differs from the built-in one, and Compare of the built-in strand says there is nothing to compare', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        const differs = 'Your strand differs from the built-in one:';
        const typedIn = (strand) => ({ typed: strand });
        for (const [setting, said] of [
            [[], 'Your strand is the built-in one.'],
            [[['change', 19, 'A']], `${differs} base 19 is A.`],
            [[['change', 28, 'A'], ['change', 29, 'T']], `${differs} base 28 is A and base 29 is T.`],
            [[['insert', 20, 'A']], `${differs} an A is put in before base 20.`],
            [[['delete', 20]], `${differs} base 20 is left out.`],
            // Base 3 of the built-in strand is T already: five bases change.
            [[1, 2, 3, 4, 5, 6].map((base) => ['change', base, 'T']), `${differs} base 1 is T, base 2 is T, base 4 is T and 2 more.`],
            [typedIn(changed), `${differs} base 19 is A.`],
            [typedIn(`${builtIn}A`), `${differs} it has 73 bases, not 72.`],
            [typedIn(builtIn.toLowerCase()), 'Your strand is the built-in one.'],
        ]) {
            const shown = await page.evaluate((presses) => {
                document.getElementById('lab-built-in').click();
                if (presses.typed) {
                    const strand = document.getElementById('lab-strand');
                    strand.value = presses.typed;
                    strand.dispatchEvent(new Event('input', { bubbles: true }));
                } else {
                    for (const [button, base, letter] of presses) {
                        document.getElementById('lab-base-number').value = String(base);
                        document.getElementById('lab-base-letter').value = letter ?? '';
                        document.getElementById(`lab-${button}-base`).click();
                    }
                }
                const sentence = document.getElementById('lab-strand-differs');
                // Beside the buttons it speaks of: in the same form, just before them.
                return { said: sentence.textContent, beforeRun: sentence.nextElementSibling?.contains(document.getElementById('lab-run')) };
            }, setting);
            assert.deepEqual(shown, { said, beforeRun: true }, JSON.stringify(setting));
        }
        await page.evaluate(() => {
            document.getElementById('lab-built-in').click();
            document.getElementById('lab-pace').value = '0';
        });
        await page.click('#lab-run');
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 7);
        await page.click('#lab-compare');
        const compared = await page.waitFor(() => {
            const status = document.getElementById('lab-status');
            return status.textContent.startsWith('All 7') ? null : {
                status: status.textContent,
                problem: status.classList.contains('problem'),
                comparison: !document.getElementById('lab-comparison-box').hidden,
            };
        });
        assert.deepEqual(compared, { status: 'Your strand is the built-in one: nothing to compare.', problem: false, comparison: false });
        await closeWithoutErrors(page);
    });

    test('at 360 px a tree cell\'s pictures offer a larger view: its letters 12 px or more, in a box that scrolls, and the page does not scroll sideways', { skip: tooNarrow(360) }, async () => {
        const page = await openPage(siteAddress(), { width: 360, height: 640 });
        await growInLab(page, { generation: 'tree', cells: 3 });
        await page.waitFor(() => window.cellsimLab.run.picturesDrawn);
        const figures = await page.evaluate(() => document.querySelectorAll('#lab-pictures figure').length);
        assert.equal(figures, 2);
        for (let at = 0; at < figures; at += 1) {
            const button = await page.evaluate((figure) => {
                const found = document.querySelectorAll('#lab-pictures figure')[figure].querySelector('button');
                found?.scrollIntoView();
                return found ? { text: found.textContent, pressed: found.getAttribute('aria-pressed') } : null;
            }, at);
            assert.deepEqual(button, { text: 'Larger view', pressed: 'false' }, `picture ${at + 1}`);
            await page.click(`#lab-pictures figure:nth-of-type(${at + 1}) button`);
            const larger = await page.evaluate((figure) => {
                const box = document.querySelectorAll('#lab-pictures figure')[figure];
                const svg = box.querySelector('svg');
                const scale = svg.getScreenCTM().a;
                return {
                    pressed: box.querySelector('button').getAttribute('aria-pressed'),
                    smallestLetters: Math.min(...[...svg.querySelectorAll('text')].map((text) => Number(text.getAttribute('font-size')) * scale)),
                    scrolls: box.querySelector('.picture-view').scrollWidth > box.querySelector('.picture-view').clientWidth,
                    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
                };
            }, at);
            assert.equal(larger.pressed, 'true');
            assert.ok(larger.smallestLetters >= 12, `picture ${at + 1}: letters of ${larger.smallestLetters} px`);
            assert.ok(larger.scrolls, `picture ${at + 1} does not scroll in its box`);
            assert.equal(larger.sideways, 0);
        }
        await closeWithoutErrors(page);
    });

    test('a letter that is not a base is refused beside the strand, in one sentence', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        await page.evaluate(() => {
            document.getElementById('lab-strand').value = 'ACGU';
        });
        await page.click('#lab-run');
        await page.waitFor(() => document.getElementById('lab-strand-problem').textContent !== '');
        const refused = await page.evaluate(() => ({
            text: document.getElementById('lab-strand-problem').textContent,
            invalid: document.getElementById('lab-strand').getAttribute('aria-invalid'),
        }));
        assert.deepEqual(refused, { text: 'The strand\'s base 4 is \'U\', not one of A, C, G and T.', invalid: 'true' });
        await closeWithoutErrors(page);
    });

    for (const generation of ['list', 'tree']) {
        test(`a run of one ${generation} cell shows that cell alone at every pace, and it is the one cell the tree offers`, async () => {
            const page = await openPage();
            const cell = expectedCells(`${generation}cell`, 1, changed);
            for (const pace of ['0.5', '1', '10', '100', '0']) {
                await growInLab(page, { generation, cells: 1, pace });
                // A cell past the last would come when the pace's next beat ends.
                await page.waitFor(() => window.cellsimLab.timer === null);
                const shown = await page.evaluate(() => ({
                    blocks: [...document.querySelectorAll('#lab-exact > *')].map((block) => block.textContent),
                    printedInTree: [...document.querySelectorAll('[role="group"][aria-label^="The division tree"] [role="button"]')]
                        .map((node) => /^Cell (\d+):/.exec(node.getAttribute('aria-label'))?.[1]),
                    status: document.getElementById('lab-status').textContent,
                }));
                assert.deepEqual(shown, { blocks: [cell], printedInTree: ['1'], status: 'The one cell is shown.' }, `at pace ${pace}`);
                await page.click(`${treeCell(1)} circle`);
                assert.equal(await page.evaluate(() => document.getElementById('lab-readable-heading').textContent), 'Readable cell: cell 1');
            }
            await closeWithoutErrors(page);
        });

        test(`Compare shows the last of the ${generation} cells when it is the one chosen`, async () => {
            const page = await openPage();
            await growInLab(page, { generation, cells: 7 });
            await page.waitFor(() => window.cellsimLab.shown === 7);
            await page.click(`${treeCell(7)} circle`);
            await page.click('#lab-compare');
            await page.waitFor(() => document.getElementById('lab-status').textContent.startsWith('Compared below'));
            const compared = await page.evaluate(() => ({
                hidden: document.getElementById('lab-comparison-box').hidden,
                headings: [...document.querySelectorAll('.comparison-column h4')].map((heading) => heading.textContent),
                // Each column's first line names its cell.
                cells: [...document.querySelectorAll('.comparison-column')].map((column) => column.querySelector('.readable-line').textContent),
            }));
            assert.deepEqual(compared, {
                hidden: false,
                headings: ['Cell 7, your strand', 'Cell 7, the built-in strand'],
                cells: ['Cell 7', 'Cell 7'],
            });
            await closeWithoutErrors(page);
        });
    }

    test('a base put in after the last makes a ninth gene, and My record lists it as changed', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        await page.evaluate(() => {
            document.getElementById('lab-built-in').click();
            document.getElementById('lab-base-number').value = '73';
            document.getElementById('lab-base-letter').value = 'C';
            document.getElementById('lab-insert-base').click();
            document.getElementById('lab-pace').value = '0';
            document.getElementById('lab-prediction').value = 'Nothing changes but the strand.';
        });
        await page.click('#lab-run');
        await page.waitFor(() => !document.getElementById('lab-record-box').hidden);
        // The built-in strand has eight genes of nine bases; the C after them is a gene of its own.
        assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#lab-record li')].map((item) => item.textContent)),
            ['Gene 8 of the first strand: (none) → C']);
        await closeWithoutErrors(page);
    });

    test('the prediction and a card\'s instruction hold at most 500 characters in 6 lines, as their labels say: a seventh line is refused, and pasted lines past the sixth are joined', async () => {
        const page = await openPage();
        await page.waitFor(() => !document.getElementById('lab-run').disabled);
        await page.evaluate(() => {
            document.getElementById('card-maker').open = true;
        });
        for (const id of ['lab-prediction', 'card-instruction']) {
            const form = await page.evaluate((box) => ({
                label: document.querySelector(`label[for="${box}"]`).textContent.replace(/\s+/g, ' '),
                most: document.getElementById(box).maxLength,
            }), id);
            assert.match(form.label, /at most 500 characters in 6 lines/, id);
            assert.equal(form.most, 500, id);
            await page.evaluate((box) => {
                const text = document.getElementById(box);
                text.value = 'a\nb\nc\nd\ne\nf';
                text.focus();
                text.setSelectionRange(text.value.length, text.value.length);
            }, id);
            await page.press('Enter');
            await page.press('g');
            assert.equal(await page.evaluate((box) => document.getElementById(box).value, id), 'a\nb\nc\nd\ne\nfg', id);
            // As a paste of many lines arrives: its words all stay, on six lines.
            const pasted = Array.from({ length: 250 }, (_, at) => `w${at}`);
            const kept = await page.evaluate((box, text) => {
                const area = document.getElementById(box);
                area.value = text;
                area.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste', data: text }));
                return area.value;
            }, id, pasted.join('\n'));
            assert.equal(kept, `${pasted.slice(0, 5).join('\n')}\n${pasted.slice(5).join(' ')}`, id);
        }
        await closeWithoutErrors(page);
    });

    // The words of a PDF with their boxes, in points, from pdftotext -bbox; and its pages' sizes.
    function wordsOfPdf(pdf) {
        const folder = mkdtempSync(join(tmpdir(), 'cellsim-print-'));
        cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
        writeFileSync(join(folder, 'printed.pdf'), pdf);
        const boxes = execFileSync('pdftotext', ['-bbox', join(folder, 'printed.pdf'), '-'], { encoding: 'utf8' });
        const pages = [...boxes.matchAll(/<page width="([\d.]+)" height="([\d.]+)">/g)].map((found) => ({ width: Number(found[1]), height: Number(found[2]) }));
        const words = [...boxes.matchAll(/<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)<\/word>/g)]
            .map((found) => ({ left: Number(found[1]), right: Number(found[2]), text: found[3] }));
        return { pages, words, text: execFileSync('pdftotext', [join(folder, 'printed.pdf'), '-'], { encoding: 'utf8' }) };
    }
    // Words that pass the page's margins of 15 mm (with half a point for rounding).
    const margin = (15 / 25.4) * 72;
    const pastTheMargins = ({ pages, words }) => words.filter((word) => word.left < margin - 0.5 || word.right > pages[0].width - margin + 0.5);

    test('the record of a card and a prediction at their longest, with every gene changed, prints on one A4 page, as does a card\'s instruction of 250 lines; a word longer than the line breaks inside the margins', { skip: engine !== 'chromium' && 'Chromium alone prints to PDF here' }, async () => {
        // Cards made in the page: a base put in first shifts every gene, and the title and the
        // instruction take all the form allows, in the widest letter; or the instruction takes
        // 250 lines, as the form allowed before it held them to 6.
        const title = 'W'.repeat(80);
        const longest = `${'W\n'.repeat(5)}${'W'.repeat(490)}`;
        const instructions = [longest, `${'W\n'.repeat(249)}W`];
        const maker = await openPage(pathToFileURL(join(pageFolder, 'cellsim.html')).href);
        await maker.waitFor(() => !document.getElementById('card-make').disabled);
        await maker.evaluate((words) => {
            const set = (id, value) => {
                document.getElementById(id).value = value;
            };
            set('lab-base-number', '1');
            set('lab-base-letter', 'A');
            document.getElementById('lab-insert-base').click();
            set('lab-pace', '0');
            document.getElementById('card-maker').open = true;
            set('card-title', words);
        }, title);
        const cardPages = [];
        for (const instruction of instructions) {
            await maker.evaluate((words) => {
                document.getElementById('card-instruction').value = words;
                document.getElementById('card-save').disabled = true;
            }, instruction);
            await maker.click('#card-make');
            await maker.waitFor(() => !document.getElementById('card-save').disabled);
            cardPages.push(await saved(maker, '#card-save'));
        }
        await closeWithoutErrors(maker);
        const folder = mkdtempSync(join(tmpdir(), 'cellsim-card-'));
        cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));

        for (const [at, instruction] of instructions.entries()) {
            writeFileSync(join(folder, `card-${at}.html`), cardPages[at], 'latin1');
            const page = await openPage(pathToFileURL(join(folder, `card-${at}.html`)).href);
            await page.waitFor(() => !document.getElementById('lab-card-box').hidden && !document.getElementById('lab-run').disabled);
            await page.evaluate((words) => {
                document.getElementById('lab-prediction').value = words;
            }, longest);
            await page.click('#lab-run');
            await page.waitFor(() => !document.getElementById('lab-record-box').hidden);
            assert.equal(await page.evaluate(() => document.querySelectorAll('#lab-record li').length), 9, 'not every gene changed');
            await page.evaluate(() => document.documentElement.classList.add('print-record'));
            const printed = wordsOfPdf(Buffer.from(await page.pdf()));
            assert.equal(printed.pages.length, 1, `the record of card ${at} takes more than one page`);
            assert.deepEqual(pastTheMargins(printed), []);
            // Every letter of the title, the instruction and the prediction is printed.
            const letters = printed.words.filter((word) => /^W+$/.test(word.text)).reduce((sum, word) => sum + word.text.length, 0);
            const count = (text) => text.replaceAll('\n', '').length;
            assert.equal(letters, title.length + count(instruction) + count(longest));
            await closeWithoutErrors(page);
        }
    });

    for (const generation of ['list', 'tree']) {
        test(`the page printed holds its ${generation} cells whole, every line inside the A4 margins`, { skip: engine !== 'chromium' && 'Chromium alone prints to PDF here' }, async () => {
            const page = await openPage();
            await growInLab(page, { generation, cells: 3 });
            await page.waitFor(() => window.cellsimLab.shown === 3);
            const printed = wordsOfPdf(Buffer.from(await page.pdf()));
            assert.deepEqual(pastTheMargins(printed), []);
            // The cells' text, wrapped where the lines are long, holds every character in its order.
            const squeezed = (text) => text.replace(/\s+/g, '');
            assert.ok(squeezed(printed.text).includes(squeezed(expectedCells(`${generation}cell`, 3, changed))), 'the printed page lacks some of the cells');
            await closeWithoutErrors(page);
        });
    }

    for (const [width, height] of [
        [360, 640],
        [768, 1024],
        [1366, 768],
        [1920, 1080],
    ]) {
        test(`at ${width}x${height} axe-core finds no WCAG 2.1 A or AA violation in the lab after a tree run and Compare, and the cell's picture has letters of 12 px or more, none overlapping or cut`, { skip: tooNarrow(width) }, async () => {
            const page = await openPage(siteAddress(), { width, height });
            await growInLab(page, { generation: 'tree', cells: 3 });
            await page.waitFor(() => window.cellsimLab.run.picturesDrawn && window.cellsimLab.shown === 3);
            await page.click('#lab-compare');
            await page.waitFor(() => !document.getElementById('lab-comparison-box').hidden);
            await page.waitFor(() => document.querySelector('#lab-picture svg title')?.textContent === 'Cell 1');
            const layout = await pictureLayout(page);
            assert.ok(layout.smallest >= 12, `letters of ${layout.smallest} px`);
            assert.deepEqual(layout.overlaps, []);
            assert.deepEqual(layout.cut, []);
            await page.evaluate((source) => (0, eval)(source), readFileSync(process.env.CELLSIM_AXE, 'utf8'));
            const found = await page.evaluate(async () => {
                const results = await window.axe.run(document.getElementById('lab'), {
                    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
                });
                return {
                    violations: results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`),
                    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
                };
            });
            assert.deepEqual(found.violations, []);
            assert.equal(found.sideways, 0);
            await closeWithoutErrors(page);
        });
    }
});

// Experiment cards: what the card maker makes, what a typed code and a card page set, and that
// each run keeps the card and the marks it was started with.
describe(`experiment cards in ${engine}`, () => {
    const builtIn = 'CGTACGCTGCTTAAGCCTGTGTATTTTGATTACTTGGGTGTTTCTTCGTGTCATACCATGCGGACACTACTC';
    const changed = `${builtIn.slice(0, 18)}A${builtIn.slice(19)}`;
    const lateSentence = 'so the lab keeps its usual setup: ask for the card again.';
    const cellsSentence = 'Cells is a whole number from 1 to 127 here (cellsim_lab on a console takes more).';

    // A card code's check character, ISO/IEC 7064 MOD 37-2 over its letters and digits: with it,
    // the sum of each value times its power of two comes to 1, modulo 37.
    const checkSymbols = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*';
    function withCheck(body) {
        let sum = 0;
        for (const character of body.replace(/-/g, '')) {
            sum = (sum + checkSymbols.indexOf(character)) * 2 % 37;
        }
        return `${body}-${checkSymbols[(38 - sum) % 37]}`;
    }

    // A card page as a teacher's hand may have left it: the one-file page with `held` (text,
    // not necessarily JSON) as its card; its address on the disk.
    const onePage = readFileSync(join(pageFolder, 'cellsim.html'), 'latin1');
    let cardPages = 0;
    function cardPage(held) {
        const folder = mkdtempSync(join(tmpdir(), 'cellsim-card-page-'));
        cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
        const html = onePage.replace(/<script id="cellsim-card" type="application\/json">[\s\S]*?<\/script>/,
            // (the page's bytes are read and written as latin1: the card's UTF-8 goes in as bytes too)
            () => `<script id="cellsim-card" type="application/json">${Buffer.from(held.replace(/</g, '\\u003c')).toString('latin1')}</script>`);
        assert.notEqual(html, onePage, 'the page holds no card element');
        cardPages += 1;
        const file = join(folder, `cellsim-card-${cardPages}.html`);
        writeFileSync(file, html, 'latin1');
        return pathToFileURL(file).href;
    }
    const goodCard = {
        format: 1, title: 'A changed base', instruction: 'What changes?', generation: 'tree', cells: 5, pace: '0',
        strand: changed, edits: ['S19A'], highlight: [2], code: withCheck('CS1-T5-S19A-H2'),
    };

    const labReady = (page) => page.waitFor(() => !document.getElementById('lab-run').disabled && !document.getElementById('card-make').disabled);
    // Types `typed` in Card code and opens it: the lab's status once it is set, or the problem.
    async function openCode(page, typed) {
        await page.evaluate((text) => {
            document.getElementById('lab-card-problem').textContent = '';
            document.getElementById('lab-status').textContent = '';
            document.getElementById('lab-card-code').value = text;
            document.getElementById('lab-open-card').click();
        }, typed);
        return page.waitFor(() => {
            const problem = document.getElementById('lab-card-problem').textContent;
            const status = document.getElementById('lab-status').textContent;
            return problem ? { problem } : status.startsWith('The card ') ? { status } : null;
        });
    }

    // Runs the lab at once, with `prediction`, and waits for every cell.
    async function runAll(page, prediction = '') {
        await page.evaluate((words) => {
            document.getElementById('lab-pace').value = '0';
            document.getElementById('lab-prediction').value = words;
            document.getElementById('lab-run').click();
        }, prediction);
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === window.cellsimLab.run.exact.length);
    }

    // The card box, the record's card, and the marks of the readable cell: by the genes each
    // strand line marks (their places in the line) and by the genes the marked lines name.
    const seen = (page) => page.evaluate(() => {
        const box = document.getElementById('lab-card-box');
        const strandLines = [...document.querySelectorAll('#lab-readable .readable-line')].filter((line) => line.querySelector('.gene'));
        return {
            box: box.hidden ? null : [...box.children].filter((part) => !part.hidden).map((part) => part.textContent),
            recordCard: document.getElementById('lab-record-box').hidden ? undefined
                : document.querySelector('#lab-record h4')?.textContent.startsWith('The card') ? document.querySelector('#lab-record h4').textContent : null,
            markedInStrands: [...new Set(strandLines.map((line) => JSON.stringify([...line.querySelectorAll('.gene')]
                .flatMap((gene, at) => (gene.classList.contains('marked') ? [at] : [])))))].map((places) => JSON.parse(places)),
            markedLines: [...new Set([...document.querySelectorAll('#lab-readable .readable-line.marked .label')]
                .map((label) => /gene (\d)/.exec(label.textContent)?.[1]))],
        };
    });

    // The lesson's worksheet cards, as the lesson hands them out.
    const worksheetCards = [
        { body: 'CS1-L7-S19A-H2', generation: 'list', edits: ['S19A'], genes: [2], title: 'Part 5: base 19 becomes A',
            question: 'Write your prediction first (part 5 a). Then press Run, then Compare: which lines changed, and in which cells?' },
        { body: 'CS1-L7-S28A-S29T-H3', generation: 'list', edits: ['S28A', 'S29T'], genes: [3], title: 'Part 6: a stop codon in gene 3',
            question: 'Press Run. Which protein now holds the -, and what does it look like?' },
        { body: 'CS1-T7-S28A-S29T-H3', generation: 'tree', edits: ['S28A', 'S29T'], genes: [3], title: 'Part 6, tree cells: the same stop codon',
            question: 'Press Run. Which of the tree cell\'s proteins hold a -?' },
        { body: 'CS1-L7-S27C-H2', generation: 'list', edits: ['S27C'], genes: [2], title: 'Part 7: base 27 becomes C',
            question: 'Write your prediction first (part 7 a). Then press Run, then Compare: did the protein change?' },
        { body: 'CS1-L7-I20A-H234', generation: 'list', edits: ['I20A'], genes: [2, 3, 4], title: 'Part 8: an A put in before base 20',
            question: 'Work it out on paper first. Then press Run, then Compare: which proteins changed?' },
        { body: 'CS1-L7', generation: 'list', edits: [], genes: [], title: 'Part 9: seven list cells',
            question: 'Set the pace to 1 cell a second, press Run, and watch the division tree grow.' },
    ];

    // The built-in strand with a card's edits, each counted on the strand the edits before it left.
    function editedStrand(edits) {
        const bases = builtIn.split('');
        for (const edit of edits) {
            const [, what, base, letter] = /^([SID])(\d+)([ACGT]?)$/.exec(edit);
            const at = Number(base) - 1;
            bases.splice(at, what === 'I' ? 0 : 1, ...(what === 'D' ? [] : [letter]));
        }
        return bases.join('');
    }

    // The genetic code, codons in the order UUU, UUC, UUA, UUG, UCU, ... (U, C, A, G), '-' for a stop.
    const aminoAcids = 'FFLLSSSSYY--CC-WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG';
    const rnaOf = (bases) => bases.replace(/./g, (base) => ({ A: 'U', C: 'G', G: 'C', T: 'A' })[base]);
    const proteinOf = (rna) => (rna.match(/.{3}/g) ?? []).map((codon) => aminoAcids[[...codon]
        .reduce((index, base) => index * 4 + 'UCAG'.indexOf(base), 0)]).join('');
    // What a protein line of `strand`'s cell 1 must show: gene k is read from bases 9k + 1 to
    // 9k + 9, "bases a to b" from those bases.
    function proteinLineOf(label, strand) {
        const gene = /^proteins of gene (\d)$/.exec(label);
        const bases = /^proteins of bases (\d+) to (\d+)$/.exec(label);
        const rna = rnaOf(gene ? strand.slice(9 * gene[1], 9 * gene[1] + 9) : bases ? strand.slice(bases[1] - 1, Number(bases[2])) : '');
        return { rna, proteins: [proteinOf(rna)] };
    }
    // The protein lines a readable cell shows (in `root`), each label once: the RNA each is read
    // from and its proteins.
    const proteinLines = (page, root) => page.evaluate((selector) => {
        const lines = {};
        for (const line of document.querySelector(selector).querySelectorAll('.readable-line')) {
            if (line.querySelector('.protein')) {
                lines[line.querySelector('.label').firstChild.textContent] = {
                    rna: line.querySelector('.rna')?.textContent,
                    proteins: [...line.querySelectorAll('.protein')].map((protein) => protein.textContent),
                };
            }
        }
        return lines;
    }, root);
    function assertProteins(shown, strand, generation, what) {
        const labels = Object.keys(shown);
        for (const gene of [2, 3, 4]) {
            assert.ok(labels.includes(`proteins of gene ${gene}`), `${what}: no line of gene ${gene}'s proteins`);
        }
        if (generation === 'tree') {
            assert.ok(labels.some((label) => label.startsWith('proteins of bases')), `${what}: no long proteins`);
        }
        for (const label of labels) {
            assert.deepEqual(shown[label], proteinLineOf(label, strand), `${what}: ${label}`);
        }
    }

    test('each worksheet card, typed after other work in the lab, sets its whole setup: Run, and Compare where it asks, give the proteins of cell 1 the genetic code gives', async () => {
        const page = await openPage();
        await labReady(page);
        for (const [at, card] of worksheetCards.entries()) {
            const code = withCheck(card.body);
            const what = `card ${at + 1}`;
            // Other work first: another card opened, then tree cells, 3 of them, a base changed,
            // and another typed and not applied; The built-in strand is not pressed.
            await openCode(page, withCheck(worksheetCards[(at + 2) % worksheetCards.length].body));
            await page.evaluate(() => {
                const set = (id, value) => {
                    document.getElementById(id).value = value;
                };
                set('lab-generation', 'tree');
                set('lab-cells', '3');
                set('lab-base-number', '5');
                set('lab-base-letter', 'T');
                document.getElementById('lab-change-base').click();
                set('lab-base-number', '40');
                set('lab-base-letter', 'C');
            });
            const marks = card.genes.length === 0 ? ''
                : ` The card marks the lines of ${card.genes.length === 1 ? `gene ${card.genes[0]}` : `genes ${card.genes.slice(0, -1).join(', ')} and ${card.genes.at(-1)}`} in the readable cell.`;
            // Every other card typed as a learner may: in small letters, with an I for the 1.
            const typed = at % 2 === 0 ? code : code.toLowerCase().replace('cs1', 'csi');
            assert.deepEqual(await openCode(page, typed), { status: `The card ${code} is set: press Run.${marks}` }, what);
            assert.deepEqual((await seen(page)).box, [`The card: ${card.title}`, card.question, ...(marks ? [marks.trim()] : [])], what);
            await runAll(page);
            const strand = editedStrand(card.edits);
            assert.deepEqual(await page.evaluate(() => ({
                generation: document.getElementById('lab-generation').value,
                cells: window.cellsimLab.run.exact.length,
                strand: document.getElementById('lab-strand').value.replace(/\s+/g, ''),
            })), { generation: card.generation, cells: 7, strand }, what);
            assert.deepEqual((await seen(page)).markedLines, card.genes.map(String), what);
            assertProteins(await proteinLines(page, '#lab-readable'), strand, card.generation, what);
            if (card.question.includes('Compare')) {
                await page.click('#lab-compare');
                await page.waitFor(() => !document.getElementById('lab-comparison-box').hidden);
                assertProteins(await proteinLines(page, '.comparison-column:nth-child(1)'), strand, card.generation, `${what}, compared`);
                assertProteins(await proteinLines(page, '.comparison-column:nth-child(2)'), builtIn, card.generation, `${what}, the built-in strand`);
            }
        }
        await closeWithoutErrors(page);
    });

    test('a ?card= address opens its card as a typed code does; one refused is said in one sentence, shown safely, and nothing of it is set', async () => {
        const card = worksheetCards[1];
        const code = withCheck(card.body);
        const page = await openPage(`${siteAddress()}?card=${encodeURIComponent(code.toLowerCase())}`);
        await page.waitFor(() => !document.getElementById('lab-card-box').hidden);
        await labReady(page);
        assert.deepEqual(await page.evaluate(() => ({
            status: document.getElementById('lab-status').textContent,
            field: document.getElementById('lab-card-code').value,
            strand: document.getElementById('lab-strand').value.replace(/\s+/g, ''),
        })), { status: `The card ${code} is set: press Run. The card marks the lines of gene 3 in the readable cell.`, field: code.toLowerCase(), strand: editedStrand(card.edits) });
        assert.deepEqual((await seen(page)).box, [`The card: ${card.title}`, card.question, 'The card marks the lines of gene 3 in the readable cell.']);
        await closeWithoutErrors(page);

        for (const given of [
            code.replace(/.$/, code.endsWith('Z') ? 'Y' : 'Z'),
            '<img src=x onerror="window.cellsimMarkupRan = true">',
            `CS1-L7-S19\u202eA-H2\u0007`,
        ]) {
            const refused = await openPage(`${siteAddress()}?card=${encodeURIComponent(given)}`);
            const problem = await refused.waitFor(() => document.getElementById('lab-card-problem').textContent || null);
            await labReady(refused);
            const lab = await refused.evaluate(() => ({
                box: document.getElementById('lab-card-box').hidden,
                strand: document.getElementById('lab-strand').value.replace(/\s+/g, ''),
                setup: ['lab-generation', 'lab-cells'].map((id) => document.getElementById(id).value),
                field: document.getElementById('lab-card-code').value,
                markup: document.querySelectorAll('#lab img').length + (window.cellsimMarkupRan ? 1 : 0),
            }));
            assert.match(problem, /^[A-Z][^\n]*\.$/, given);
            assert.equal((problem.match(/\. [A-Z]/g) ?? []).length, 0, `more than one sentence: ${problem}`);
            for (const text of [problem, lab.field]) {
                assert.ok(!/[\p{Cc}\p{Cf}]/u.test(text), `a control or a mark that turns text around was shown: ${JSON.stringify(text)}`);
            }
            const { field, ...unset } = lab;
            assert.ok(field.length > 0, 'the code given is not shown in Card code');
            assert.deepEqual(unset, { box: true, strand: builtIn, setup: ['list', '7'], markup: 0 }, given);
            await closeWithoutErrors(refused);
        }
    });

    // The QR picture the card maker shows, as a camera reads it from the screen; null where none is shown.
    async function qrOnScreen(page) {
        const picture = await page.evaluate(async () => {
            const svg = document.querySelector('#card-qr svg');
            if (!svg) {
                return null;
            }
            const { width, height } = svg.getBoundingClientRect();
            const [across, down] = [Math.round(width), Math.round(height)];
            const copy = svg.cloneNode(true);
            copy.removeAttribute('style');
            copy.setAttribute('width', across);
            copy.setAttribute('height', down);
            const image = new Image();
            image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(new XMLSerializer().serializeToString(copy))}`;
            await image.decode();
            const canvas = document.createElement('canvas');
            canvas.width = across;
            canvas.height = down;
            const context = canvas.getContext('2d');
            context.fillStyle = '#fff';
            context.fillRect(0, 0, across, down);
            context.drawImage(image, 0, 0, across, down);
            const bytes = context.getImageData(0, 0, across, down).data;
            let binary = '';
            for (let at = 0; at < bytes.length; at += 0x8000) {
                binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
            }
            return { across, down, pixels: btoa(binary) };
        });
        return picture && (jsQR(new Uint8ClampedArray(Buffer.from(picture.pixels, 'base64')), picture.across, picture.down)?.data ?? null);
    }

    // Catches the name each file offered to the browser is saved as, in window.cellsimSavedName.
    const catchSavedNames = (page) => page.evaluate(() => {
        const click = HTMLAnchorElement.prototype.click;
        HTMLAnchorElement.prototype.click = function () {
            window.cellsimSavedName = this.download;
            return click.call(this);
        };
    });

    // English, the page's own, or a translation from its catalogue.
    const inLanguage = (language, english) => (language === 'en' ? english : translationOf(language, english));

    test('the card maker\'s QR holds the page\'s address with ?card= where the page is served, which opens the card, in the language it was made in, and the code alone from the disk; Save the QR picture saves it as an SVG named after the card', async () => {
        const code = withCheck('CS1-L7-S19A');
        for (const { address, served, language } of [
            { address: siteAddress(), served: true, language: 'en' },
            { address: `${siteAddress()}?lang=es`, served: true, language: 'es' },
            { address: pathToFileURL(join(pageFolder, 'cellsim.html')).href, served: false, language: 'en' },
        ]) {
            const page = await openPage(address);
            await labReady(page);
            await catchSavedNames(page);
            await page.evaluate(() => {
                document.getElementById('lab-base-number').value = '19';
                document.getElementById('lab-base-letter').value = 'A';
                document.getElementById('lab-change-base').click();
                document.getElementById('card-maker').open = true;
            });
            await page.click('#card-make');
            assert.equal(await page.waitFor(() => (document.getElementById('card-code').hidden ? null : document.getElementById('card-code').textContent)), code);
            const held = await qrOnScreen(page);
            const note = await page.evaluate(() => document.getElementById('card-qr-note').textContent);
            if (served) {
                // English is left out of the address; another language is carried.
                assert.equal(held, `${siteAddress()}?card=${code}${language === 'en' ? '' : `&lang=${language}`}`);
                assert.equal(note, inLanguage(language, 'The QR picture opens this page with the card, on a phone or a tablet.'));
            } else {
                assert.equal(held, code);
                assert.equal(note, 'This page was opened from a file, so the QR picture holds the code alone: learners type it in Card code.');
            }
            const svg = await saved(page, '#card-save-qr');
            assert.equal(await page.evaluate(() => window.cellsimSavedName), `cellsim-card-${code}.svg`);
            assert.match(svg, /^<svg [^>]*xmlns="http:\/\/www\.w3\.org\/2000\/svg"[\s\S]*<\/svg>\s*$/);
            await closeWithoutErrors(page);
            if (served) {
                const phone = await openPage(held);
                await phone.waitFor(() => !document.getElementById('lab-card-box').hidden);
                assert.deepEqual(await phone.evaluate(() => ({
                    language: document.documentElement.lang,
                    heading: document.getElementById('lab-heading').textContent,
                    strand: document.getElementById('lab-strand').value.replace(/\s+/g, ''),
                })), { language, heading: inLanguage(language, 'The lab: a strand of your own'), strand: changed });
                await closeWithoutErrors(phone);
            }
        }
    });

    test('Save results of a card\'s run is named after the card and holds what cellsim_lab writes for it; once the setup is no longer the card\'s, it is named as before', async () => {
        const page = await openPage();
        await labReady(page);
        await catchSavedNames(page);
        const code = withCheck('CS1-L7-S19A-H2');
        const onTheConsole = (args) => execFileSync(process.execPath, [join(pageFolder, 'site', 'cellsim_lab.js'), ...args, '--format', 'csv'], { encoding: 'latin1' });
        const savedAs = async () => ({ bytes: await saved(page, '#lab-save-results'), name: await page.evaluate(() => window.cellsimSavedName) });
        await openCode(page, code);
        await runAll(page);
        let results = await savedAs();
        assert.equal(results.name, `cellsim-results-${code}.csv`);
        assert.ok(results.bytes === onTheConsole(['--card', code]), 'the page saved other bytes than the console writes for the card');
        // Each cell's row names the card.
        assert.deepEqual(results.bytes.split('\n').slice(1, -1).map((row) => row.startsWith(`"${code}",`)), Array(7).fill(true));
        // More cells than the card's: the run is no longer the card's.
        await page.evaluate(() => {
            document.getElementById('lab-cells').value = '9';
        });
        await runAll(page);
        results = await savedAs();
        assert.equal(results.name, 'cellsim-results-list-9-cells.csv');
        assert.ok(results.bytes === onTheConsole(['--strand', changed, '--cells', '9']), 'the page saved other bytes than the console writes for the strand');
        // Its strand changed after the card was opened.
        await openCode(page, code);
        await page.evaluate(() => {
            document.getElementById('lab-base-number').value = '20';
            document.getElementById('lab-base-letter').value = 'A';
            document.getElementById('lab-change-base').click();
        });
        await runAll(page);
        assert.equal((await savedAs()).name, 'cellsim-results-list-7-cells.csv');
        await closeWithoutErrors(page);
    });

    test('at 360 px My record breaks RNA and strands only between codons, never inside one', { skip: tooNarrow(360) }, async () => {
        const page = await openPage(siteAddress(), { width: 360, height: 640 });
        await labReady(page);
        // A frameshift: every codon after base 20 changes.
        await openCode(page, withCheck(worksheetCards[4].body));
        await runAll(page, 'Every protein after it changes.');
        await page.waitFor(() => !document.getElementById('lab-record-box').hidden);
        // Each letter of the bases in the record, with the line it is drawn on.
        const molecules = await page.evaluate(() => [...document.querySelectorAll('#lab-record li .bases, #lab-record td:nth-child(2), #lab-record td:nth-child(4)')].map((cell) => {
            const letters = [];
            const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                for (let at = 0; at < node.length; at += 1) {
                    const range = document.createRange();
                    range.setStart(node, at);
                    range.setEnd(node, at + 1);
                    const box = range.getClientRects()[0];
                    letters.push({ letter: node.data[at], line: box ? Math.round(box.top) : null });
                }
            }
            return { text: cell.textContent, letters };
        }));
        let lines = 0;
        for (const { text, letters } of molecules) {
            let inMolecule = 0;
            let line = null;
            for (const { letter, line: top } of letters) {
                if (!/[ACGTU]/.test(letter)) {
                    inMolecule = 0;
                    continue;
                }
                if (top !== null && line !== null && top > line) {
                    lines += 1;
                    assert.equal(inMolecule % 3, 0, `"${text}" breaks inside a codon, after ${inMolecule} bases`);
                }
                line = top ?? line;
                inMolecule += 1;
            }
        }
        // The check bites: at this width the record's bases run over more than one line.
        assert.ok(lines > 0, 'the record\'s bases all fit on one line each');
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth), 0);
        await closeWithoutErrors(page);
    });

    test('the card maker makes only codes the page can run: Cells outside 1 to 127 get the page\'s own sentence, before cellsim_lab is asked', async () => {
        const page = await openPage();
        await labReady(page);
        for (const [cells, expected] of [
            ['', cellsSentence],
            ['0', cellsSentence],
            ['2.5', cellsSentence],
            ['128', cellsSentence],
            ['200', cellsSentence],
            ['10000', cellsSentence],
            ['127', null],
        ]) {
            const made = await page.evaluate(async (value) => {
                let workers = 0;
                const Original = window.Worker;
                window.Worker = class extends Original {
                    constructor(...args) {
                        super(...args);
                        workers += 1;
                    }
                };
                document.getElementById('lab-cells').value = value;
                document.getElementById('card-made').textContent = '';
                document.getElementById('card-make').click();
                while (document.getElementById('card-made').textContent === '') {
                    await new Promise((resolve) => setTimeout(resolve, 20));
                }
                window.Worker = Original;
                return {
                    said: document.getElementById('card-made').textContent,
                    code: document.getElementById('card-code').hidden ? null : document.getElementById('card-code').textContent,
                    saves: ['card-save', 'card-save-zip'].map((id) => !document.getElementById(id).disabled),
                    workers,
                };
            }, cells);
            if (expected) {
                assert.deepEqual(made, { said: `The card cannot be made: ${expected}`, code: null, saves: [false, false], workers: 0 }, `Cells ${cells}`);
            } else {
                assert.equal(made.code, withCheck(`CS1-L${cells}`));
                assert.deepEqual(made.saves, [true, true]);
            }
        }
        // A code of more cells than the page grows, made on a console, is refused when it is opened.
        const refused = await openCode(page, withCheck('CS1-L200'));
        assert.deepEqual(refused, { problem: 'The card grows 200 cells, and this page grows at most 127 (cellsim_lab on a console takes more).' });
        assert.equal(await page.evaluate(() => document.getElementById('lab-cells').value), '127');
        await closeWithoutErrors(page);
    });

    test('the record and the marks follow the setup of the run they describe', async () => {
        const cardA = withCheck('CS1-L7-S19A-H2');
        const cardB = withCheck('CS1-L7-S19A-H4');
        const page = await openPage();
        await labReady(page);

        // The built-in strand pressed after a card: the card and its marks are put away.
        await openCode(page, cardA);
        // (a card of the lesson: it comes with its title and question)
        assert.deepEqual((await seen(page)).box, [`The card: ${worksheetCards[0].title}`, worksheetCards[0].question, 'The card marks the lines of gene 2 in the readable cell.']);
        await page.click('#lab-built-in');
        await runAll(page, 'Nothing changes.');
        await page.waitFor(() => !document.getElementById('lab-record-box').hidden);
        assert.deepEqual(await seen(page), { box: null, recordCard: null, markedInStrands: [[]], markedLines: [] });
        // So does a button that changes the strand.
        await openCode(page, cardA);
        await page.evaluate(() => {
            document.getElementById('lab-base-number').value = '20';
            document.getElementById('lab-base-letter').value = 'C';
        });
        await page.click('#lab-change-base');
        assert.equal((await seen(page)).box, null);

        // Another code opened after Run: Compare's record and the marks are still the run's.
        await openCode(page, cardA);
        await runAll(page, 'Gene 2 changes.');
        await openCode(page, cardB);
        await page.click('#lab-compare');
        await page.waitFor(() => !document.getElementById('lab-comparison-box').hidden);
        let now = await seen(page);
        assert.deepEqual(now.box, [`The card: Card ${cardB}`, 'The card marks the lines of gene 4 in the readable cell.']);
        assert.equal(now.recordCard, `The card: ${worksheetCards[0].title}`);
        assert.deepEqual(now.markedInStrands, [[2]]);
        assert.deepEqual(now.markedLines, ['2']);

        // Another code opened while the cells grow: the cells' workers are held until it is set.
        await openCode(page, cardA);
        await page.evaluate(() => {
            const Original = window.Worker;
            window.cellsimHeld = [];
            window.Worker = class extends Original {
                constructor(...args) {
                    super(...args);
                    this.held = [];
                    window.cellsimHeld.push(this);
                }

                postMessage(...message) {
                    if (this.held) {
                        this.held.push(message);
                    } else {
                        super.postMessage(...message);
                    }
                }

                release() {
                    const held = this.held;
                    this.held = null;
                    held.forEach((message) => super.postMessage(...message));
                }
            };
            document.getElementById('lab-prediction').value = '';
            document.getElementById('lab-run').click();
            window.Worker = Original;
        });
        await openCode(page, cardB);
        await page.evaluate(() => window.cellsimHeld.forEach((worker) => worker.release()));
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 7);
        now = await seen(page);
        assert.deepEqual(now.markedInStrands, [[2]]);
        assert.deepEqual(now.markedLines, ['2']);
        await closeWithoutErrors(page);

        // On a card page, a code typed in replaces the title and the instruction shown.
        const held = await openPage(cardPage(JSON.stringify(goodCard)));
        await held.waitFor(() => !document.getElementById('lab-card-box').hidden);
        assert.deepEqual((await seen(held)).box, ['The card: A changed base', 'What changes?', 'The card marks the lines of gene 2 in the readable cell.']);
        await labReady(held);
        await openCode(held, cardB);
        assert.deepEqual((await seen(held)).box, [`The card: Card ${cardB}`, 'The card marks the lines of gene 4 in the readable cell.']);
        await closeWithoutErrors(held);
    });

    test('a card page with a wrong field opens with one sentence saying so, and nothing of the card set; a newer format is refused', async () => {
        const without = (field) => JSON.stringify({ ...goodCard, [field]: undefined });
        const withField = (field, value) => JSON.stringify({ ...goodCard, [field]: value });
        const cannot = (what) => `The card in this page cannot be opened (${what}), ${lateSentence}`;
        for (const [held, expected] of [
            ['{"format":1,"title":"A changed base",', cannot('its text cannot be read')],
            ['[1, 2]', cannot('it holds no card')],
            [without('format'), cannot('its format is missing')],
            [withField('format', 2), 'This card is of format 2, newer than this page, so the lab keeps its usual setup: ask for the card again, made with this page.'],
            [withField('title', 7), cannot('its title is not text')],
            [withField('instruction', { text: 'x' }), cannot('its instruction is not text')],
            [withField('generation', 'leaf'), cannot('its kind of cell, "leaf", is neither list nor tree')],
            [withField('cells', 200), cannot('its cells, 200, are not a whole number from 1 to 127')],
            [withField('pace', '3'), cannot('its pace, "3", is none of the lab\'s paces')],
            [without('strand'), cannot('its strand is missing')],
            [withField('strand', 5), cannot('its strand is not text')],
            [withField('strand', 'ACGU'), cannot('the strand\'s base 4 is \'U\', not one of A, C, G and T')],
            [withField('edits', 5), cannot('its edits are not a list of edits, as ["S19A"]')],
            [withField('edits', ['S20C']), cannot('its edits do not make its strand')],
            [withField('highlight', [99, '2', -1]), cannot('its marked genes are not genes 0 to 7, each once')],
            [withField('highlight', [2, 2]), cannot('its marked genes are not genes 0 to 7, each once')],
        ]) {
            const page = await openPage(cardPage(held));
            // The sentence, or the card, opened where it should not be.
            const said = await page.waitFor(() => {
                const status = document.getElementById('lab-status');
                const box = document.getElementById('lab-card-box');
                return status.classList.contains('problem') ? status.textContent
                    : box.hidden ? null : `opened: ${document.getElementById('lab-card-title').textContent}`;
            });
            assert.equal(said, expected, held);
            await labReady(page);
            // Nothing of the card is set: the lab is as it is without one, and the rest of the page works.
            const lab = await page.evaluate(() => {
                document.getElementById('projector').click();
                return {
                    box: document.getElementById('lab-card-box').hidden,
                    strand: document.getElementById('lab-strand').value.replace(/\s+/g, ''),
                    setup: ['lab-generation', 'lab-cells', 'lab-pace'].map((id) => document.getElementById(id).value),
                    projector: document.documentElement.classList.contains('projector'),
                };
            });
            assert.deepEqual(lab, { box: true, strand: builtIn, setup: ['list', '7', '1'], projector: true }, held);
            await page.evaluate(() => document.getElementById('card-make').click());
            const code = await page.waitFor(() => (document.getElementById('card-code').hidden ? null : document.getElementById('card-code').textContent));
            assert.equal(code, withCheck('CS1-L7'), held);
            await closeWithoutErrors(page);
        }
        // The same card whole opens; Run waits for it, where a run would grow the lab's own strand.
        const page = await openPage(cardPage(JSON.stringify(goodCard)));
        await labReady(page);
        assert.deepEqual(await page.evaluate(() => ({
            box: !document.getElementById('lab-card-box').hidden,
            setup: ['lab-generation', 'lab-cells', 'lab-pace'].map((id) => document.getElementById(id).value),
            status: document.getElementById('lab-status').textContent,
        })), { box: true, setup: ['tree', '5', '0'], status: 'This page\'s card is set: press Run.' });
        await closeWithoutErrors(page);
    });

    test('a card page\'s title and instruction are shown with the marks that turn text around masked, in the card box and the record', async () => {
        const title = 'Photo \u202Egnp.exe';
        const instruction = 'Look at gene 2.\nThen \u2067read\u2069 this \u202Ebackwards';
        const page = await openPage(cardPage(JSON.stringify({ ...goodCard, title, instruction })));
        await page.waitFor(() => !document.getElementById('lab-card-box').hidden);
        await labReady(page);
        await runAll(page, 'It changes.');
        await page.waitFor(() => !document.getElementById('lab-record-box').hidden);
        const shown = await page.evaluate(() => ({
            box: document.getElementById('lab-card-box').textContent,
            title: document.getElementById('lab-card-title').textContent,
            instruction: document.getElementById('lab-card-instruction').textContent,
            record: document.getElementById('lab-record').textContent,
        }));
        assert.equal(shown.title, 'The card: Photo ?gnp.exe');
        assert.equal(shown.instruction, 'Look at gene 2.\nThen ?read? this ?backwards');
        assert.ok(shown.record.includes('The card: Photo ?gnp.exe') && shown.record.includes('Then ?read? this ?backwards'), shown.record);
        for (const text of [shown.box, shown.record]) {
            assert.ok(!/[\u200e\u200f\u202a-\u202e\u2066-\u2069]/.test(text), 'a mark that turns text around was shown');
        }
        await closeWithoutErrors(page);
    });

    test('a card\'s marked genes are the genes it names: gene k, bases 9k to 9k + 8, in every strand line, and the lines named for them', async () => {
        // List cells of the changed strand, genes 2 and 5 marked.
        const page = await openPage(cardPage(JSON.stringify({ ...goodCard, generation: 'list', cells: 3, highlight: [5, 2] })));
        await page.waitFor(() => !document.getElementById('lab-card-box').hidden);
        await labReady(page);
        await runAll(page);
        const marks = await page.evaluate(() => {
            const lines = [...document.querySelectorAll('#lab-readable .readable-line')];
            const strandLines = lines.filter((line) => line.querySelector('.gene'));
            const geneOf = (line) => /gene (\d)/.exec(line.querySelector('.label')?.textContent ?? '')?.[1];
            return {
                firstStrand: [...strandLines[0].querySelectorAll('.gene')].map((gene) => gene.textContent),
                firstStrandMarked: [...strandLines[0].querySelectorAll('.gene.marked')].map((gene) => gene.textContent),
                markedInStrands: strandLines.map((line) => [...line.querySelectorAll('.gene')]
                    .flatMap((gene, at) => (gene.classList.contains('marked') ? [at] : []))),
                named: lines.filter((line) => geneOf(line) !== undefined)
                    .map((line) => [geneOf(line), line.classList.contains('marked')]),
            };
        });
        const geneOfStrand = (k) => changed.slice(9 * k, 9 * k + 9);
        assert.deepEqual(marks.firstStrand, [0, 1, 2, 3, 4, 5, 6, 7].map(geneOfStrand));
        assert.deepEqual(marks.firstStrandMarked, [geneOfStrand(2), geneOfStrand(5)]);
        assert.ok(marks.markedInStrands.length > 1, 'one strand line only');
        for (const places of marks.markedInStrands) {
            assert.deepEqual(places, [2, 5]);
        }
        assert.ok(marks.named.some(([gene]) => gene === '2'), 'no line names gene 2');
        for (const [gene, marked] of marks.named) {
            assert.equal(marked, gene === '2' || gene === '5', `a line of gene ${gene}`);
        }
        await closeWithoutErrors(page);
    });

    test('the same base changed again keeps one edit; a QR picture is drawn only where it decodes at its size, and a long code and both Saves are offered without one', async () => {
        const page = await openPage(pathToFileURL(join(pageFolder, 'cellsim.html')).href);
        await labReady(page);
        // Presses the lab's buttons from the built-in strand ([button, base, letter] each), then
        // Make the card; the QR picture comes back as a camera reads it from the screen.
        const made = async (presses) => ({
            ...await page.evaluate(async (list) => {
                document.getElementById('lab-built-in').click();
                for (const [button, base, letter] of list) {
                    document.getElementById('lab-base-number').value = String(base);
                    document.getElementById('lab-base-letter').value = letter ?? 'A';
                    document.getElementById(`lab-${button}-base`).click();
                }
                document.getElementById('card-maker').open = true;
                document.getElementById('card-made').textContent = '';
                document.getElementById('card-make').click();
                while (document.getElementById('card-made').textContent === '') {
                    await new Promise((resolve) => setTimeout(resolve, 20));
                }
                return {
                    said: document.getElementById('card-made').textContent,
                    code: document.getElementById('card-code').hidden ? null : document.getElementById('card-code').textContent,
                    note: document.querySelector('#card-qr p')?.textContent ?? null,
                    saves: ['card-save', 'card-save-zip'].map((id) => !document.getElementById(id).disabled),
                    drawn: document.querySelector('#card-qr svg') !== null,
                };
            }, presses),
            qr: await qrOnScreen(page),
        });
        const codeSaid = 'The card is made. Its code, for learners to type in Card code (the title and the instruction come with the card page only):';
        const noQr = 'The code is too long for a QR picture a camera could read: learners type it, or you hand out the card page.';
        // An A put in before base 20, then base 21 (the base 20 it moved on) deleted: an edit
        // each time, which no later one undoes.
        const shifts = (pairs) => Array(pairs).fill([['insert', 20, 'A'], ['delete', 21]]).flat();
        for (const [presses, body, qr] of [
            [[['change', 19, 'A'], ['change', 19, 'C'], ['change', 19, 'T']], 'CS1-L7-S19T', true],
            // Base 19 of the built-in strand is G: changed back, it needs no edit.
            [[['change', 19, 'A'], ['change', 19, 'G']], 'CS1-L7', true],
            [[['insert', 30, 'C'], ['delete', 30]], 'CS1-L7', true],
            [shifts(50), `CS1-L7${'-I20A-D21'.repeat(50)}`, true],
            [shifts(100), `CS1-L7${'-I20A-D21'.repeat(100)}`, false],
            // Too long for any QR picture.
            [shifts(400), `CS1-L7${'-I20A-D21'.repeat(400)}`, false],
        ]) {
            const card = await made(presses);
            assert.deepEqual({ said: card.said, code: card.code, saves: card.saves }, { said: codeSaid, code: withCheck(body), saves: [true, true] }, `${presses.length} presses`);
            if (qr) {
                assert.equal(card.note, null);
                assert.equal(card.qr, card.code, `the QR picture of ${presses.length} presses does not read as the code`);
            } else {
                assert.deepEqual({ note: card.note, drawn: card.drawn }, { note: noQr, drawn: false }, `${presses.length} presses`);
            }
        }
        // A code longer than the page opens is none: the card page hands the card out, edits and all.
        const longest = await made(shifts(450));
        assert.deepEqual(longest, {
            said: `The card is made. Its edits make a code of ${withCheck(`CS1-L7${'-I20A-D21'.repeat(450)}`).length.toLocaleString('en')} characters, too long to type, so it has none: hand it out as a card page.`,
            code: null, note: null, saves: [true, true], drawn: false, qr: null,
        });
        const held = JSON.parse(/<script id="cellsim-card" type="application\/json">(.*?)<\/script>/s.exec(await saved(page, '#card-save'))[1]);
        assert.deepEqual({ code: held.code, edits: held.edits.length }, { code: null, edits: 900 });
        await closeWithoutErrors(page);
    });

    test('a code pasted with other dashes and blanks opens as typed; a pasted page of text is quoted back briefly, if at all', async () => {
        const page = await openPage();
        await labReady(page);
        const code = withCheck('CS1-L7-S19A-H2');
        for (const typed of [
            code.replace(/-/g, '\u2011'),
            code.replace(/-/g, '\u2013'),
            code.replace(/-/g, '\u2014'),
            code.replace(/-/g, '\u2212'),
            code.replace(/-/g, '\uff0d'),
            code.toLowerCase().replace(/-/g, '\u2010'),
            `\u00a0${code}\u00a0`,
            `\u202f${code.replace(/-/g, '\u00a0-\u00a0')}\n`,
            `\u200b${code}\ufeff`,
        ]) {
            assert.deepEqual(await openCode(page, typed), { status: `The card ${code} is set: press Run. The card marks the lines of gene 2 in the readable cell.` },
                JSON.stringify(typed));
        }
        // (half a megabyte: WebKit keeps no more of a paste in a field)
        assert.deepEqual(await openCode(page, `CS1-${'A'.repeat(500_000)}`),
            { problem: 'The card code is 500,004 characters long, and a card\'s code has at most 4,000: check what was pasted.' });
        // Within the page's bound, cellsim_lab quotes a part of it briefly.
        const { problem } = await openCode(page, `CS1-L7-${'S'.repeat(3000)}-X`);
        assert.ok(problem.length < 300 && !problem.includes('S'.repeat(100)), `${problem.length} characters: ${problem.slice(0, 200)}`);
        await closeWithoutErrors(page);
    });
});

// The page in each language it has. What each should say is read from its catalogue here
// (catalogue_words.mjs); the pseudo-language en-XA, which the build makes from the template,
// marks every word that comes from a catalogue, so that a word left in plain English is one
// the page never looked up.
describe(`the page in every language, in ${engine}`, () => {
    const axeSource = readFileSync(process.env.CELLSIM_AXE, 'utf8');
    const labHeading = 'The lab: a strand of your own';

    // The page with most of its words on screen: a program at its prompt, a tree run of a changed
    // strand with a prediction, compared, and the card maker open with a card made.
    async function busyPage(language, size) {
        const page = await openPage(`${siteAddress()}?lang=${language}`, size);
        await page.waitFor(() => !document.getElementById('run').disabled && !document.getElementById('lab-run').disabled);
        await page.click('#run');
        await page.waitFor(() => !document.getElementById('key').disabled);
        await page.evaluate(() => {
            const set = (id, value) => {
                document.getElementById(id).value = value;
            };
            set('lab-base-number', '19');
            set('lab-base-letter', 'A');
            document.getElementById('lab-change-base').click();
            set('lab-generation', 'tree');
            set('lab-cells', '3');
            set('lab-pace', '0');
            // (a prediction in no language, so that it is not taken for an untranslated word)
            set('lab-prediction', '42');
            document.getElementById('card-maker').open = true;
        });
        await page.click('#lab-run');
        await page.waitFor(() => window.cellsimLab?.run && window.cellsimLab.shown === 3);
        await page.click('#lab-compare');
        await page.waitFor(() => !document.getElementById('lab-comparison-box').hidden && !document.getElementById('lab-record-box').hidden);
        await page.click('#card-make');
        await page.waitFor(() => !document.getElementById('card-code').hidden);
        return page;
    }

    // Every word the page shows or names for a screen reader, but for what the programs write
    // (their output and the exact text, strands and codes, and for now the lab's readable lines,
    // its names of lines and its pictures, which cellsim_lab words in English), the learner's own
    // words, dates (Intl writes them by the language's rules) and the names of the languages, each
    // in its own.
    const wordsShown = (page) => page.evaluate(() => {
        const programs = '#view, #lab-exact, .readable-line, .lab-words, #lab-picture, #lab-picture-words, #lab-pictures svg, code, kbd, textarea, input, script, style, #card-code, time, #language';
        const texts = [document.title];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const element = node.parentElement;
            if (!element.closest(programs) && element.getClientRects().length > 0) {
                texts.push(node.textContent);
            }
        }
        for (const element of document.querySelectorAll('[aria-label], [title], [placeholder], [alt]')) {
            if (!element.closest(programs)) {
                texts.push(...['aria-label', 'title', 'placeholder', 'alt'].map((name) => element.getAttribute(name) ?? ''));
            }
        }
        texts.push(...[...document.querySelectorAll('option')].filter((option) => !option.closest(programs)).map((option) => option.textContent));
        return texts;
    });

    // Words of two letters or more, in plain English letters with a small one among them: what a
    // catalogue left in English (program names, file names and codes hold _, . or digits, and
    // strands, codons and DNA are capitals).
    const plainEnglish = (texts) => texts.flatMap((text) => text.split(/\s+/))
        .map((token) => token.replace(/^[^\p{L}\p{N}_]+|[^\p{L}\p{N}_]+$/gu, ''))
        .filter((token) => /^[A-Za-z]*[a-z][A-Za-z]*$/.test(token) && token.length >= 2);

    // What is cut or spills: the page scrolling sideways, a control or heading whose words do
    // not fit its box, and buttons of one row lying over each other.
    const spills = (page) => page.evaluate(() => {
        const found = [];
        if (document.documentElement.scrollWidth > document.documentElement.clientWidth) {
            found.push(`the page scrolls sideways by ${document.documentElement.scrollWidth - document.documentElement.clientWidth} px`);
        }
        for (const element of document.querySelectorAll('button, label, legend, summary, h1, h2, h3, h4, select')) {
            if (element.getClientRects().length > 0 && element.scrollWidth > element.clientWidth + 1) {
                found.push(`${element.id || element.tagName}: "${element.textContent.trim().slice(0, 40)}" is cut`);
            }
        }
        for (const row of document.querySelectorAll('.buttons')) {
            const boxes = [...row.querySelectorAll('button')].filter((button) => button.getClientRects().length > 0).map((button) => [button.id, button.getBoundingClientRect()]);
            boxes.forEach(([id, box], at) => boxes.slice(at + 1).forEach(([other, next]) => {
                if (box.left < next.right - 1 && next.left < box.right - 1 && box.top < next.bottom - 1 && next.top < box.bottom - 1) {
                    found.push(`${id} lies over ${other}`);
                }
            }));
        }
        return found;
    });

    test('in the pseudo-language every word the page shows comes from a catalogue, and at 360 px nothing is cut or spills', { skip: tooNarrow(360) }, async () => {
        const page = await busyPage('en-XA', { width: 360, height: 640 });
        assert.deepEqual([...new Set(plainEnglish(await wordsShown(page)))], []);
        assert.deepEqual(await spills(page), []);
        await closeWithoutErrors(page);
    });

    // The check above finds English where it is: shown the same way, the English page is full of it.
    test('the check for words in plain English finds them on the English page', async () => {
        const page = await busyPage('en', { width: 1366, height: 768 });
        const found = new Set(plainEnglish(await wordsShown(page)));
        for (const word of ['lab', 'strand', 'Compare']) {
            assert.ok(found.has(word), `"${word}" not found among ${[...found].slice(0, 20)}`);
        }
        await closeWithoutErrors(page);
    });

    for (const [width, height] of [[360, 640], [1366, 768]]) {
        test(`in Arabic at ${width}x${height} the page reads right to left, strands and the programs' text left to right, and nothing is cut or spills`, { skip: tooNarrow(width) }, async () => {
            const page = await busyPage('ar', { width, height });
            const seen = await page.evaluate(() => {
                const direction = (selector) => getComputedStyle(document.querySelector(selector)).direction;
                const box = (id) => document.getElementById(id).getBoundingClientRect();
                return {
                    lang: document.documentElement.lang,
                    page: direction('body'),
                    heading: document.getElementById('lab-heading').textContent,
                    leftToRight: ['#lab-strand', '#lab-exact', '#view', '#lab-readable', '#lab-card-code'].filter((selector) => direction(selector) !== 'ltr'),
                    // Run comes first: right to left, it stands right of Step.
                    runRightOfStep: box('lab-run').left > box('lab-step').right - 1,
                    strandAtLeft: (() => {
                        const strand = document.getElementById('lab-strand');
                        return getComputedStyle(strand).textAlign;
                    })(),
                };
            });
            assert.deepEqual(seen, {
                lang: 'ar',
                page: 'rtl',
                heading: translationOf('ar', labHeading),
                leftToRight: [],
                runRightOfStep: true,
                strandAtLeft: 'start',
            });
            assert.deepEqual(await spills(page), []);
            await closeWithoutErrors(page);
        });
    }

    for (const language of [...translatedLanguages, 'en-XA']) {
        test(`in ${language} axe-core finds no WCAG 2.1 A or AA violation after a run, Compare and a card made`, async () => {
            const page = await busyPage(language, { width: 1366, height: 768 });
            if (language !== 'en-XA') {
                assert.equal(await page.evaluate(() => document.getElementById('lab-heading').textContent), translationOf(language, labHeading));
            }
            await page.evaluate((source) => (0, eval)(source), axeSource);
            const violations = await page.evaluate(async () => {
                const results = await window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } });
                return results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
            });
            assert.deepEqual(violations, []);
            await closeWithoutErrors(page);
        });
    }

    test('a ?lang= the page lacks is named in one sentence; the language chosen under Language opens the page in it, and is kept for the next visit', async () => {
        const wrong = await openPage(`${siteAddress()}?lang=%E2%80%AExx`);
        await wrong.waitFor(() => !document.getElementById('lab-run').disabled);
        assert.deepEqual(await wrong.evaluate(() => ({ lang: document.documentElement.lang, sentence: document.getElementById('language-problem').textContent })), {
            lang: 'en',
            // (the mark that would turn the sentence around, masked)
            sentence: 'The address asks for the language "?xx", which this page does not have: it speaks English. Choose another under Language.',
        });
        await closeWithoutErrors(wrong);

        const page = await openPage();
        await page.waitFor(() => document.getElementById('language').options.length > 1);
        const offered = await page.evaluate(() => [...document.getElementById('language').options].map((option) => option.value));
        assert.deepEqual(offered, ['en', ...translatedLanguages]);
        await page.evaluate(() => {
            const choice = document.getElementById('language');
            choice.value = 'fr';
            choice.dispatchEvent(new Event('change'));
        });
        await page.waitFor(() => document.documentElement.lang === 'fr' && !document.getElementById('lab-run').disabled);
        // (a page of its own, opened again)
        await watchErrors(page);
        assert.deepEqual(await page.evaluate(() => ({ asked: new URLSearchParams(location.search).get('lang'), kept: localStorage.getItem('cellsim-language') })),
            { asked: 'fr', kept: 'fr' });
        assert.equal(await page.evaluate(() => document.getElementById('lab-heading').textContent), translationOf('fr', labHeading));
        await closeWithoutErrors(page);
        // WebKit's pages here are each a browser of their own, with nothing kept between them.
        if (engine !== 'webkit') {
            try {
                const again = await openPage();
                await again.waitFor(() => !document.getElementById('lab-run').disabled);
                assert.equal(await again.evaluate(() => document.documentElement.lang), 'fr');
                await closeWithoutErrors(again);
            } finally {
                // The next tests meet the page in the browser's own language.
                const clean = await openPage();
                await clean.evaluate(() => localStorage.removeItem('cellsim-language'));
                openPages.delete(clean);
                await clean.close();
            }
        }
    });
});
