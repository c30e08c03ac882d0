// How fast the endless programs feed a reader in the web page, beside node running the same
// programs and, where given, the native ones, all in one run on one machine: figures to
// compare as ratios, never judged here.
//   node bench/page_throughput.mjs <web build folder> [<native build folder>] [seconds]
// The page is served from <web build>/page/site; Chromium and Firefox come from Debian
// (chromium, firefox-esr). Each figure is the best of three runs.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import process from 'node:process';
import { openBrowser, serve } from '../tests/browser/browsers.mjs';

const [webBuild, nativeBuild, secondsArgument] = process.argv.slice(2);
const seconds = Number(secondsArgument ?? 3);
const programs = [
    ['listcell_endless', 'listgen'],
    ['treecell_endless', 'treegen'],
];
const rounds = 3;
process.env.CELLSIM_CHROMIUM ??= '/usr/bin/chromium';
process.env.CELLSIM_FIREFOX ??= '/usr/bin/firefox-esr';

// MB/s of a command line, over the first 100 MB it writes.
function pipeRate(command) {
    const bytes = 100_000_000;
    const started = process.hrtime.bigint();
    execFileSync('/bin/sh', ['-c', `${command} | head -c ${bytes} > /dev/null`]);
    return bytes / (Number(process.hrtime.bigint() - started) / 1e9) / 1e6;
}

async function pageRate(page, program) {
    await page.click(`input[value="${program}"]`);
    await page.click('#run');
    await page.waitFor((name) => window.cellsimPage?.program === name && window.cellsimPage.output.total > 0, program);
    const start = await page.evaluate(() => [performance.now(), window.cellsimPage.output.total]);
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const end = await page.evaluate(() => [performance.now(), window.cellsimPage.output.total]);
    await page.click('#stop');
    await page.waitFor(() => window.cellsimPage.status);
    return (end[1] - start[1]) / ((end[0] - start[0]) / 1000) / 1e6;
}

const best = async (measure) => {
    let top = 0;
    for (let round = 0; round < rounds; ++round) {
        top = Math.max(top, await measure());
    }
    return top;
};

const served = await serve(join(webBuild, 'page', 'site'));
const rows = [];
try {
    for (const [program, folder] of programs) {
        const row = { program };
        if (nativeBuild) {
            row.native = await best(() => pipeRate(join(nativeBuild, folder, program)));
        }
        row.node = await best(() => pipeRate(`node ${join(webBuild, folder, `${program}.js`)}`));
        rows.push(row);
    }
    for (const engine of ['chromium', 'firefox']) {
        const browser = await openBrowser(engine);
        const page = await browser.newPage();
        await page.setSize(1366, 768);
        await page.goto(`http://127.0.0.1:${served.port}/`);
        await page.waitFor(() => !document.getElementById('run').disabled);
        for (const row of rows) {
            row[engine] = await best(() => pageRate(page, row.program));
        }
        await browser.close();
    }
} finally {
    served.server.kill();
}
const columns = Object.keys(rows[0]).filter((key) => key !== 'program');
console.log(`| MB/s (best of ${rounds}) | ${columns.join(' | ')} |`);
console.log(`|---|${columns.map(() => '---:').join('|')}|`);
for (const row of rows) {
    console.log(`| \`${row.program}\` | ${columns.map((key) => row[key].toFixed(1)).join(' | ')} |`);
}
