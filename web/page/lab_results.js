// Save results: the cells of the lab's run as cellsim_lab writes them for a spreadsheet
// (--format csv), byte for byte as on a console: a header row, then one row a cell with its
// number, its kind, its lists, and whether (and where) it differs from the built-in strand's
// cell of the same number.
import { offerDownload } from './download.js';
import { runToEnd, whatTheRunSaid } from './lab_runs.js';
import { status } from './program_facts.js';
import { couldNotRun } from './program_worker.js';
import { t } from './words.js';

// A code longer than this names no file: most disks take names of at most 255 characters.
const longestNamingCode = 200;

// The file a run's results are saved as: cellsim-results-<card code>.csv for a card's run,
// else cellsim-results-<kind>-<cells>-cells.csv.
export const resultsFileName = ({ generation, cells, cardCode }) => (cardCode && cardCode.length <= longestNamingCode
    ? `cellsim-results-${cardCode}.csv` : `cellsim-results-${generation}-${cells}-cells.csv`);

// Offers the run's results as a file; returns why they cannot be saved, or null once offered.
// A run that did not end as it should (memory ran out) is not saved half-written.
export async function saveResults(programs, run) {
    // A card's run is asked for by its code, which cellsim_lab then writes into the file.
    const setup = run.cardCode ? ['--card', run.cardCode] : ['--generation', run.generation, '--strand', run.strand, '--cells', String(run.cells)];
    const args = [...setup, '--format', 'csv'];
    const result = await runToEnd(programs, 'cellsim_lab', args);
    if (result.failed) {
        return couldNotRun('cellsim_lab', result.failed);
    }
    if (result.status !== status.ended) {
        const why = whatTheRunSaid('cellsim_lab', result);
        // TRANSLATORS: {why} is what cellsim_lab said, in English, or "status" and its number.
        return t('The results could not be made: {why}. Try fewer cells.', { why });
    }
    offerDownload(new Blob(result.bytes, { type: 'text/csv;charset=utf-8' }), resultsFileName(run));
    return null;
}
