// How a learner's strand differs from the built-in one, in a sentence shown beside Run and
// Compare, so that a change left over from an earlier part of the lesson is plain to see.
import { builtInStrand } from './program_facts.js';
import { t, tn } from './words.js';

const builtInBases = builtInStrand.replace(/\s+/g, '');

// At most this many differences are named (the messages of listed() name three); the rest are counted.
const mostNamed = 3;

// An edit as a card's code writes it (S19A, I20A, D20), in words.
function editInWords(edit) {
    const [, what, base, letter] = /^([SID])(\d+)([ACGT]?)$/.exec(edit);
    if (what === 'S') {
        // TRANSLATORS: one of the ways a strand differs, listed in a sentence; {letter} is the base's letter (A, C, G or T, or what was typed).
        return t('base {base} is {letter}', { base, letter });
    }
    if (what === 'D') {
        // TRANSLATORS: one of the ways a strand differs, listed in a sentence.
        return t('base {base} is left out', { base });
    }
    // (English writes "an A" but "a C")
    if (letter === 'A') {
        // TRANSLATORS: one of the ways a strand differs, listed in a sentence.
        return t('an A is put in before base {base}', { base });
    }
    // TRANSLATORS: one of the ways a strand differs, listed in a sentence; {letter} is C, G or T.
    return t('a {letter} is put in before base {base}', { base, letter });
}

// "a", "a and b", "a, b and c"; "a, b, c and 2 more" where there are more than mostNamed.
function listed(parts) {
    const [a, b, c] = parts;
    if (parts.length > mostNamed) {
        // TRANSLATORS: {a}, {b} and {c} are ways a strand differs ("base 19 is A"); {count} more are not named.
        return tn('{a}, {b}, {c} and {count} more', '{a}, {b}, {c} and {count} more', parts.length - mostNamed, { a, b, c });
    }
    if (parts.length === 3) {
        // TRANSLATORS: three ways a strand differs ("base 19 is A"), listed.
        return t('{a}, {b} and {c}', { a, b, c });
    }
    // TRANSLATORS: two ways a strand differs ("base 19 is A"), listed.
    return parts.length === 2 ? t('{a} and {b}', { a, b }) : a;
}

// The sentence for `strand` (as typed), made from the built-in strand by `edits` where they
// are known (null once the strand was typed by hand).
export function strandDifferences(strand, edits) {
    const bases = strand.replace(/\s+/g, '').toUpperCase();
    if (bases === builtInBases) {
        return t('Your strand is the built-in one.');
    }
    if (bases === '') {
        return t('Your strand is empty.');
    }
    // TRANSLATORS: {differences} lists how the strand differs: "base 19 is A, base 20 is left out and 2 more".
    const differs = (differences) => t('Your strand differs from the built-in one: {differences}.', { differences });
    if (edits !== null && edits.length > 0) {
        return differs(listed(edits.map(editInWords)));
    }
    if (bases.length !== builtInBases.length) {
        // TRANSLATORS: {count} is how many bases the learner's strand has, {builtIn} how many the built-in one has.
        return tn('Your strand differs from the built-in one: it has {count} base, not {builtIn}.',
            'Your strand differs from the built-in one: it has {count} bases, not {builtIn}.', bases.length, { builtIn: builtInBases.length });
    }
    const changed = [...bases].flatMap((base, at) => (base === builtInBases[at] ? [] : [t('base {base} is {letter}', { base: at + 1, letter: base })]));
    return differs(listed(changed));
}
