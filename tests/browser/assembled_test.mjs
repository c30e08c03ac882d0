// The page's two forms as the build makes them (CELLSIM_PAGE: the folder the web ZIP holds):
// the site's every asset address carries the version of that asset's content, and
// cellsim.html needs no other file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

const page = process.env.CELLSIM_PAGE;
const site = join(page, 'site');
const hashOf = (file) => createHash('sha256').update(readFileSync(join(site, file))).digest('hex').slice(0, 12);
const assetsOf = (html) => JSON.parse(/<script id="cellsim-assets" type="application\/json">(.*?)<\/script>/s.exec(html)[1]);

test('every asset the site loads carries the version of its content, so a new deploy never mixes with an old one', () => {
    const index = readFileSync(join(site, 'index.html'), 'utf8');
    const referenced = [...index.matchAll(/(?:src|href)="([^"#]+\.(?:js|css))(\?v=([0-9a-f]+))?"/g)];
    const assets = assetsOf(index);
    const fromAssets = [assets.worker.url, ...Object.values(assets.programs).map((program) => program.url)];
    const addresses = [...referenced.map((found) => found[0].replace(/^(src|href)="|"$/g, '')), ...fromAssets];
    assert.equal(addresses.length, 6 + 7);
    for (const address of addresses) {
        const [file, version] = address.split('?v=');
        assert.equal(version, hashOf(file), address);
    }
    assert.deepEqual(Object.keys(assets.programs).sort(), ['cellsim_lab', 'cellsim_pictures', 'listcell_capped', 'listcell_endless', 'treecell_capped', 'treecell_endless']);
});

test('while the page loads it says so, and no error stands in it before a script has found one', () => {
    for (const file of [join(site, 'index.html'), join(page, 'cellsim.html')]) {
        const html = readFileSync(file, 'utf8');
        const status = /<p id="status"[^>]*>([^<]*)<\/p>/.exec(html);
        assert.equal(status?.[1], 'Loading...', file);
        // Only a browser that runs no script shows the sentence that asks for one.
        const outsideNoscript = html.replace(/<noscript>[\s\S]*?<\/noscript>/g, '').replace(/<script[\s\S]*?<\/script>/g, '');
        assert.doesNotMatch(outsideNoscript, /needs JavaScript/, file);
        assert.match(html, /<noscript>[\s\S]*needs JavaScript[\s\S]*<\/noscript>/, file);
    }
});

test('the page and its worker run without eval, so a page that forbids it still runs them', () => {
    for (const script of ['page.js', 'worker.js']) {
        assert.doesNotMatch(readFileSync(join(site, script), 'utf8'), /\beval\b|new Function\b/, script);
    }
});

test('cellsim.html holds its scripts, styles, worker and programs, and the licences', () => {
    const single = readFileSync(join(page, 'cellsim.html'), 'utf8');
    assert.doesNotMatch(single, /<(script|link)[^>]+(src|href)="[^"]+\.(js|css)/);
    const assets = assetsOf(single);
    assert.equal(assets.worker.source, readFileSync(join(site, 'worker.js'), 'utf8'));
    for (const program of ['cellsim_lab', 'cellsim_pictures', 'listcell_capped', 'listcell_endless', 'treecell_capped', 'treecell_endless']) {
        assert.equal(assets.programs[program].source, readFileSync(join(site, `${program}.js`), 'utf8'), program);
    }
    assert.match(single, /Permission is hereby granted/);
    assert.match(single, /xterm\.js authors/);
    assert.match(single, /Emscripten/);
    // What the page links besides its own files stays beside it in the ZIP.
    assert.ok(readdirSync(page).includes('guide.html'));
});

test('cellsim.html holds the guide and the worksheet as printed, and links nothing beside it', () => {
    const single = readFileSync(join(page, 'cellsim.html'), 'utf8');
    const { lessons } = assetsOf(single);
    assert.match(lessons.guide, /<title>cellsim: a guide for learners and teachers<\/title>/);
    assert.match(lessons.worksheet, /<title>A cell you can read: worksheet<\/title>/);
    for (const html of Object.values(lessons)) {
        assert.match(html, /@page/, 'a document without its A4 print rules');
    }
    // Outside the scripts, every link is to a place in the page itself.
    const markup = single.replace(/<script[\s\S]*?<\/script>/g, '');
    assert.deepEqual([...markup.matchAll(/href="([^"#][^"]*)"/g)].map((found) => found[1]), []);
});
