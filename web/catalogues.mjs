// Writes catalogues.js, the page's translations, from the gettext catalogues po/page/*.po (one
// per language, named by its code: es.po) and their template page.pot. What a catalogue marks
// fuzzy or leaves empty is left out, so that the page shows it in English rather than a guess.
// From the template it makes one language more, the pseudo-language en-XA, which no one
// reads but which shows where a word of the page comes from no catalogue: every message in it
// is marked with brackets, its letters accented, and lengthened by a third, as translations often are.
// Usage: node catalogues.mjs <out.js> <page.pot> <LANGUAGE.po>...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import process from 'node:process';
import { po } from 'gettext-parser';

const [out, template, ...files] = process.argv.slice(2);

// One catalogue as Jed takes it: its header, then each message's translations (one, or one
// for each plural form) by its English ("context\u0004English" where it has a context).
function catalogueFrom(parsed, language, translate, pluralForms = parsed.headers['Plural-Forms']) {
    const catalogue = { '': { domain: 'page', lang: language, plural_forms: pluralForms } };
    for (const [context, messages] of Object.entries(parsed.translations)) {
        for (const message of Object.values(messages)) {
            if (message.msgid === '' || /\bfuzzy\b/.test(message.comments?.flag ?? '')) {
                continue;
            }
            const forms = translate(message);
            if (forms.some((form) => form === '')) {
                continue;
            }
            const key = context ? `${context}\u0004${message.msgid}` : message.msgid;
            catalogue[key] = message.msgid_plural ? forms : [forms[0]];
        }
    }
    return catalogue;
}

// The pseudo-language's form of an English message: letters outside {placeholders}, tags and
// <code> accented, the whole in brackets and a third longer.
const accented = { a: 'á', c: 'ç', e: 'é', i: 'í', n: 'ñ', o: 'ö', u: 'ü', y: 'ý', A: 'Å', E: 'É', I: 'Î', O: 'Ø', U: 'Û' };
function pseudo(english) {
    let inCode = false;
    const parts = english.split(/(<[^>]*>|\{\w+\})/);
    const changed = parts.map((part) => {
        if (part.startsWith('<')) {
            inCode = /^<code\b/.test(part) ? true : /^<\/code>/.test(part) ? false : inCode;
            return part;
        }
        if (part.startsWith('{') || inCode) {
            return part;
        }
        return part.replace(/[a-zA-Z]/g, (letter) => accented[letter] ?? letter);
    }).join('');
    // (in words of five, so that the longer text breaks over lines as a translation's would)
    const padding = '~'.repeat(Math.ceil(english.replace(/<[^>]*>|\{\w+\}/g, '').length / 3)).replace(/(~{5})(?=~)/g, '$1 ');
    return `⟦${changed} ${padding}⟧`;
}

const catalogues = {};
for (const file of files) {
    const language = basename(file, '.po');
    catalogues[language] = catalogueFrom(po.parse(readFileSync(file)), language, (message) => message.msgstr);
}
// "ltr" is how the page learns a language's direction: the pseudo-language keeps it as it is.
// (the template's header leaves the plural forms to each language: the pseudo-language's are English's)
catalogues['en-XA'] = catalogueFrom(po.parse(readFileSync(template)), 'en-XA', (message) =>
    (message.msgctxt === 'text direction' ? [message.msgid] : message.msgid_plural ? [pseudo(message.msgid), pseudo(message.msgid_plural)] : [pseudo(message.msgid)]),
'nplurals=2; plural=(n != 1);');

writeFileSync(out, `// Made by web/catalogues.mjs from po/page/: the page's translations.\nexport const catalogues = ${JSON.stringify(catalogues, null, 1)};\n`);
