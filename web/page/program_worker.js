// One program running in a worker of its own (worker.js), from what the build wrote into the
// page (page_assets.js). The worker's messages (worker_messages.js) reach the listener's
// methods of the same names, those it has: ready(), output(bytes), waitingForKey(),
// error(text), exit(status); and failed(what), which every listener has, also where the worker
// itself failed. `what` is in the page's language, but for what the program or the browser
// threw, passed on as it came.
import { kind, startMessage } from './worker_messages.js';
import { t } from './words.js';

// Why `program` could not run, in one sentence that says what to do.
export function couldNotRun(program, what) {
    // TRANSLATORS: {program} is a program's name; {problem} says what went wrong, as "worker.js
    // did not load", or is the browser's own words. The web ZIP and cellsim.html are files.
    return t('{program} could not run: {problem}. Unpack the whole web ZIP again, or open cellsim.html.', { program, problem: what });
}

// `script` did not load, as the worker says it (the worker words nothing: the page's language
// is not set there).
// TRANSLATORS: {script} is a script's file name, as worker.js.
const notLoaded = (script) => t('{script} did not load', { script });

// The worker for `program`, started. Throws where the browser refuses a worker.
function startWorker(assets, program, programArguments, memoryLimit) {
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

export class programWorker {
    // `programs`: where the programs are and how much memory each may take (see main.js).
    constructor(programs, program, programArguments, listener) {
        this.worker = startWorker(programs.assets, program, programArguments, programs.memory.mib * 1024 * 1024);
        let ready = false;
        // Each message goes to the listener's method of the same name, with what it carries.
        const carried = { [kind.output]: 'bytes', [kind.error]: 'text', [kind.exit]: 'status', [kind.failed]: 'text' };
        this.worker.onmessage = ({ data }) => {
            if (data.kind === kind.ready) {
                ready = true;
            }
            if (data.kind === kind.failed && data.notLoaded !== undefined) {
                listener.failed(notLoaded(data.notLoaded));
            } else if (Object.hasOwn(listener, data.kind)) {
                listener[data.kind](data[carried[data.kind]]);
            }
        };
        this.worker.onerror = (event) => {
            event.preventDefault();
            listener.failed(ready ? event.message || t('its worker failed') : notLoaded('worker.js'));
        };
    }

    // The view has shown `bytes` more of the output: the program may write on.
    shown(bytes) {
        this.worker.postMessage({ kind: kind.shown, bytes });
    }

    key() {
        this.worker.postMessage({ kind: kind.key });
    }

    stop() {
        this.worker.postMessage({ kind: kind.stop });
    }

    terminate() {
        this.worker.terminate();
    }
}
