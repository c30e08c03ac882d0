// What a program wrote, kept for Save: its bytes, and where each of its cells begins.
import { status } from './program_facts.js';

// Save holds at most this much of an endless program's output, cut after its last whole cell.
export const savedBytesBound = 64 << 20;

export const isEndless = (program) => program.endsWith('_endless');

// The bytes a program wrote to its standard output, as it wrote them, up to savedBytesBound,
// and where each cell's text begins. A list cell's text begins with the line end before
// "Cell"; a tree cell's with "Cell" (the line end before it closes the cell before).
export class outputRecord {
    constructor(program) {
        this.blockStartsAtLineEnd = program.startsWith('listcell');
        this.pieces = [];
        this.length = 0;
        this.total = 0;
        this.blocks = [];
        this.lastCell = 0;
        this.carry = '';
        this.decoder = new TextDecoder('latin1');
    }

    add(bytes) {
        const start = this.total;
        this.total += bytes.length;
        const room = savedBytesBound - this.length;
        if (room > 0) {
            const kept = bytes.length <= room ? bytes : bytes.subarray(0, room);
            this.pieces.push(kept);
            this.length += kept.length;
        }
        // The last few characters before this piece join it, so that a heading cut in two is found.
        const text = this.carry + this.decoder.decode(bytes);
        const textStart = start - this.carry.length;
        for (const found of text.matchAll(/(?:^|\n)Cell (\d+)\n/g)) {
            const at = textStart + found.index;
            const atLineEnd = found[0].startsWith('\n');
            if ((!atLineEnd && at !== 0) || (atLineEnd && found.index + found[0].length <= this.carry.length)) {
                continue;
            }
            const cell = Number(found[1]);
            this.lastCell = cell;
            const blockStart = atLineEnd && !this.blockStartsAtLineEnd ? at + 1 : at;
            if (blockStart <= this.length) {
                this.blocks.push({ cell, start: blockStart });
            }
        }
        this.carry = text.slice(-24);
    }

    // The first `end` bytes.
    bytes(end) {
        const all = new Uint8Array(end);
        let at = 0;
        for (const piece of this.pieces) {
            if (at >= end) {
                break;
            }
            const part = piece.subarray(0, Math.min(piece.length, end - at));
            all.set(part, at);
            at += part.length;
        }
        return all;
    }

    // Where the text of `cell` begins, if it is kept.
    startOf(cell) {
        const block = this.blocks.find((candidate) => candidate.cell === cell);
        return block ? block.start : undefined;
    }

    // The last cell whose whole text ends at `end`.
    lastCellBefore(end) {
        const next = this.blocks.find((block) => block.start === end);
        return next ? next.cell - 1 : this.lastCell;
    }
}

// What Save writes: a capped program's output whole; an endless program's from its first byte
// to the end of its last whole cell within the bound.
export function savedPart(run) {
    const record = run.output;
    if (!isEndless(run.program)) {
        return { end: record.length, cells: null };
    }
    const everything = record.total === record.length;
    let end;
    if (everything && run.exitStatus === status.stopped) {
        // Stopped in order: the program finished the cell under way.
        end = record.length;
    } else if (run.exitStatus === status.memoryRanOut && run.lastWholeCell !== null) {
        // The program names the last cell it printed whole; the next one may have begun.
        end = record.startOf(run.lastWholeCell + 1) ?? (everything ? record.length : undefined);
    }
    if (end === undefined) {
        // Still running, ended at once, or past the bound: up to the last cell begun.
        const last = record.blocks[record.blocks.length - 1];
        end = last ? last.start : 0;
    }
    const cells = end === record.length && everything ? record.lastCell : record.lastCellBefore(end);
    return { end, cells };
}
