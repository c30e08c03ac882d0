// Put before each program's generated JavaScript. Under node the generated loader would fetch
// the .wasm by a path that node's fetch() takes for a bad URL; reading it from disk beside the
// script works on every node. In a page the loader fetches it as usual.
if (typeof process === 'object' && typeof require === 'function' && typeof __filename === 'string') {
    Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
}
