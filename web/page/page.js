// The page: runs one of the four programs at a time in a worker (worker.js) and shows what it
// writes in a terminal view. Output comes through a ring in shared memory that the page empties
// only as fast as the view shows it, so a program that writes without end waits for the view,
// as it waits for a terminal.
'use strict';

const { written, taken, keyState, stopRequests, waitingForKey, keyGiven, ringStart } = sharedLayout;
const ringBytes = 1 << 20;

// At most this much of a run's output is kept for tests, which read it as window.cellsimPage.
const keptBytes = 4 << 20;

const statusLine = document.getElementById('status');
const runButton = document.getElementById('run');
const stopButton = document.getElementById('stop');
const keyButton = document.getElementById('key');
const saveButton = document.getElementById('save');
const controls = document.getElementById('controls');

function say(text, problem = false) {
    statusLine.textContent = text;
    statusLine.classList.toggle('problem', problem);
}

// The memory a program may use, in MiB: ?memory=MiB in the address, else 1024.
function memoryLimitInMiB() {
    const asked = new URLSearchParams(location.search).get('memory');
    const mib = asked === null ? NaN : Number(asked);
    return Number.isInteger(mib) && mib >= 16 && mib < 4096 ? mib : 1024;
}
const memoryMiB = memoryLimitInMiB();
document.getElementById('memory').textContent = String(memoryMiB);

// Why this page cannot run the programs here, in one sentence, or null where it can.
function whyItCannotRun() {
    const serve = 'serve the folder with "python3 -m http.server" run inside it and open http://localhost:8000/';
    if (location.protocol === 'file:') {
        return `Opened from the disk, the page cannot start its programs: ${serve}.`;
    }
    if (typeof WebAssembly !== 'object') {
        return 'This browser cannot run WebAssembly, which the programs are compiled to: open the page in a current Chromium, Firefox or Safari (15.2 or newer).';
    }
    if (!window.isSecureContext) {
        return `Served over plain HTTP from another computer, the page cannot start its programs: serve it over HTTPS, or ${serve}.`;
    }
    if (!window.crossOriginIsolated || typeof SharedArrayBuffer !== 'function') {
        return 'The browser did not let the page isolate itself, which its programs need: reload the page once, and if that does not help, allow this site service workers (a private window may forbid them).';
    }
    return null;
}

const view = new Terminal({
    convertEol: true,
    scrollback: 20000,
    cols: 100,
    rows: 30,
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
    fontSize: 14,
});
view.open(document.getElementById('view'));
// Tab moves on to the next control, as everywhere else on the page, rather than into the view.
view.attachCustomKeyEventHandler((event) => event.key !== 'Tab');

// The run on screen: its worker, the shared buffer, what it wrote so far.
let current = null;

function startRun(program) {
    endRun(current);
    // A full reset through the view's own queue, so that it also clears whatever of the run
    // before is still waiting to be shown.
    view.write('\x1bc');
    const shared = new SharedArrayBuffer(ringStart + ringBytes);
    const run = {
        program,
        worker: new Worker('worker.js'),
        control: new Int32Array(shared, 0, 4),
        ring: new Uint8Array(shared, ringStart),
        decoder: new TextDecoder(),
        tail: '',
        lastCell: 0,
        lastWholeCell: null,
        kept: [],
        keptLength: 0,
        handedBytes: 0,
        startedAt: performance.now(),
        ending: null,
        ended: false,
    };
    current = run;
    run.worker.onmessage = (message) => heard(run, message.data);
    run.worker.onerror = (event) => {
        event.preventDefault();
        heard(run, { kind: 'failed', text: event.message });
    };
    run.worker.postMessage({ program, shared, memoryLimit: memoryMiB * 1024 * 1024 });
    window.cellsimPage = run;
    say(`${program} is running`);
    stopButton.disabled = false;
    saveButton.disabled = false;
    pump(run);
}

// Ends a run that is replaced by another: at once, and nothing of it reaches the view again.
function endRun(run) {
    if (run && !run.ended) {
        run.ended = true;
        run.worker.terminate();
    }
}

// Moves what the program wrote from the ring to the view, the next piece once the view has
// shown this one.
function pump(run) {
    if (run !== current || run.ended) {
        return;
    }
    const end = Atomics.load(run.control, written);
    const start = Atomics.load(run.control, taken);
    const waiting = Atomics.load(run.control, keyState) === waitingForKey;
    if (waiting && keyButton.disabled && run.ending === null) {
        say(`${run.program} waits for a key: press one in the view, or Press a key`);
    }
    keyButton.disabled = !waiting;
    if (start === end) {
        if (run.ending !== null) {
            finish(run, run.ending);
            return;
        }
        setTimeout(() => pump(run), 10);
        return;
    }
    const stop = end > start ? end : run.ring.length;
    const piece = run.ring.slice(start, stop);
    Atomics.store(run.control, taken, stop % run.ring.length);
    Atomics.notify(run.control, taken);
    notice(run, piece);
    view.write(piece, () => pump(run));
}

