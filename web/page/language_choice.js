// Which language the page speaks: the one the address asks for (?lang=es), else that of the
// card a card page holds, else the one the learner chose before (kept in the browser), else the first of the browser's languages the
// page has, else English. The choice in the header shows them all, each named in its own
// language; choosing one opens the page again in it, with the address saying so.
import { shownSafely } from './address.js';
import { language, languageName, offeredLanguages, pageLanguageFor, sourceLanguage, t, useLanguage } from './words.js';

const remembered = 'cellsim-language';

// The browser may refuse to keep anything (a page opened from the disk, a private window).
function rememberedLanguage() {
    try {
        return localStorage.getItem(remembered);
    } catch {
        return null;
    }
}
function remember(code) {
    try {
        localStorage.setItem(remembered, code);
    } catch {
        // The address keeps it for this visit.
    }
}

// Chooses the page's language and shows the choice; returns a sentence saying what was wrong
// with the address's ?lang=, or null. `cardLanguage`: that of the card the page holds, or null.
export function chooseLanguage(search, cardLanguage) {
    const asked = new URLSearchParams(search).get('lang');
    const fromAddress = asked === null ? null : pageLanguageFor(asked);
    const code = fromAddress ?? pageLanguageFor(cardLanguage) ?? pageLanguageFor(rememberedLanguage())
        ?? [...(navigator.languages ?? [navigator.language])].map(pageLanguageFor).find(Boolean) ?? sourceLanguage;
    useLanguage(code);
    offerLanguages();
    if (asked !== null && fromAddress === null) {
        return t('The address asks for the language "{asked}", which this page does not have: it speaks {language}. Choose another under Language.',
            { asked: shownSafely(asked).slice(0, 40), language: languageName(code) });
    }
    return null;
}

function offerLanguages() {
    const choice = document.getElementById('language');
    choice.replaceChildren(...offeredLanguages.map((code) => {
        const option = new Option(languageName(code), code, false, code === language());
        option.lang = code;
        return option;
    }));
    // The pseudo-language, had from the address alone, is not among those offered.
    if (!offeredLanguages.includes(language())) {
        choice.append(new Option(language(), language(), false, true));
    }
    choice.addEventListener('change', () => {
        remember(choice.value);
        const address = new URL(location.href);
        address.searchParams.set('lang', choice.value);
        location.assign(address.href);
    });
}
