// The edits a teacher makes to the built-in strand with the lab's buttons, as a card's code
// writes them (S19A changes base 19 to A, I19A inserts an A before it, D19 deletes it; each
// counted on the strand as the edits before it left it), kept as short as the strand allows:
// a base changed again replaces its earlier change, and a base inserted then deleted leaves
// no edit, so that pressing the buttons over and over does not lengthen the code.
import { builtInStrand } from './program_facts.js';

const builtInBases = builtInStrand.replace(/\s+/g, '');

// Where edit `text` stands: its kind (S, I or D), its base and its letter.
function partsOf(text) {
    const [, what, base, letter] = /^([SID])(\d+)([ACGT]?)$/.exec(text);
    return { what, base: Number(base), letter };
}

// `edits` followed by `edit` ({ what: 'S', 'I' or 'D', base, letter }), as few as make the same strand.
export function withEdit(edits, { what, base, letter }) {
    const kept = [...edits];
    const last = kept.length > 0 ? partsOf(kept.at(-1)) : null;
    if (what === 'D' && last?.what === 'I' && last.base === base) {
        // The base just inserted, deleted again.
        kept.pop();
        return kept;
    }
    if (what !== 'S') {
        kept.push(what === 'D' ? `D${base}` : `I${base}${letter}`);
        return kept;
    }
    // Back from the last edit, while base `base` is the same base: an insertion or deletion at
    // or before it made it another.
    let builtInBase = true;
    for (let at = kept.length - 1; at >= 0; at -= 1) {
        const earlier = partsOf(kept[at]);
        if (earlier.what !== 'S' && earlier.base <= base) {
            builtInBase = false;
            break;
        }
        if (earlier.what === 'S' && earlier.base === base) {
            kept.splice(at, 1);
        }
    }
    // A base of the built-in strand changed back to its own letter needs no edit.
    if (!builtInBase || builtInBases[base - 1] !== letter) {
        kept.push(`S${base}${letter}`);
    }
    return kept;
}
