// The console part of the page: runs one of the four programs at a time in a worker and shows
// what it writes in a terminal view. The worker sends the output in pieces and the page tells it
// what the view has shown, so a program that writes without end waits for the view, as it
// waits for a terminal. The page keeps the bytes the program wrote, for Save.
import { status } from './program_facts.js';
import { isEndless, outputRecord, savedBytesBound, savedPart } from './output_record.js';
import { offerDownload } from './download.js';
import { couldNotRun, programWorker } from './program_worker.js';
import { number, t } from './words.js';

const statusLine = document.getElementById('status');
const aboutRun = document.getElementById('about-run');
const saveNote = document.getElementById('save-note');
const runButton = document.getElementById('run');
const stopButton = document.getElementById('stop');
const keyButton = document.getElementById('key');
const saveButton = document.getElementById('save');
const controls = document.getElementById('controls');

const savedMiB = savedBytesBound >> 20;

// Where the programs are and how much memory each may take (see main.js).
let programs = null;

function say(text, problem = false) {
    statusLine.textContent = text;
    statusLine.classList.toggle('problem', problem);
}

// An amount of memory as a learner reads it, in gigabytes to one decimal, or megabytes.
function inWords(mib) {
    if (mib >= 1024) {
        // TRANSLATORS: an amount of memory in gigabytes, as "1.5 GB".
        return t('{amount} GB', { amount: number(Math.round((mib * 10) / 1024) / 10) });
    }
    // TRANSLATORS: an amount of memory in megabytes, as "512 MB".
    return t('{amount} MB', { amount: mib });
}

function describeProgram() {
    const program = new FormData(controls).get('program');
    const lists = program.startsWith('listcell');
    const values = { program, memory: inWords(programs.memory.mib), mib: programs.memory.mib, saved: savedMiB };
    if (isEndless(program) && lists) {
        // TRANSLATORS: {program} is a program's name; {memory} an amount of memory, as "1 GB", and
        // {mib} the same in MiB; {saved} a number of MiB. Stop and Save are buttons' names.
        aboutRun.textContent = t('{program}: a cell kept in lists. It prints cell after cell until you press Stop (or Ctrl-C in the view), or until it has used the memory this page gives it: {memory} ({mib} MiB; a teacher can give more by adding ?memory=2048 to the page\'s address, up to 4095). Save keeps its first {saved} MiB, whole cells.', values);
    } else if (isEndless(program)) {
        // TRANSLATORS: {program} is a program's name; {memory} an amount of memory, as "1 GB", and
        // {mib} the same in MiB; {saved} a number of MiB. Stop and Save are buttons' names.
        aboutRun.textContent = t('{program}: a cell kept in pictures, trees of molecules. It prints cell after cell until you press Stop (or Ctrl-C in the view), or until it has used the memory this page gives it: {memory} ({mib} MiB; a teacher can give more by adding ?memory=2048 to the page\'s address, up to 4095). Save keeps its first {saved} MiB, whole cells.', values);
    } else if (lists) {
        // TRANSLATORS: {program} is a program's name. "Press a key" and Save are buttons' names.
        aboutRun.textContent = t('{program}: a cell kept in lists. It prints seven cells, then waits for a key: press one in the view, or Press a key. Save keeps all it wrote.', values);
    } else {
        // TRANSLATORS: {program} is a program's name. "Press a key" and Save are buttons' names.
        aboutRun.textContent = t('{program}: a cell kept in pictures, trees of molecules. It prints seven cells, then waits for a key: press one in the view, or Press a key. Save keeps all it wrote.', values);
    }
}

// ---- What a program wrote ------------------------------------------------------------------

