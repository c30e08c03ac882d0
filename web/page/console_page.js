// The console part of the page: runs one of the four programs at a time in a worker and shows
// what it writes in a terminal view. The worker sends the output in pieces and the page tells it
// what the view has shown, so a program that writes without end waits for the view, as it
// waits for a terminal. The page keeps the bytes the program wrote, for Save.
import { status } from './program_facts.js';
import { isEndless, outputRecord, savedBytesBound, savedPart } from './output_record.js';
import { offerDownload } from './download.js';
import { couldNotRun, programWorker } from './program_worker.js';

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

// An amount of memory as a learner reads it.
function inWords(mib) {
    return mib >= 1024 ? `${(mib / 1024).toLocaleString('en', { maximumFractionDigits: 1 })} GB` : `${mib} MB`;
}

function describeProgram() {
    const program = new FormData(controls).get('program');
    const kept = program.startsWith('listcell') ? 'lists' : 'pictures, trees of molecules';
    aboutRun.textContent = isEndless(program)
        ? `${program}: a cell kept in ${kept}. It prints cell after cell until you press Stop (or Ctrl-C in the view), or until it has used the memory this page gives it: ${inWords(programs.memory.mib)} (${programs.memory.mib} MiB; a teacher can give more by adding ?memory=2048 to the page's address, up to 4095). Save keeps its first ${savedMiB} MiB, whole cells.`
        : `${program}: a cell kept in ${kept}. It prints seven cells, then waits for a key: press one in the view, or Press a key. Save keeps all it wrote.`;
}

// ---- What a program wrote ------------------------------------------------------------------

function describeSave(run) {
    if (!isEndless(run.program)) {
        saveNote.textContent = `Save gives exactly what ${run.program} wrote, the prompt included.`;
        return;
    }
    const { cells } = savedPart(run);
    // Past what Save keeps, the count of cells still goes on.
    const more = run.output.total > savedBytesBound ? ` ${run.program} is at cell ${run.output.lastCell.toLocaleString('en')} by now.` : '';
    saveNote.textContent =
        cells > 0
            ? `Save gives cells 1 to ${cells} exactly as ${run.program} wrote them (whole cells, at most the first ${savedMiB} MiB).${more}`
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
        settle(run, `${program} could not start: the browser refused its worker (${error.message}).`, true);
        return;
    }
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
        ready: heard(() => say(`${run.program} is running`)),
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
                say(`${run.program} waits for a key: press one in the view, or Press a key`);
            }
        })),
        // Standard error: shown in the view where it came, as on a console, and kept for the
        // status line; never part of what Save writes.
        error: heard((text) => {
            run.errors += text;
            view.write(text);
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
    // What the status means in words first, the number for those who look for it.
    if (exitStatus === status.ended) {
        settle(run, `${run.program} ended as it should (status ${exitStatus})`);
    } else if (exitStatus === status.stopped) {
        settle(run, `${run.program} stopped after cell ${run.output.lastCell}, as Ctrl-C stops it (status ${exitStatus})`);
    } else if (errors) {
        settle(run, `${errors} (status ${exitStatus})`, exitStatus !== status.memoryRanOut);
    } else {
        settle(run, `${run.program} ended with status ${exitStatus}`, true);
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
    say('Choose a program and press Run.');
}
