// The buffer a page and its program's worker share: four counters (where the program has
// written to, where the view has taken from, whether a key is awaited or given, how many stop
// requests came), then, from byte 16, a ring of the bytes written and not yet taken.
'use strict';

const sharedLayout = Object.freeze({
    written: 0,
    taken: 1,
    keyState: 2,
    stopRequests: 3,
    waitingForKey: 1,
    keyGiven: 2,
    ringStart: 16,
});