function describeSave(run) {
    if (!isEndless(run.program)) {
        // TRANSLATORS: {program} is a program's name; Save is a button's name.
        saveNote.textContent = t('Save gives exactly what {program} wrote, the prompt included.', { program: run.program });
        return;
    }
    const { cells } = savedPart(run);
    const values = { program: run.program, cells, saved: savedMiB, cell: number(run.output.lastCell) };
    // Past what Save keeps, the count of cells still goes on.
    if (cells > 0 && run.output.total > savedBytesBound) {
        // TRANSLATORS: {cells} is the number of the last cell Save keeps; {saved} a number of MiB;
        // {cell} the number of the cell the program has come to.
        saveNote.textContent = t('Save gives cells 1 to {cells} exactly as {program} wrote them (whole cells, at most the first {saved} MiB). {program} is at cell {cell} by now.', values);
    } else if (cells > 0) {
        // TRANSLATORS: {cells} is the number of the last cell Save keeps; {saved} a number of MiB.
        saveNote.textContent = t('Save gives cells 1 to {cells} exactly as {program} wrote them (whole cells, at most the first {saved} MiB).', values);
    } else {
        // TRANSLATORS: {saved} is a number of MiB.
        saveNote.textContent = t('Save gives the whole cells {program} has written so far (at most the first {saved} MiB).', values);
    }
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
        // Tab moves on to the next control, as everywhere else on the page (WebKitGTK names
        // Shift+Tab "Unidentified", but not its key's code).
        if (event.key === 'Tab' || event.code === 'Tab') {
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

// The view's text large, for a projector, or at its usual size.
export function largeViewText(large) {
    if (view) {
        view.options.fontSize = large ? 22 : 14;
        fit.fit();
    }
}

// ---- A run ---------------------------------------------------------------------------------

// The run on screen: its worker and what it wrote so far.
let current = null;

function startRun(program) {
    endRun(current);
    // A full reset through the view's own queue, so that it also clears whatever of the run
    // before is still waiting to be shown.
    view.write('\x1bc');
    const run = {
        program,
        worker: null,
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
        run.worker = new programWorker(programs, program, [], listenerFor(run));
    } catch (error) {
        // TRANSLATORS: {problem} is the browser's own words, as it gives them.
        settle(run, t('{program} could not start: the browser refused its worker ({problem}).', { program, problem: error.message }), true);
        return;
    }
    say(t('{program} is starting', { program }));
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
    settle(run, couldNotRun(run.program, what), true);
}

// Runs `then` once the view has shown everything handed to it so far.
function afterTheView(run, then) {
    view.write('', () => {
        if (run === current) {
            then();
        }
    });
}

// What the run's worker says, heard while the run is the one on screen.
function listenerFor(run) {
    const heard = (then) => (...what) => {
        if (run === current && !run.ended) {
            then(...what);
        }
    };
    return {
        ready: heard(() => say(t('{program} is running', { program: run.program }))),
        output: heard((bytes) => {
            run.output.add(bytes);
            view.write(bytes, () => {
                if (!run.ended) {
                    run.worker.shown(bytes.length);
                }
            });
            reportProgress(run);
        }),
        waitingForKey: heard(() => afterTheView(run, () => {
            if (!run.ended && run.exitStatus === null) {
                keyButton.disabled = false;
                // TRANSLATORS: "Press a key" is a button's name.
                say(t('{program} waits for a key: press one in the view, or Press a key', { program: run.program }));
            }
        })),
        // Standard error: shown in the view where it came, as on a console, and kept for the
        // status line; never part of what Save writes.
        error: heard((text) => {
            run.errors += text;
            view.write(text);
            // The program's own words, in English whatever the page's language.
            const ranOut = /memory ran out after cell (\d+);/.exec(text);
            if (ranOut) {
                run.lastWholeCell = Number(ranOut[1]);
            }
        }),
        exit: heard((exitStatus) => {
            run.exitStatus = exitStatus;
            afterTheView(run, () => finish(run, exitStatus));
        }),
        failed: heard((what) => failed(run, what)),
    };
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

function finish(run, exitStatus) {
    endRun(run);
    const errors = run.errors.trim();
    const values = { program: run.program, status: exitStatus, cell: run.output.lastCell, errors };
    // What the status means in words first, the number for those who look for it.
    if (exitStatus === status.ended) {
        // TRANSLATORS: {status} is the number a program ends with (its exit status).
        settle(run, t('{program} ended as it should (status {status})', values));
    } else if (exitStatus === status.stopped) {
        // TRANSLATORS: {cell} is the number of the last cell the program wrote; {status} its exit status.
        settle(run, t('{program} stopped after cell {cell}, as Ctrl-C stops it (status {status})', values));
    } else if (errors) {
        // TRANSLATORS: {errors} is what the program wrote to its standard error, in its own words
        // (English); {status} is its exit status.
        settle(run, t('{errors} (status {status})', values), exitStatus !== status.memoryRanOut);
    } else {
        // TRANSLATORS: {status} is the number a program ends with (its exit status).
        settle(run, t('{program} ended with status {status}', values), true);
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
        run.worker.stop();
        keyButton.disabled = true;
        // TRANSLATORS: Stop is a button's name.
        say(t('{program}: stopping after the cell under way (Stop again ends it at once)', { program: run.program }));
        moveFocusOffDisabled();
        return;
    }
    endRun(run);
    const { cells } = savedPart(run);
    // TRANSLATORS: {cell} is the number of the last cell the program wrote whole.
    settle(run, t('{program} stopped at once after cell {cell}', { program: run.program, cell: cells }));
}

function giveKey() {
    const run = current;
    if (run && !run.ended && !keyButton.disabled) {
        keyButton.disabled = true;
        run.worker.key();
        moveFocusOffDisabled();
    }
}

function save() {
    const run = current;
    if (!run) {
        return;
    }
    const { end } = savedPart(run);
    offerDownload(new Blob([run.output.bytes(end)], { type: 'application/octet-stream' }), `${run.program}.txt`);
}

// ---- Start ---------------------------------------------------------------------------------

// Starts the console part with `given` (where the programs are, and their memory), or says
// why the programs cannot run here.
export function startConsolePage(given, problem) {
    programs = given;
    if (problem) {
        runButton.disabled = true;
        say(problem, true);
        return;
    }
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
    // TRANSLATORS: Run is a button's name.
    say(t('Choose a program and press Run.'));
}
