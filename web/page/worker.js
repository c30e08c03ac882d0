// Runs one program for the page. The program writes, waits for its key and looks for Stop
// through Module.cellsimHost (platform/web.cpp); where the answer has to wait (the view is
// behind, no key yet), the program sleeps and this worker wakes it when a message brings the
// answer. No shared memory is needed, so the page runs in every browser and from any host.
// The messages are those of worker_messages.js.
import { kind } from './worker_messages.js';

// How far a program may run ahead of the view: past this, it sleeps until the view catches up.
const aheadBytes = 1 << 20;
// Output goes to the page in pieces of about this size: a tree program writes a line at a time,
// and a message per line would keep the page too busy to take a click.
const pieceBytes = 32 << 10;
// How long a program runs at most before the worker lets messages in (Stop, the view's receipts).
const longestRunMs = 50;

let unshown = 0;
const piece = new Uint8Array(pieceBytes);
let pieceLength = 0;
let stopRequests = 0;
let lastBreak = performance.now();
let sleepingWrite = null;
let sleepingKey = null;
let ended = false;

function report(message, transfer = []) {
    if (!ended) {
        postMessage(message, transfer);
    }
}

// Sends what the program has written since the last piece.
function sendPiece() {
    if (pieceLength > 0) {
        const bytes = piece.slice(0, pieceLength);
        pieceLength = 0;
        unshown += bytes.length;
        report({ kind: kind.output, bytes }, [bytes.buffer]);
    }
}

// Adds a write to the piece under way; a write as large as a piece goes on by itself.
function keep(bytes) {
    if (pieceLength + bytes.length > pieceBytes) {
        sendPiece();
    }
    if (bytes.length >= pieceBytes) {
        unshown += bytes.length;
        report({ kind: kind.output, bytes }, [bytes.buffer]);
    } else {
        piece.set(bytes, pieceLength);
        pieceLength += bytes.length;
    }
}

function reportExit(status) {
    sendPiece();
    report({ kind: kind.exit, status });
    ended = true;
}

// Ends the run by what the program threw: exit() throws its status, anything else is a failure,
// told as what was thrown, or by `failure` (the facts of a failed message, which the page words).
function endByThrown(error, failure = { text: String(error) }) {
    if (error && error.name === 'ExitStatus') {
        reportExit(error.status);
    } else {
        report({ kind: kind.failed, ...failure });
        ended = true;
    }
}

// Wakes the program. When it ends while awake, exit() throws its status out to whoever woke it.
function wake(wakeUp, value) {
    lastBreak = performance.now();
    try {
        wakeUp(value);
    } catch (error) {
        endByThrown(error);
    }
}

// Sends what waits to be sent and lets the messages that wait come in, then goes on.
function takeABreak(then) {
    sendPiece();
    setTimeout(then, 0);
}

function due() {
    return performance.now() - lastBreak >= longestRunMs;
}

const host = {
    programName: '',
    memoryLimitBytes: 0,
    memoryLimit() {
        return this.memoryLimitBytes;
    },
    write(bytes, wakeUp) {
        keep(bytes);
        if (unshown > aheadBytes) {
            sendPiece();
            sleepingWrite = wakeUp;
        } else if (due()) {
            takeABreak(() => wake(wakeUp, 0));
        } else {
            wakeUp(0);
        }
    },
    readKey(wakeUp) {
        if (stopRequests > 0) {
            wakeUp();
            return;
        }
        sendPiece();
        report({ kind: kind.waitingForKey });
        sleepingKey = wakeUp;
    },
    stopRequested(wakeUp) {
        if (stopRequests > 0 || !due()) {
            wakeUp(stopRequests);
        } else {
            takeABreak(() => wake(wakeUp, stopRequests));
        }
    },
};

// Gives the program what it reads as it loads. Where `script` is its address, loads it; where
// it has none, the program's text follows this worker's in the same script.
function start({ program, arguments: programArguments = [], memoryLimit, script }) {
    host.programName = program;
    host.memoryLimitBytes = memoryLimit;
    self.Module = {
        thisProgram: program,
        arguments: programArguments,
        cellsimHost: host,
        // Standard error, a line at a time; it comes after the output written before it.
        printErr(line) {
            sendPiece();
            report({ kind: kind.error, text: `${line}\n` });
        },
        onExit: reportExit,
        onAbort(reason) {
            report({ kind: kind.failed, text: String(reason) });
            ended = true;
        },
    };
    if (script === undefined) {
        return;
    }
    try {
        importScripts(script);
    } catch (error) {
        endByThrown(error, { notLoaded: script.split('?')[0] });
    }
}

// A program that fails where nothing waits for it (a promise of the module's own that rejects,
// as a trap in its WebAssembly does) must still end the run, or the page would wait for good.
self.addEventListener('unhandledrejection', (event) => {
    event.preventDefault();
    endByThrown(event.reason);
});

self.onmessage = ({ data }) => {
    if (data.kind === kind.start) {
        start(data);
    } else if (data.kind === kind.shown) {
        unshown -= data.bytes;
        if (sleepingWrite && unshown <= aheadBytes / 2) {
            const wakeUp = sleepingWrite;
            sleepingWrite = null;
            wake(wakeUp, 0);
        }
    } else if (data.kind === kind.key || data.kind === kind.stop) {
        if (data.kind === kind.stop) {
            stopRequests += 1;
        }
        if (sleepingKey) {
            const wakeUp = sleepingKey;
            sleepingKey = null;
            wake(wakeUp);
        }
    }
};

postMessage({ kind: kind.ready });
// Started from the page's own text: what to start came before this script, the program after it.
if (self.cellsimStart) {
    start(self.cellsimStart);
}
