// Items named in a sentence as the page's language lists them: in English "a", "a and b",
// "a, b and c". The joining words are messages, so a language joins them its own way.
import { t } from './words.js';

export function listedInWords(items) {
    if (items.length <= 2) {
        // TRANSLATORS: two things named in a sentence, such as the numbers in "genes 1 and 2".
        return items.length === 1 ? items[0] : t('{first} and {second}', { first: items[0], second: items[1] });
    }
    let list = items[0];
    for (const next of items.slice(1, -1)) {
        // TRANSLATORS: the list so far, and one more thing named after it, not the last.
        list = t('{list}, {next}', { list, next });
    }
    // TRANSLATORS: the list so far (two things or more), and the last thing named in it.
    return t('{list} and {last}', { list, last: items.at(-1) });
}
