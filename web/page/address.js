// What the page's address asks for, and how typed text is shown back in a sentence.
import { t } from './words.js';

// Text from the address as a sentence shows it: controls, and the marks that turn the direction
// of the text after them (U+202E), each as '?', so that the sentence reads as it is.
export function shownSafely(text) {
    return text.replace(/[\p{Cc}\p{Cf}]/gu, '?');
}

// Text that may run over lines, as a card's instruction, shown safely line by line.
export const linesShownSafely = (text) => text.split(/\r\n|\r|\n/).map(shownSafely).join('\n');

// At most this many characters of typed text are quoted back: a paste of megabytes would
// bury the sentence (cellsim_lab quotes as many).
const mostQuoted = 40;

// Typed text as a sentence quotes it: shown safely, its first characters only, and "..."
// where more followed.
export function quotedBriefly(text) {
    const characters = [...text];
    const shown = shownSafely(characters.slice(0, mostQuoted).join(''));
    return characters.length > mostQuoted ? `${shown}...` : shown;
}

// The memory a program may use, in MiB, unless the address asks for other.
export const defaultMemoryMiB = 1024;

// The memory a program may use, in MiB: ?memory=MiB in the address, else defaultMemoryMiB;
// with a sentence saying what is wrong where the address asks for what cannot be.
export function memoryFromAddress(search) {
    const asked = new URLSearchParams(search).get('memory');
    if (asked === null) {
        return { mib: defaultMemoryMiB, problem: null };
    }
    const mib = /^[0-9]{1,4}$/.test(asked) ? Number(asked) : NaN;
    if (mib >= 16 && mib <= 4095) {
        return { mib, problem: null };
    }
    return {
        mib: defaultMemoryMiB,
        // TRANSLATORS: {asked} is what the address gives after "memory=", as typed; {mib} is the
        // memory a program has without it, in MiB. "memory=" stays as it is.
        problem: t('The address asks for memory={asked}, but a program\'s memory is a whole number of MiB from 16 to 4095: change it in the address, or leave it out for {mib}.',
            { asked: quotedBriefly(asked), mib: defaultMemoryMiB }),
    };
}
