// The messages between the page and the worker that runs one program (worker.js).
//
// The page sends:   start {program, arguments, memoryLimit, script}, shown {bytes}, key, stop.
// The worker sends: ready, output {bytes}, waitingForKey, error {text}, exit {status},
//                   failed {text} (what the program threw) or failed {notLoaded} (the file name
//                   of a script that did not load).
//
// The worker words nothing itself, as the page's language is not set there: it sends facts,
// which the page words.
//
// Where the page holds its programs as text (cellsim.html, one file), the worker is started
// from that text with the program's text after it, and the start message's contents before
// it as `self.cellsimStart`: the program reads its arguments as it loads.

export const kind = Object.freeze({
    start: 'start',
    shown: 'shown',
    key: 'key',
    stop: 'stop',
    ready: 'ready',
    output: 'output',
    waitingForKey: 'waitingForKey',
    error: 'error',
    exit: 'exit',
    failed: 'failed',
});

// What the worker needs to run `program` with `programArguments`, given at most `memoryLimit`
// bytes; `script` is the program's address where it has one.
export function startMessage(program, programArguments, memoryLimit, script) {
    return { kind: kind.start, program, arguments: programArguments, memoryLimit, script };
}
