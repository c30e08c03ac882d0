// The learners' copies hold no answer: no molecule the notes for teachers give as an answer
// (a strand, an RNA, a protein such as YIK) appears in anything a learner gets, the page as one
// file with the documents it holds (so every card page saved from it), the site's pages, the
// guide, the worksheet and the texts the archives hold. Molecules a learner is given to work from are allowed: those of the printed cell 1, and
// the codons and amino acids of the genetic code's tables, all three written into the worksheet
// from the programs' own code.
//   CELLSIM_PAGE=<the web build's page folder> CELLSIM_DOCS=<docs/> node --test answers_kept_check.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

const page = process.env.CELLSIM_PAGE;
const docs = process.env.CELLSIM_DOCS;
const read = (file) => readFileSync(file, 'utf8');

// A molecule's letters: bases (A C G T U) or amino acids and the stop's "-", three or more of
// them, standing as a word. Words of English in capitals are not molecules.
const moleculePattern = /(?<![\w-])[ACDEFGHIKLMNPQRSTUVWY-]{3,}(?![\w-])/g;
const notMolecules = new Set(['DNA', 'RNA', 'CSV', 'PDF', 'HTML', 'ODT', 'DOCX', 'QR', 'MIT', 'SVG', 'PNG', 'ZIP', 'TGZ', 'ASCII']);
const moleculesIn = (text) => new Set([...text.matchAll(moleculePattern)].map(([word]) => word)
    .filter((word) => /[A-Z]/.test(word) && !notMolecules.has(word)));

// The text of a block the build writes between <!-- name --> and <!-- /name -->.
function block(text, name) {
    const found = new RegExp(`<!-- ${name} -->([\\s\\S]*?)<!-- /${name} -->`).exec(text);
    assert.ok(found, `the worksheet has no ${name} block`);
    return found[1];
}

// Everything from the notes' first heading of answers to their end: the worksheet's answers, the
// exit ticket's, the mark scheme and the guide's exercises' answers.
function answersOfTheNotes() {
    const notes = read(join(docs, 'teachers.md'));
    const from = notes.search(/^# Answers to the worksheet/m);
    assert.ok(from > 0, 'the notes have no "Answers to the worksheet"');
    return notes.slice(from);
}

function givenToLearners() {
    const worksheet = read(join(docs, 'worksheet.md'));
    const given = ['list cell 1', 'codon table', 'amino-acid key'].map((name) => block(worksheet, name)).join('\n');
    return moleculesIn(given);
}

// A page's words as a reader meets them: no scripts or styles, no markup, entities read.
const wordsOf = (html) => html.replace(/<(script|style)[\s\S]*?<\/\1>/g, ' ').replace(/<[^>]+>/g, ' ')
    .replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');

function learnersFiles() {
    const single = read(join(page, 'cellsim.html'));
    const assets = JSON.parse(/<script id="cellsim-assets" type="application\/json">(.*?)<\/script>/s.exec(single)[1]);
    return {
        'cellsim.html': wordsOf(single),
        ...Object.fromEntries(Object.entries(assets.lessons ?? {}).map(([name, html]) => [`cellsim.html's ${name}`, wordsOf(html)])),
        'site/index.html': wordsOf(read(join(page, 'site', 'index.html'))),
        'guide.html': wordsOf(read(join(page, 'guide.html'))),
        'docs/guide.md': read(join(docs, 'guide.md')),
        'docs/worksheet.md': read(join(docs, 'worksheet.md')),
        // The texts the archives hold beside the programs.
        'packaging/README.txt': read(join(docs, '..', 'packaging', 'README.txt')),
        'packaging/README-web.txt': read(join(docs, '..', 'packaging', 'README-web.txt')),
    };
}

const answers = moleculesIn(answersOfTheNotes());
const given = givenToLearners();
const forbidden = [...answers].filter((molecule) => !given.has(molecule));

test('the notes give molecules as answers, and the worksheet gives the molecules learners work from', () => {
    // Were either found empty, the check below would pass for nothing.
    assert.ok(forbidden.includes('YIK'), `the answers' molecules: ${forbidden.join(' ')}`);
    assert.ok(given.has('HIK') && given.has('AUG') && given.has('GCAUGCGAC'));
});

test('the page holds the learners\' documents only: the guide and the worksheet, never the notes', () => {
    const single = read(join(page, 'cellsim.html'));
    const assets = JSON.parse(/<script id="cellsim-assets" type="application\/json">(.*?)<\/script>/s.exec(single)[1]);
    assert.deepEqual(Object.keys(assets.lessons).sort(), ['guide', 'worksheet']);
    // Their links: the markup outside the scripts (the guide, inside, may say the notes exist).
    for (const [file, html] of [['cellsim.html', single], ['site/index.html', read(join(page, 'site', 'index.html'))]]) {
        assert.doesNotMatch(html.replace(/<script[\s\S]*?<\/script>/g, ''), /teachers\.(pdf|html)|notes for teachers/i, file);
    }
});

test('no molecule the notes give as an answer appears in a learner\'s file', () => {
    const found = [];
    for (const [file, text] of Object.entries(learnersFiles())) {
        const inFile = moleculesIn(text);
        found.push(...forbidden.filter((molecule) => inFile.has(molecule)).map((molecule) => `${molecule} in ${file}`));
    }
    assert.deepEqual(found, []);
});
