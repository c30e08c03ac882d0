// Makes the QR pictures of the lesson's cards, listed in the ready-cards table of the notes for
// teachers: one SVG a card, named by its place in the table (pictures/cards/card-1.svg, ...), from
// the codes the table holds, so a tablet's camera reads the code off the printed notes, worksheet
// and card slips. A picture holds the code alone: paper cannot know where a school keeps the page.
// The qrcode package (npm, pinned) draws them; docs/regenerate.sh runs this after
// write_lesson_tables has written the table.
//   node docs/card_pictures.mjs docs/teachers.md docs/pictures/cards
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';
import QRCode from 'qrcode';

const [notes, folder] = process.argv.slice(2);
const block = /<!-- ready cards -->([\s\S]*?)<!-- \/ready cards -->/.exec(readFileSync(notes, 'utf8'))?.[1];
if (block === undefined) {
    console.error(`card_pictures: ${notes} has no ready cards block`);
    process.exit(1);
}
// Each row's code: the first text in backquotes that starts with CS.
const codes = [...block.matchAll(/^\|[^`\n]*`(CS[^`]+)`/gm)].map(([, code]) => code);
if (codes.length === 0) {
    console.error(`card_pictures: the ready cards block of ${notes} holds no card code`);
    process.exit(1);
}
mkdirSync(folder, { recursive: true });
for (const file of readdirSync(folder)) {
    rmSync(join(folder, file));
}
for (const [at, code] of codes.entries()) {
    // Four modules of white around it, as printed codes need; M corrects a smudge on paper.
    const svg = await QRCode.toString(code, { type: 'svg', errorCorrectionLevel: 'M', margin: 4 });
    writeFileSync(join(folder, `card-${at + 1}.svg`), svg.endsWith('\n') ? svg : `${svg}\n`);
}
