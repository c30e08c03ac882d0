// The web page in Chromium, served from its folder by `python3 -m http.server` on 127.0.0.1 as
// a teacher would serve it. What the page hands its view and what the view shows are compared
// with the text the rules give, from print_expected_cells (compiled with the programs).
// Run by CTest, which names the folder, the browser, the expected-text tool and the screenshot
// in CELLSIM_PAGE, CELLSIM_CHROMIUM, CELLSIM_EXPECTED and CELLSIM_SCREENSHOT.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const step = 60_000;
const prompt = 'Press any key . . .';

function expectedCells(generation, count) {
    return execFileSync(process.execPath, [process.env.CELLSIM_EXPECTED, generation, String(count)], {
        maxBuffer: 1 << 30,
        encoding: 'latin1',
    });
}

// The lines of a text as a view shows them: without the blanks at their ends.
function asShown(text) {
    const lines = text.split('\n').map((line) => line.trimEnd());
    while (lines.length > 0 && lines[lines.length - 1] === '') {
        lines.pop();
    }
    return lines.join('\n') + '\n';
}

// Serves the folder on a free port of 127.0.0.1; resolves to the server and its address.
function serve(folder) {
    return new Promise((resolve, reject) => {
        const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder], {
            stdio: ['ignore', 'pipe', 'ignore'],
        });
        let heard = '';
        server.stdout.on('data', (data) => {
            heard += data;
            const found = /port (\d+)/.exec(heard);
            if (found) {
                resolve({ server, address: `http://127.0.0.1:${found[1]}/` });
            }
        });
        server.on('error', reject);
        server.on('exit', (status) => reject(new Error(`http.server ended with ${status}`)));
    });
}

let served;
let browser;
const cleanUps = [];

// Chromium, headless; `classroom.example` names this machine, as another computer's name
// would on a school's network (plain HTTP there is not a secure context).
function launch() {
    return puppeteer.launch({
        executablePath: process.env.CELLSIM_CHROMIUM,
        headless: true,
        args: [
            '--host-resolver-rules=MAP classroom.example 127.0.0.1',
            // Chromium's sandbox refuses to start as root, as in a CI container.
            ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
        ],
    });
}

before(async () => {
    served = await serve(process.env.CELLSIM_PAGE);
    browser = await launch();
});

after(async () => {
    await browser?.close();
    served?.server.kill();
    cleanUps.forEach((cleanUp) => cleanUp());
});

// Opens the page (its first visit installs the service worker and reloads once) and waits
// until it can run programs.
async function openPage(query = '', address = served.address) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(address + query);
    await page.waitForFunction(() => window.crossOriginIsolated && !document.getElementById('run').disabled, {
        timeout: step,
    });
    return page;
}

async function run(page, program) {
    await page.click(`input[value="${program}"]`);
    await page.click('#run');
    await page.waitForFunction((name) => window.cellsimPage?.program === name, { timeout: step }, program);
}

async function statusOf(page, pattern) {
    const handle = await page.waitForFunction(
        (source) => {
            const status = window.cellsimPage?.status;
            return status && new RegExp(source).test(status) ? status : null;
        },
        { timeout: step },
        pattern.source,
    );
    return handle.jsonValue();
}

// Everything the page has handed its view in this run, as text.
function handedToTheView(page) {
    return page.evaluate(() => {
        const bytes = new Uint8Array(window.cellsimPage.keptLength);
        let at = 0;
        for (const piece of window.cellsimPage.kept) {
            bytes.set(piece, at);
            at += piece.length;
        }
        return Array.from(bytes, (byte) => String.fromCharCode(byte)).join('');
    });
}

