// What the build writes into the page: where the worker and the programs are, as addresses with
// a version (the site), or as their text (cellsim.html, one file), and in the one file the
// lesson's documents. And how a program is started from them.
import { startMessage } from './worker_messages.js';

export function readAssets() {
    try {
        return JSON.parse(document.getElementById('cellsim-assets').textContent);
    } catch {
        return {};
    }
}

// The one file holds the lesson's documents: its links to them open those copies, each a page
// of its own to read or print.
export function openLessonsFrom(assets) {
    for (const link of document.querySelectorAll('a[data-lesson]')) {
        const html = assets.lessons?.[link.dataset.lesson];
        if (html) {
            link.href = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
            link.target = '_blank';
        }
    }
}

// Starts `program` with `programArguments` in a worker of its own and returns the worker, whose
// messages are those of worker_messages.js. Throws where the browser refuses a worker.
export function startProgram(assets, program, programArguments, memoryLimit) {
    const asset = assets.programs[program] ?? {};
    if (assets.worker.url) {
        const worker = new Worker(assets.worker.url);
        worker.postMessage(startMessage(program, programArguments, memoryLimit, asset.url));
        return worker;
    }
    // One script: what to start (JSON is a JavaScript expression), the worker, the program.
    const start = startMessage(program, programArguments, memoryLimit, undefined);
    const script = new Blob([`self.cellsimStart = ${JSON.stringify(start)};\n`, assets.worker.source, '\n', asset.source ?? ''],
        { type: 'text/javascript' });
    const url = URL.createObjectURL(script);
    try {
        return new Worker(url);
    } finally {
        URL.revokeObjectURL(url);
    }
}
