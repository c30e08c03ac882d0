// Writes, as a gettext template (POT) on standard output, the messages of index.html: what each
// element marked data-t holds ("text": its HTML, blanks collapsed, as the page reads it with
// innerHTML) or the attributes it names. words.js looks each up by the same English at run time.
// Usage: node html_messages.mjs <index.html>
import { readFileSync } from 'node:fs';
import process from 'node:process';
import { parse, serialize } from 'parse5';
import { po } from 'gettext-parser';

const [file] = process.argv.slice(2);
const source = readFileSync(file, 'utf8');
const messages = new Map();
const collapse = (text) => text.replace(/\s+/g, ' ').trim();

// The line of the source where an element starts, for the translator's reference.
const lineOf = (node) => node.sourceCodeLocation?.startLine ?? 0;

function visit(node) {
    const marked = node.attrs?.find((attribute) => attribute.name === 'data-t');
    if (marked) {
        for (const part of marked.value.split(' ')) {
            const text = part === 'text'
                ? collapse(serialize(node))
                : node.attrs.find((attribute) => attribute.name === part)?.value;
            if (!text) {
                console.error(`html_messages.mjs: ${file}:${lineOf(node)}: <${node.nodeName}> marks "${part}" for translation but has none`);
                process.exit(1);
            }
            const found = messages.get(text) ?? { msgid: text, msgstr: [''], comments: { reference: [] } };
            found.comments.reference.push(`${file.replace(/^.*?web\//, 'web/')}:${lineOf(node)}`);
            messages.set(text, found);
        }
    }
    // (a template's elements are in its content)
    for (const child of [...(node.childNodes ?? []), ...(node.content?.childNodes ?? [])]) {
        visit(child);
    }
}
// As a browser reads it with scripts on, which the page's words need: what <noscript> holds is
// then text, never translated.
visit(parse(source, { sourceCodeLocationInfo: true }));

const translations = { '': {} };
for (const message of messages.values()) {
    message.comments.reference = message.comments.reference.join(' ');
    translations[''][message.msgid] = message;
}
process.stdout.write(po.compile({ charset: 'utf-8', headers: { 'Content-Type': 'text/plain; charset=UTF-8' }, translations }, { foldLength: 0 }));
