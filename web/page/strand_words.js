// How a learner's strand differs from the built-in one, in a sentence shown beside Run and
// Compare, so that a change left over from an earlier part of the lesson is plain to see.
import { listedInWords } from './in_words.js';
import { builtInStrand } from './program_facts.js';

const builtInBases = builtInStrand.replace(/\s+/g, '');

// At most this many differences are named; the rest are counted.
const mostNamed = 3;

// An edit as a card's code writes it (S19A, I20A, D20), in words.
function editInWords(edit) {
    const [, what, base, letter] = /^([SID])(\d+)([ACGT]?)$/.exec(edit);
    if (what === 'S') {
        return `base ${base} is ${letter}`;
    }
    return what === 'I' ? `${letter === 'A' ? 'an' : 'a'} ${letter} is put in before base ${base}` : `base ${base} is left out`;
}

// "a, b and c"; "a, b, c and 2 more" where there are more than mostNamed.
function listed(parts) {
    if (parts.length > mostNamed) {
        return `${parts.slice(0, mostNamed).join(', ')} and ${parts.length - mostNamed} more`;
    }
    return listedInWords(parts);
}

// The sentence for `strand` (as typed), made from the built-in strand by `edits` where they
// are known (null once the strand was typed by hand).
export function strandDifferences(strand, edits) {
    const bases = strand.replace(/\s+/g, '').toUpperCase();
    if (bases === builtInBases) {
        return 'Your strand is the built-in one.';
    }
    if (bases === '') {
        return 'Your strand is empty.';
    }
    const differs = 'Your strand differs from the built-in one:';
    if (edits !== null && edits.length > 0) {
        return `${differs} ${listed(edits.map(editInWords))}.`;
    }
    if (bases.length !== builtInBases.length) {
        return `${differs} it has ${bases.length} bases, not ${builtInBases.length}.`;
    }
    const changed = [...bases].flatMap((base, at) => (base === builtInBases[at] ? [] : [`base ${at + 1} is ${base}`]));
    return `${differs} ${listed(changed)}.`;
}
