// Makes the two forms of the web page from its sources, the four programs, the lab and what it ships
// from npm:
//   <out>/site/        a folder for any static host; every asset's address carries a version
//                      (?v= and a hash of its content), so a new deploy never mixes with a
//                      cached old one;
//   <out>/cellsim.html one self-contained file that runs from the disk: styles and scripts
//                      inline, the worker and the programs as text the page starts them from,
//                      the licences at its foot.
// The page's own scripts are modules: page.js is main.js with all it imports, worker.js the
// worker with its own, each bundled into one plain script that runs from the disk too.
// index.html names every script and style sheet the page loads.
// Usage: node assemble.mjs <out> <page sources> <program_facts.js> <catalogues.js> name=path... (the programs'
// .js, xterm.js, xterm.css, addon-fit.js, viz-global.js, LICENSE.txt, NOTICES.txt, guide.html,
// and where they were made, lesson-guide.html and lesson-worksheet.html: the learners' documents
// as printed, which the one file holds in place of its links to them). The page goes to learners,
// so it never holds the notes for teachers, with their answers.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import process from 'node:process';
import { build } from 'esbuild';

const [out, pageSources, programFacts, catalogues, ...named] = process.argv.slice(2);
const inputs = new Map(named.map((pair) => {
    const at = pair.indexOf('=');
    return [pair.slice(0, at), pair.slice(at + 1)];
}));
inputs.set('page.css', join(pageSources, 'page.css'));

// The modules bundled, with program_facts.js and catalogues.js, which the build writes, taken
// from where they are.
async function bundle(entry) {
    const made = { './program_facts.js': resolve(programFacts), './catalogues.js': resolve(catalogues) };
    const result = await build({
        entryPoints: [join(pageSources, entry)],
        bundle: true,
        format: 'iife',
        write: false,
        logLevel: 'error',
        plugins: [{
            name: 'program-facts',
            setup(bundling) {
                bundling.onResolve({ filter: /^\.\/(program_facts|catalogues)\.js$/ }, (found) => ({ path: made[found.path] }));
            },
        }],
    });
    return Buffer.from(result.outputFiles[0].contents);
}
const bundled = new Map([['page.js', await bundle('main.js')], ['worker.js', await bundle('worker.js')]]);

const programs = [...inputs.keys()].filter((name) => /^((list|tree)cell_(capped|endless)|cellsim_lab|cellsim_pictures)\.js$/.test(name));
const source = readFileSync(join(pageSources, 'index.html'), 'utf8');
// What the one file says in place of the site's lesson links and licences: templates in
// index.html, so that their words are marked for translation as the rest are; neither form
// keeps the templates themselves.
const oneFileTemplate = /\s*<template id="(one-file-[\w-]+)">([\s\S]*?)<\/template>/g;
const oneFile = new Map([...source.matchAll(oneFileTemplate)].map((found) => [found[1], found[2]]));
for (const id of ['one-file-lesson-links', 'one-file-licences-summary']) {
    if (!oneFile.has(id)) {
        console.error(`assemble.mjs: index.html has no <template id="${id}">`);
        process.exit(1);
    }
}
const template = source.replace(oneFileTemplate, '');
const read = (name) => bundled.get(name) ?? readFileSync(inputs.get(name));
const version = (name) => createHash('sha256').update(read(name)).digest('hex').slice(0, 12);

function fail(message) {
    console.error(`assemble.mjs: ${message}`);
    process.exit(1);
}

// JSON that can stand inside a <script> element: no "<" to open "</script>" or "<!--".
const scriptSafeJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');

function replaceOnce(text, search, replacement) {
    if (!text.includes(search)) {
        fail(`index.html has no ${search}`);
    }
    return text.replace(search, () => replacement);
}

const assetsElement = '<script id="cellsim-assets" type="application/json">{}</script>';
const stylesheets = [...template.matchAll(/<link rel="stylesheet" href="([^"]+)">/g)].map((found) => found[1]);
const scripts = [...template.matchAll(/<script src="([^"]+)"><\/script>/g)].map((found) => found[1]);
for (const name of [...stylesheets, ...scripts]) {
    if (!bundled.has(name) && !inputs.has(name)) {
        fail(`index.html loads ${name}, which is neither the page's own nor given`);
    }
}

// ---- The site ----
const site = join(out, 'site');
mkdirSync(site, { recursive: true });
let index = template;
for (const name of stylesheets) {
    index = replaceOnce(index, `href="${name}"`, `href="${name}?v=${version(name)}"`);
}
for (const name of scripts) {
    index = replaceOnce(index, `src="${name}"`, `src="${name}?v=${version(name)}"`);
}
const addressOf = (name) => ({ url: `${name}?v=${version(name)}` });
index = replaceOnce(index, assetsElement, `<script id="cellsim-assets" type="application/json">${scriptSafeJson({
    worker: addressOf('worker.js'),
    programs: Object.fromEntries(programs.map((name) => [name.replace(/\.js$/, ''), addressOf(name)])),
})}</script>`);
writeFileSync(join(site, 'index.html'), index);
const lessonDocuments = ['guide', 'worksheet'].filter((name) => inputs.has(`lesson-${name}.html`));
for (const name of [...inputs.keys(), ...bundled.keys()]) {
    if (!name.startsWith('lesson-')) {
        writeFileSync(join(site, name), read(name));
    }
}

// ---- One file ----
const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
// Text inside <script> or <style> must not close the element early.
function inlineText(name) {
    const text = read(name).toString('utf8');
    if (/<\/(script|style)|<!--/i.test(text)) {
        fail(`${name} holds text that would end its element early; it cannot be put inline`);
    }
    return text;
}
let single = template;
for (const name of stylesheets) {
    single = replaceOnce(single, `<link rel="stylesheet" href="${name}">`, `<style>\n${inlineText(name)}\n</style>`);
}
for (const name of scripts) {
    single = replaceOnce(single, `<script src="${name}"></script>`, `<script>\n${inlineText(name)}\n</script>`);
}
const sourceOf = (name) => ({ source: read(name).toString('utf8') });
single = replaceOnce(single, assetsElement, `<script id="cellsim-assets" type="application/json">${scriptSafeJson({
    worker: sourceOf('worker.js'),
    programs: Object.fromEntries(programs.map((name) => [name.replace(/\.js$/, ''), sourceOf(name)])),
    lessons: Object.fromEntries(lessonDocuments.map((name) => [name, read(`lesson-${name}.html`).toString('utf8')])),
})}</script>`);
// Its links to the lesson's documents lead to the copies it holds, which the page opens (as it
// holds them all, nothing is left to link to beside it).
const lessonLinks = /<!-- lesson links -->[\s\S]*<!-- \/lesson links -->/;
if (!lessonLinks.test(single)) {
    fail('index.html has no lesson links block');
}
if (lessonDocuments.length === 2) {
    single = single.replace(lessonLinks, () => oneFile.get('one-file-lesson-links'));
}
const licences = /<!-- licences -->[\s\S]*<!-- \/licences -->/;
if (!licences.test(single)) {
    fail('index.html has no licences block');
}
single = single.replace(licences, () => `<details>
    ${oneFile.get('one-file-licences-summary')}
    <pre>${escapeHtml(read('LICENSE.txt').toString('utf8'))}</pre>
    <pre>${escapeHtml(read('NOTICES.txt').toString('utf8'))}</pre>
  </details>`);
writeFileSync(join(out, 'cellsim.html'), single);
