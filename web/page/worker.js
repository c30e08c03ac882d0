// Runs one program for the page. The page and this worker share one buffer (shared_layout.js):
// counters, then a ring of bytes the program has written and the view has not yet taken.
// The program blocks here, as on a terminal, while the ring is full or it waits for a key.
'use strict';

importScripts('shared_layout.js');
const { written, taken, keyState, stopRequests, waitingForKey, ringStart } = sharedLayout;

self.onmessage = (message) => {
    const { program, shared, memoryLimit } = message.data;
    const control = new Int32Array(shared, 0, 4);
    const ring = new Uint8Array(shared, ringStart);

    // Puts the bytes into the ring, waiting while the view has not taken enough of it. One
    // place stays free, so that equal counters mean an empty ring.
    function write(bytes) {
        let done = 0;
        while (done < bytes.length) {
            const end = Atomics.load(control, written);
            const start = Atomics.load(control, taken);
            const free = (start - end - 1 + ring.length) % ring.length;
            if (free === 0) {
                Atomics.wait(control, taken, start, 100);
                continue;
            }
            const count = Math.min(free, bytes.length - done, ring.length - end);
            ring.set(bytes.subarray(done, done + count), end);
            Atomics.store(control, written, (end + count) % ring.length);
            done += count;
        }
        return 0;
    }

    // Waits until the view has taken everything written, so that what follows is shown after it.
    function waitForTheView() {
        for (;;) {
            const start = Atomics.load(control, taken);
            if (start === Atomics.load(control, written)) {
                return;
            }
            Atomics.wait(control, taken, start, 100);
        }
    }

    // Waits for a key or a stop request.
    function readKey() {
        waitForTheView();
        Atomics.store(control, keyState, waitingForKey);
        while (Atomics.load(control, keyState) === waitingForKey && Atomics.load(control, stopRequests) === 0) {
            Atomics.wait(control, keyState, waitingForKey, 100);
        }
        Atomics.store(control, keyState, 0);
    }

    self.Module = {
        thisProgram: program,
        cellsimHost: {
            programName: program,
            write,
            readKey,
            memoryLimit: () => memoryLimit,
            stopRequested: () => Atomics.load(control, stopRequests),
        },
        // Standard error, a line at a time, after the output written before it.
        printErr(line) {
            waitForTheView();
            postMessage({ kind: 'error', text: `${line}\n` });
        },
        onExit(status) {
            postMessage({ kind: 'exit', status });
        },
        onAbort(reason) {
            postMessage({ kind: 'failed', text: String(reason) });
        },
    };
    try {
        importScripts(`${program}.js`);
    } catch (error) {
        postMessage({ kind: 'failed', text: String(error) });
    }
};