// Keeps the start of the output for tests and notes the number of each cell that begins.
function notice(run, piece) {
    run.handedBytes += piece.length;
    if (run.keptLength < keptBytes) {
        run.kept.push(piece);
        run.keptLength += piece.length;
    }
    const text = run.tail + run.decoder.decode(piece, { stream: true });
    for (const found of text.matchAll(/(?:^|\n)Cell (\d+)\n/g)) {
        run.lastCell = Number(found[1]);
    }
    run.tail = text.slice(-24);
}

function heard(run, message) {
    if (run !== current || run.ended) {
        return;
    }
    if (message.kind === 'error') {
        view.write(message.text);
        // The program names the last cell it printed whole; a failed allocation may have
        // left the start of the next one on screen, heading and all.
        const ranOut = /memory ran out after cell (\d+);/.exec(message.text);
        if (ranOut) {
            run.lastWholeCell = Number(ranOut[1]);
        }
    } else if (message.kind === 'exit') {
        // The program has ended; what is still in the ring is shown first.
        run.ending = message.status;
    } else if (message.kind === 'failed') {
        endRun(run);
        settle(run, `${run.program} could not run (${message.text}); if its .wasm file is missing, unpack the whole web ZIP again.`, true);
    }
}

function finish(run, status) {
    endRun(run);
    if (status === 0) {
        settle(run, 'ended with status 0');
    } else if (status === 130) {
        settle(run, `stopped after cell ${run.lastCell}`);
    } else if (status === 3) {
        settle(run, `memory ran out after cell ${run.lastWholeCell ?? run.lastCell}`);
    } else {
        settle(run, `ended with status ${status}`, true);
    }
}

function settle(run, text, problem = false) {
    run.status = text;
    say(text, problem);
    stopButton.disabled = true;
    keyButton.disabled = true;
}

// The first Stop asks the program to end as Ctrl-C does: it finishes the cell under way. A
// second ends it at once; the cells the view shows whole are those before the last one begun.
function stop() {
    const run = current;
    if (!run || run.ended) {
        return;
    }
    if (Atomics.add(run.control, stopRequests, 1) === 0) {
        Atomics.notify(run.control, keyState);
        say(`${run.program}: stopping after the cell under way`);
        return;
    }
    endRun(run);
    settle(run, `stopped at once after cell ${Math.max(run.lastCell - 1, 0)}`);
}

function giveKey() {
    const run = current;
    if (run && !run.ended && Atomics.compareExchange(run.control, keyState, waitingForKey, keyGiven) === waitingForKey) {
        Atomics.notify(run.control, keyState);
        keyButton.disabled = true;
    }
}

// What the view holds as text: its rows, each row the view wrapped joined to the one before,
// with the blanks at the end of each line left out.
function viewText() {
    const buffer = view.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; ++row) {
        const line = buffer.getLine(row);
        // A row that goes on in the next is full: its last blank is part of the line.
        const text = line.translateToString(false);
        if (line.isWrapped && lines.length > 0) {
            lines[lines.length - 1] += text;
        } else {
            lines.push(text);
        }
    }
    const trimmed = lines.map((line) => line.trimEnd());
    while (trimmed.length > 0 && trimmed[trimmed.length - 1] === '') {
        trimmed.pop();
    }
    return trimmed.join('\n') + '\n';
}

function save() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([viewText()], { type: 'text/plain' }));
    link.download = `${current ? current.program : 'cells'}.txt`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

window.cellsimViewText = viewText;

// On its first visit the page has no service worker yet: the one just installed reloads it.
function reloadsForIsolation() {
    return location.protocol !== 'file:' && window.isSecureContext && !window.crossOriginIsolated &&
        'serviceWorker' in navigator && !navigator.serviceWorker.controller;
}

const problem = whyItCannotRun();
if (problem) {
    runButton.disabled = true;
    if (reloadsForIsolation()) {
        say('Preparing the page: it reloads once.');
        setTimeout(() => say(problem, true), 5000);
    } else {
        say(problem, true);
    }
} else {
    controls.addEventListener('submit', (event) => {
        event.preventDefault();
        startRun(new FormData(controls).get('program'));
        view.focus();
    });
    stopButton.addEventListener('click', stop);
    keyButton.addEventListener('click', giveKey);
    saveButton.addEventListener('click', save);
    view.onData(giveKey);
    say('Choose a program and press Run.');
}
