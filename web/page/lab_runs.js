// The lab's runs of cellsim_lab and cellsim_pictures: each to its end in a worker of its own,
// with all it wrote collected, and a run's cells taken apart.
import { couldNotRun, programWorker } from './program_worker.js';
import { status } from './program_facts.js';
import { t } from './words.js';

// Runs `name` (cellsim_lab or cellsim_pictures) with `args` in a worker of its own and collects
// all it writes, as text and as the bytes themselves.
export function runToEnd(programs, name, args) {
    return new Promise((resolve) => {
        const pieces = [];
        let errors = '';
        let worker = null;
        const end = (result) => {
            worker?.terminate();
            resolve(result);
        };
        try {
            worker = new programWorker(programs, name, args, {
                output(bytes) {
                    pieces.push(bytes);
                    worker.shown(bytes.length);
                },
                error(text) {
                    errors += text;
                },
                exit(status) {
                    const text = pieces.map((bytes) => new TextDecoder('latin1').decode(bytes)).join('');
                    end({ status, text, errors, bytes: pieces });
                },
                failed(what) {
                    end({ failed: what });
                },
            });
        } catch (error) {
            // TRANSLATORS: stands in "{program} could not run: {problem}. ..."; here {problem} is the browser's own words.
            end({ failed: t('the browser refused its worker ({problem})', { problem: error.message }) });
        }
    });
}

// What a run of `name` that did not end as it should says of itself: its sentence without the
// program's name, or else its status.
export const whatTheRunSaid = (name, result) => result.errors.trim().replace(new RegExp(`^${name}: `), '')
    // TRANSLATORS: how a program ended, where it said nothing: {status} is its exit status, a number.
    || t('status {status}', { status: result.status });

// The exact text of each cell: a list cell's begins with the line end before "Cell", a tree
// cell's with "Cell".
function splitCells(text, startsAtLineEnd) {
    const starts = [...text.matchAll(startsAtLineEnd ? /\nCell \d+\n/g : /^Cell \d+$/gm)].map((found) => found.index);
    return starts.map((start, i) => text.slice(start, starts[i + 1] ?? text.length));
}

// The cells of the readable form as JSON: one object a line, so that the whole cells of a run
// that memory cut short are read too.
function readableCells(json) {
    const cells = [];
    for (const line of json.split('\n')) {
        if (line.startsWith('{')) {
            try {
                cells.push(JSON.parse(line.replace(/,$/, '')));
            } catch {
                break;
            }
        }
    }
    return cells;
}

// Both forms of one run of the lab, cell by cell, or why there are none.
export async function growCells(programs, strand, generation, cells) {
    const args = ['--generation', generation, '--strand', strand, '--cells', String(cells)];
    const [exact, readable] = await Promise.all([
        runToEnd(programs, 'cellsim_lab', args),
        runToEnd(programs, 'cellsim_lab', [...args, '--labels', '--format', 'json']),
    ]);
    // Where memory ran out, each run names the last cell it printed whole: those are shown.
    let wholeCells = Infinity;
    for (const result of [exact, readable]) {
        if (result.failed) {
            return { problem: couldNotRun('cellsim_lab', result.failed) };
        }
        const ranOut = result.status === status.memoryRanOut ? /memory ran out after cell (\d+);/.exec(result.errors) : null;
        if (ranOut && Number(ranOut[1]) > 0) {
            wholeCells = Math.min(wholeCells, Number(ranOut[1]));
        } else if (result.status !== status.ended) {
            // The program's own sentence, without its name.
            return { refused: result.errors.trim().replace(/^cellsim_lab: /, ''), status: result.status };
        }
    }
    const exactCells = splitCells(exact.text, generation === 'list');
    const readableForms = readableCells(readable.text);
    const shown = Math.min(wholeCells, exactCells.length, readableForms.length);
    return {
        exact: exactCells.slice(0, shown),
        readable: readableForms.slice(0, shown),
        ranOutAfter: Number.isFinite(wholeCells) ? wholeCells : null,
    };
}
