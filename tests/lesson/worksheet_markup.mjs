// What the worksheet's Markdown asks to be printed for handwriting, read from its markup alone:
// each part's heading and the number of answer lines it asks for, the name lines, drawing
// boxes, letter boxes, tables and cards. The checks compare the printed and editable documents
// with this.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const docsFolder = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs');

const count = (text, pattern) => [...text.matchAll(pattern)].length;
const answerLines = (text) => [...text.matchAll(/^\s*::: \{\.answer \.rows-(\d+)\}\s*$/gm)].reduce((sum, [, rows]) => sum + Number(rows), 0);

export function worksheetMarkup(file = join(docsFolder, 'worksheet.md')) {
    const markdown = readFileSync(file, 'utf8');
    // A part runs from its "::: part" to the next one (or the end); its heading is its first.
    const starts = [...markdown.matchAll(/^::: part\s*$/gm)].map((found) => found.index);
    const parts = starts.map((start, index) => {
        const text = markdown.slice(start, starts[index + 1] ?? markdown.length);
        return {
            heading: /^# (.+)$/m.exec(text)[1],
            answerLines: answerLines(text),
            nameLines: count(text, /^\s*::: name-line\s*$/gm),
        };
    });
    return {
        markdown,
        parts,
        answerLines: answerLines(markdown),
        answers: count(markdown, /^\s*::: \{\.answer \.rows-\d+\}\s*$/gm),
        nameLines: count(markdown, /^\s*::: name-line\s*$/gm),
        drawings: count(markdown, /^\s*::: drawing\s*$/gm),
        letterBoxes: [...markdown.matchAll(/\[\]\{\.letters count=(\d+)\}/g)].reduce((sum, [, boxes]) => sum + Number(boxes), 0),
        // A pipe table's line under its header: | --- | :-: |
        tables: count(markdown, /^\s*\|(\s*:?-+:?\s*\|)+\s*$/gm),
        cards: [...markdown.matchAll(/^::: card\s*$[\s\S]*?`(CS[^`]+)`/gm)].map(([, code]) => code),
        // The lines of the cell printed in part 1, as written.
        cellLines: /<!-- list cell 1 -->\s*```\n([\s\S]*?)```/.exec(markdown)[1].split('\n').filter((line) => line.trim() !== ''),
    };
}
