// The page: runs one of the four programs at a time in a worker (worker.js) and shows what it
// writes in a terminal view. The worker sends the output in pieces and the page tells it what
// the view has shown, so a program that writes without end waits for the view, as it waits
// for a terminal. The page keeps the bytes the program wrote, for Save.
'use strict';
window.cellsimPageStarted = true;

const statusLine = document.getElementById('status');
const aboutRun = document.getElementById('about-run');
const saveNote = document.getElementById('save-note');
const runButton = document.getElementById('run');
const stopButton = document.getElementById('stop');
const keyButton = document.getElementById('key');
const saveButton = document.getElementById('save');
const controls = document.getElementById('controls');

// Save holds at most this much of an endless program's output, cut after its last whole cell.
const savedBytesBound = 64 << 20;
const savedMiB = savedBytesBound >> 20;

function say(text, problem = false) {
    statusLine.textContent = text;
    statusLine.classList.toggle('problem', problem);
}

// Where the worker and the programs are: addresses with a version (the site), or their text
// (cellsim.html, one file). The build writes them into the page.
function readAssets() {
    try {
        return JSON.parse(document.getElementById('cellsim-assets').textContent);
    } catch {
        return {};
    }
}
const assets = readAssets();

// The one file holds the lesson's documents: its links to them open those copies, each a page
// of its own to read or print.
for (const link of document.querySelectorAll('a[data-lesson]')) {
    const html = assets.lessons?.[link.dataset.lesson];
    if (html) {
        link.href = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
        link.target = '_blank';
    }
}

// Text from the address as a sentence shows it: controls, and the marks that turn the direction
// of the text after them (U+202E), each as '?', so that the sentence reads as it is.
function shownSafely(text) {
    return text.replace(/[\p{Cc}\p{Cf}]/gu, '?');
}

// The memory a program may use, in MiB: ?memory=MiB in the address, else 1024.
const defaultMemoryMiB = 1024;
function memoryFromAddress() {
    const asked = new URLSearchParams(location.search).get('memory');
    if (asked === null) {
        return { mib: defaultMemoryMiB, problem: null };
    }
    const mib = /^[0-9]{1,4}$/.test(asked) ? Number(asked) : NaN;
    if (mib >= 16 && mib <= 4095) {
        return { mib, problem: null };
    }
    return {
        mib: defaultMemoryMiB,
        problem: `The address asks for memory=${shownSafely(asked)}, but a program's memory is a whole number of MiB from 16 to 4095: change it in the address, or leave it out for ${defaultMemoryMiB}.`,
    };
}
const memory = memoryFromAddress();

// Why this page cannot run the programs here, in one sentence, or null where it can.
function whyItCannotRun() {
    const unpack = 'unpack the whole web ZIP again, or open cellsim.html';
    if (typeof WebAssembly !== 'object') {
        return 'This browser cannot run WebAssembly, which the programs are compiled to: open the page in a current Chromium, Firefox or Safari (15 or newer).';
    }
    if (typeof Worker !== 'function') {
        return 'This browser cannot run scripts in the background, which the programs need: open the page in a current Chromium, Firefox or Safari.';
    }
    if (typeof Terminal !== 'function') {
        return `The page is incomplete: xterm.js did not load; ${unpack}.`;
    }
    if (typeof FitAddon !== 'object' || typeof FitAddon.FitAddon !== 'function') {
        return `The page is incomplete: addon-fit.js did not load; ${unpack}.`;
    }
    if (!assets.worker || !assets.programs) {
        return `The page is incomplete: it does not say where its programs are; ${unpack}.`;
    }
    if (location.protocol === 'file:' && assets.worker.url) {
        return 'Opened from the disk, this page cannot start its programs: open cellsim.html instead, which holds everything in one file, or put this folder on a web space.';
    }
    return memory.problem;
}

const isEndless = (program) => program.endsWith('_endless');

function describeProgram() {
    const program = new FormData(controls).get('program');
    aboutRun.textContent = isEndless(program)
        ? `${program} runs until you press Stop (or Ctrl-C in the view), or ends by itself when it has used its memory: ${memory.mib} MiB here (add ?memory=2048 to the address for more, up to 4095). Save keeps its first ${savedMiB} MiB, whole cells.`
        : `${program} prints seven cells, then waits for a key: press one in the view, or Press a key. Save keeps all it wrote.`;
}

// ---- What a program wrote ------------------------------------------------------------------