describe('the web page in Chromium', () => {
    for (const [program, generation] of [
        ['listcell_capped', 'listcell'],
        ['treecell_capped', 'treecell'],
    ]) {
        test(`${program}: seven cells and the prompt, byte for byte, then a key ends it with status 0`, async () => {
            const page = await openPage();
            await run(page, program);
            await page.waitForFunction(() => !document.getElementById('key').disabled, { timeout: step });
            const expected = expectedCells(generation, 7) + prompt;
            assert.equal(await handedToTheView(page), expected);
            assert.equal(await page.evaluate(() => window.cellsimViewText()), asShown(expected));
            if (program === 'treecell_capped') {
                await page.screenshot({ path: process.env.CELLSIM_SCREENSHOT });
            }
            await page.keyboard.press('x');
            assert.equal(await statusOf(page, /^ended/), 'ended with status 0');
            await page.close();
        });
    }

    test('the on-screen key ends a capped program too, and Stop at the prompt ends one with 130', async () => {
        const page = await openPage();
        await run(page, 'listcell_capped');
        await page.waitForFunction(() => !document.getElementById('key').disabled, { timeout: step });
        await page.click('#key');
        assert.equal(await statusOf(page, /^ended/), 'ended with status 0');
        await run(page, 'treecell_capped');
        await page.waitForFunction(() => !document.getElementById('key').disabled, { timeout: step });
        await page.click('#stop');
        assert.equal(await statusOf(page, /^stopped/), 'stopped after cell 7');
        await page.close();
    });

    test('Stop leaves an endless program whole cells and says after which', async () => {
        const page = await openPage();
        await run(page, 'listcell_endless');
        await new Promise((resolve) => setTimeout(resolve, 2000));
        const rate = await page.evaluate(
            () => window.cellsimPage.handedBytes / ((performance.now() - window.cellsimPage.startedAt) / 1000),
        );
        // A figure for the record, not a check: how fast the view takes output here.
        console.log(`the view took ${(rate / 1e6).toFixed(1)} MB/s of listcell_endless`);
        await page.click('#stop');
        const status = await statusOf(page, /^stopped/);
        const cells = Number(/^stopped after cell (\d+)$/.exec(status)?.[1]);
        assert.ok(cells > 7, status);
        const expected = expectedCells('listcell', cells);
        const handed = await handedToTheView(page);
        // The page keeps the first megabytes of a run; what it kept is the start of the cells,
        // and where it kept everything, it is all of them.
        assert.equal(handed, expected.slice(0, handed.length));
        if (handed.length < 4 << 20) {
            assert.equal(handed.length, expected.length);
        }
        const lastCell = expected.slice(expectedCells('listcell', cells - 1).length);
        assert.ok((await page.evaluate(() => window.cellsimViewText())).endsWith(asShown(lastCell)));
        await page.close();
    });

    test('Run while a program runs ends it and clears the view', async () => {
        const page = await openPage();
        await run(page, 'treecell_endless');
        await page.waitForFunction(() => window.cellsimPage.keptLength > 0, { timeout: step });
        await run(page, 'listcell_capped');
        await page.waitForFunction(() => !document.getElementById('key').disabled, { timeout: step });
        assert.equal(await page.evaluate(() => window.cellsimViewText()), asShown(expectedCells('listcell', 7) + prompt));
        await page.close();
    });

    test('with ?memory=64 an endless program ends in order when memory runs out', async () => {
        const page = await openPage('?memory=64');
        await run(page, 'treecell_endless');
        const status = await statusOf(page, /^(memory|ended)/);
        const cells = /^memory ran out after cell (\d+)$/.exec(status)?.[1];
        assert.ok(cells, status);
        const shown = await page.evaluate(() => window.cellsimViewText());
        assert.ok(shown.endsWith(`treecell_endless: memory ran out after cell ${cells}; stopped\n`), shown.slice(-200));
        await page.close();
    });

    test('opened from the disk, the page says in one sentence how to serve it', async () => {
        const page = await browser.newPage();
        await page.goto(pathToFileURL(join(process.env.CELLSIM_PAGE, 'index.html')).href);
        const status = await page.$eval('#status', (line) => line.textContent);
        assert.match(status, /^Opened from the disk, .*"python3 -m http\.server".*\.$/);
        assert.equal(await page.$eval('#run', (button) => button.disabled), true);
        await page.close();
    });

    test('served over plain HTTP from another computer, the page says what to do instead', async () => {
        const page = await browser.newPage();
        await page.goto(served.address.replace('127.0.0.1', 'classroom.example'));
        const status = await page.$eval('#status', (line) => line.textContent);
        assert.match(status, /^Served over plain HTTP from another computer, .*serve it over HTTPS.*\.$/);
        await page.close();
    });

    test('a browser without WebAssembly gets a sentence, not a blank page', async () => {
        const page = await browser.newPage();
        // Such a browser, played by one whose pages lose WebAssembly before any script runs.
        await page.evaluateOnNewDocument(() => {
            delete globalThis.WebAssembly;
        });
        await page.goto(served.address);
        const status = await page.$eval('#status', (line) => line.textContent);
        assert.match(status, /^This browser cannot run WebAssembly, .*\.$/);
        await page.close();
    });

    test('a program whose .wasm is missing is reported, not a blank view', async () => {
        const folder = mkdtempSync(join(tmpdir(), 'cellsim-page-'));
        cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
        cpSync(process.env.CELLSIM_PAGE, folder, { recursive: true });
        rmSync(join(folder, 'treecell_capped.wasm'));
        const incomplete = await serve(folder);
        cleanUps.push(() => incomplete.server.kill());
        const page = await openPage('', incomplete.address);
        await run(page, 'treecell_capped');
        assert.match(await statusOf(page, /could not run/), /^treecell_capped could not run .*unpack the whole web ZIP again\.$/);
        await page.close();
    });
});
