// Every word the page shows, in the learner's language. The page is written in English; each
// other language is a gettext catalogue (po/page/LANGUAGE.po), which the build turns into
// catalogues.js. A message is looked up by its English text, so a message a catalogue lacks
// is shown in English rather than not at all.
//
//   t('Cell {cell} of {cells}.', { cell: 3, cells: 7 })
//   tn('The one cell is shown.', 'All {count} cells are shown.', cells)
//
// The English text is a plain string literal, never built, so that xgettext finds it. Its
// {name}s are filled in after the lookup, so a translation may put them in any order. What the
// programs print, and the strands, codons and codes, are never messages: they stay as they are.
import Jed from 'jed';
import { catalogues } from './catalogues.js';

export const sourceLanguage = 'en';
// The pseudo-language en-XA marks every word that comes from a catalogue (web/catalogues.mjs):
// a translator's and a test's check that nothing is left out. It is had by ?lang=en-XA alone.
export const pseudoLanguage = 'en-XA';
// The languages the page can show, English first.
export const pageLanguages = [sourceLanguage, ...Object.keys(catalogues).sort()];
// Those a learner chooses from.
export const offeredLanguages = pageLanguages.filter((code) => code !== pseudoLanguage);

// Jed looks the messages up and chooses plural forms by each catalogue's own rule, which it
// reads with a parser of its own (never eval, which a school's page may forbid).
const translatorFor = (catalogue) => new Jed({ domain: 'page', locale_data: { page: catalogue } });
const translators = new Map(Object.entries(catalogues).map(([code, catalogue]) => [code, translatorFor(catalogue)]));
translators.set(sourceLanguage, translatorFor({ '': { domain: 'page', lang: sourceLanguage, plural_forms: 'nplurals=2; plural=(n != 1);' } }));
let translator = translators.get(sourceLanguage);

let current = sourceLanguage;

const fill = (text, values) => text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));

export function t(message, values = {}) {
    return fill(translator.gettext(message), values);
}

// `count` chooses the plural form by the language's own rule, and fills {count}.
export function tn(singular, plural, count, values = {}) {
    return fill(translator.ngettext(singular, plural, count), { count, ...values });
}

// A message whose English text means more than one thing, told apart by `context`.
export function tc(context, message, values = {}) {
    return fill(translator.pgettext(context, message), values);
}

export const language = () => current;

// A count as the language writes it (digits, groups of thousands).
export const number = (value) => value.toLocaleString(current);

// A language's name in that language, for the page's choice of language.
export function languageName(code) {
    try {
        const name = new Intl.DisplayNames([code], { type: 'language' }).of(code);
        return name ? `${name[0].toLocaleUpperCase(code)}${name.slice(1)}` : code;
    } catch {
        return code;
    }
}

// The page's language among those it has for `wanted` (a tag such as "es-MX" or "fr"), or null.
export function pageLanguageFor(wanted) {
    if (typeof wanted !== 'string') {
        return null;
    }
    const tag = wanted.trim().toLowerCase().replace('_', '-');
    return pageLanguages.find((code) => tag === code.toLowerCase())
        ?? offeredLanguages.find((code) => tag.startsWith(`${code}-`)) ?? null;
}

// Shows the page in `code`, one of pageLanguages: its words, and its direction (a catalogue
// says "rtl" for the message "ltr" where its language is written right to left).
export function useLanguage(code) {
    current = code;
    translator = translators.get(code);
    document.documentElement.lang = code;
    // TRANSLATORS: "ltr" where the language is written left to right, "rtl" where right to left.
    document.documentElement.dir = tc('text direction', 'ltr') === 'rtl' ? 'rtl' : 'ltr';
    translateElements(document);
    // Said in every language but the page's own.
    document.getElementById('translation-note').hidden = code === sourceLanguage;
}

// The words of index.html, marked there with data-t: "text" for what an element holds (its
// text, with any <code>, <a>, <em> or <strong> in it), or the names of its attributes to
// translate ("aria-label", "title", "placeholder"). Each is looked up by its English, which
// the element keeps in data-t-source so that the page can change language again.
const collapse = (text) => text.replace(/\s+/g, ' ').trim();
function translateElements(root) {
    for (const element of root.querySelectorAll('[data-t]')) {
        for (const part of element.dataset.t.split(' ')) {
            if (part === 'text') {
                element.dataset.tSource ??= collapse(element.innerHTML);
                element.innerHTML = t(element.dataset.tSource);
            } else {
                const kept = `tSource${part.replace(/(^|-)(\w)/g, (whole, dash, letter) => letter.toUpperCase())}`;
                element.dataset[kept] ??= element.getAttribute(part);
                element.setAttribute(part, t(element.dataset[kept]));
            }
        }
    }
}