// The bytes a program wrote to its standard output, as it wrote them, up to savedBytesBound,
// and where each cell's text begins. A list cell's text begins with the line end before
// "Cell"; a tree cell's with "Cell" (the line end before it closes the cell before).
class outputRecord {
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
function savedPart(run) {
    const record = run.output;
    if (!isEndless(run.program)) {
        return { end: record.length, cells: null };
    }
    const everything = record.total === record.length;
    let end;
    if (everything && run.exitStatus === 130) {
        // Stopped in order: the program finished the cell under way.
        end = record.length;
    } else if (run.exitStatus === 3 && run.lastWholeCell !== null) {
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

function describeSave(run) {
    if (!isEndless(run.program)) {
        saveNote.textContent = `Save gives exactly what ${run.program} wrote, the prompt included.`;
        return;
    }
    const { cells } = savedPart(run);
    saveNote.textContent =
        cells > 0
            ? `Save gives cells 1 to ${cells} exactly as ${run.program} wrote them (whole cells, at most the first ${savedMiB} MiB).`
            : `Save gives the whole cells ${run.program} has written so far (at most the first ${savedMiB} MiB).`;
}

// ---- The view ------------------------------------------------------------------------------

let view = null;
let fit = null;

function openView() {
    view = new Terminal({
        convertEol: true,
        // More rows kept make the view slower to take output (in Firefox a third slower at 20000).
        scrollback: 5000,
        screenReaderMode: true,
        fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
        fontSize: 14,
    });
    fit = new FitAddon.FitAddon();
    view.loadAddon(fit);
    const box = document.getElementById('view');
    view.open(box);
    fit.fit();
    // The view takes the rows and columns its box has room for, whenever the box changes.
    new ResizeObserver(() => fit.fit()).observe(box);
    view.attachCustomKeyEventHandler((event) => {
        // Tab moves on to the next control, as everywhere else on the page.
        if (event.key === 'Tab') {
            return false;
        }
        // Ctrl-C copies a selection; with nothing selected it stops the program, as in a terminal.
        if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'c') {
            if (event.type === 'keydown' && !view.hasSelection()) {
                stop();
            }
            return false;
        }
        return true;
    });
    view.onData(giveKey);
    window.cellsimView = view;
}

// ---- A run ---------------------------------------------------------------------------------

// The run on screen: its worker and what it wrote so far.
let current = null;

function newWorker() {
    if (assets.worker.url) {
        return new Worker(assets.worker.url);
    }
    const url = URL.createObjectURL(new Blob([assets.worker.source], { type: 'text/javascript' }));
    const worker = new Worker(url);
    URL.revokeObjectURL(url);
    return worker;
}

function startRun(program) {
    endRun(current);
    // A full reset through the view's own queue, so that it also clears whatever of the run
    // before is still waiting to be shown.
    view.write('\x1bc');
    const run = {
        program,
        worker: null,
        ready: false,
        output: new outputRecord(program),
        errors: '',
        lastWholeCell: null,
        exitStatus: null,
        stopAsked: false,
        lastReport: 0,
        status: null,
        ended: false,
    };
    current = run;
    window.cellsimPage = run;
    // The view's screen-reader mode follows every character the program writes, which halves
    // the pace of an endless program: it is off while one runs and on again when it ends, so a
    // screen reader reads what the view shows then.
    view.options.screenReaderMode = !isEndless(program);
    try {
        run.worker = newWorker();
    } catch (error) {
        settle(run, `${program} could not start: the browser refused its worker (${error.message}).`, true);
        return;
    }
    run.worker.onmessage = (message) => heard(run, message.data);
    run.worker.onerror = (event) => {
        event.preventDefault();
        const what = run.ready ? event.message || 'its worker failed' : 'worker.js did not load';
        failed(run, what);
    };
    say(`${program} is starting`);
    stopButton.disabled = false;
    saveButton.disabled = false;
    describeSave(run);
}

// Ends a run at once; nothing of it reaches the view again.
function endRun(run) {
    if (run && !run.ended) {
        run.ended = true;
        run.worker?.terminate();
    }
}

function failed(run, what) {
    endRun(run);
    settle(run, `${run.program} could not run: ${what}. Unpack the whole web ZIP again, or open cellsim.html.`, true);
}

// Runs `then` once the view has shown everything handed to it so far.
function afterTheView(run, then) {
    view.write('', () => {
        if (run === current) {
            then();
        }
    });
}

function heard(run, message) {
    if (run !== current || run.ended) {
        return;
    }
    switch (message.kind) {
    case 'ready': {
        run.ready = true;
        const program = assets.programs[run.program] ?? {};
        run.worker.postMessage({
            kind: 'start',
            program: run.program,
            memoryLimit: memory.mib * 1024 * 1024,
            script: program.url,
            source: program.source,
        });
        say(`${run.program} is running`);
        break;
    }
    case 'output': {
        const bytes = message.bytes;
        run.output.add(bytes);
        view.write(bytes, () => {
            if (!run.ended) {
                run.worker.postMessage({ kind: 'shown', bytes: bytes.length });
            }
        });
        reportProgress(run);
        break;
    }
    case 'waitingForKey':
        afterTheView(run, () => {
            if (!run.ended && run.exitStatus === null) {
                keyButton.disabled = false;
                say(`${run.program} waits for a key: press one in the view, or Press a key`);
            }
        });
        break;
    case 'error': {
        // Standard error: shown in the view where it came, as on a console, and kept for the
        // status line; never part of what Save writes.
        run.errors += message.text;
        view.write(message.text);
        const ranOut = /memory ran out after cell (\d+);/.exec(message.text);
        if (ranOut) {
            run.lastWholeCell = Number(ranOut[1]);
        }
        break;
    }
    case 'exit':
        run.exitStatus = message.status;
        afterTheView(run, () => finish(run, message.status));
        break;
    case 'failed':
        failed(run, message.text);
        break;
    }
}

// The line under the status says how far the run has come (a line that screen readers do not
// announce at every change, unlike the status line).
function reportProgress(run) {
    const now = performance.now();
    if (now - run.lastReport < 250 || run.exitStatus !== null) {
        return;
    }
    run.lastReport = now;
    describeSave(run);
}

function finish(run, status) {
    endRun(run);
    const errors = run.errors.trim();
    if (status === 0) {
        settle(run, `${run.program} ended with status 0`);
    } else if (status === 130) {
        settle(run, `${run.program} stopped after cell ${run.output.lastCell} (status 130, as after Ctrl-C)`);
    } else if (errors) {
        settle(run, `${errors} (status ${status})`, status !== 3);
    } else {
        settle(run, `${run.program} ended with status ${status}`, true);
    }
}

function settle(run, text, problem = false) {
    run.status = text;
    say(text, problem);
    view.options.screenReaderMode = true;
    describeSave(run);
    stopButton.disabled = true;
    keyButton.disabled = true;
    moveFocusOffDisabled();
}

// A control that was just disabled cannot keep the focus: it goes to Run.
function moveFocusOffDisabled() {
    const focused = document.activeElement;
    if (!focused || focused === document.body || focused.disabled) {
        runButton.focus();
    }
}

// The first Stop asks the program to end as Ctrl-C does: it finishes the cell under way. A
// second ends it at once; the cells shown whole are those before the last one begun.
function stop() {
    const run = current;
    if (!run || run.ended || run.exitStatus !== null) {
        return;
    }
    if (!run.stopAsked) {
        run.stopAsked = true;
        run.worker.postMessage({ kind: 'stop' });
        keyButton.disabled = true;
        say(`${run.program}: stopping after the cell under way (Stop again ends it at once)`);
        moveFocusOffDisabled();
        return;
    }
    endRun(run);
    const { cells } = savedPart(run);
    settle(run, `${run.program} stopped at once after cell ${cells}`);
}

function giveKey() {
    const run = current;
    if (run && !run.ended && !keyButton.disabled) {
        keyButton.disabled = true;
        run.worker.postMessage({ kind: 'key' });
        moveFocusOffDisabled();
    }
}

function save() {
    const run = current;
    if (!run) {
        return;
    }
    const { end } = savedPart(run);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([run.output.bytes(end)], { type: 'application/octet-stream' }));
    link.download = `${run.program}.txt`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

// ---- Start ---------------------------------------------------------------------------------

const problem = whyItCannotRun();
if (problem) {
    runButton.disabled = true;
    say(problem, true);
} else {
    openView();
    controls.addEventListener('submit', (event) => {
        event.preventDefault();
        startRun(new FormData(controls).get('program'));
        view.focus();
    });
    controls.addEventListener('change', describeProgram);
    stopButton.addEventListener('click', stop);
    keyButton.addEventListener('click', giveKey);
    saveButton.addEventListener('click', save);
    describeProgram();
    runButton.disabled = false;
    say('Choose a program and press Run.');
}
