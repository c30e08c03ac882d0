// The page's words as its catalogues (po/page/LANGUAGE.po) give them, read here with
// gettext-parser rather than through the page, so that a test knows what each language
// should show.
import { readFileSync, readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { po } from 'gettext-parser';

const folder = fileURLToPath(new URL('../../po/page/', import.meta.url));

// The languages the catalogues translate the page into.
export const translatedLanguages = readdirSync(folder).filter((name) => name.endsWith('.po')).map((name) => name.slice(0, -3)).sort();

const parsed = new Map();
// The translation of a message of the page into `language`, by its English.
export function translationOf(language, english) {
    if (!parsed.has(language)) {
        parsed.set(language, po.parse(readFileSync(`${folder}${language}.po`)).translations['']);
    }
    const message = parsed.get(language)[english];
    if (!message) {
        throw new Error(`po/page/${language}.po has no message "${english}"`);
    }
    return message.msgstr[0];
}
