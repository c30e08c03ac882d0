// ESLint for every script of the project: the page's modules, which run in a browser (worker.js
// in a worker), and the build's and the tests' scripts, which run under node.
import js from '@eslint/js';
import globals from 'globals';

export default [
    {
        ignores: ['node_modules/', 'build*/'],
    },
    js.configs.recommended,
    {
        rules: {
            'no-unused-vars': ['error', { caughtErrors: 'none' }],
            'prefer-const': 'error',
            'no-var': 'error',
            eqeqeq: 'error',
        },
    },
    {
        // The page's modules, with the scripts index.html loads before them: the terminal view
        // (xterm.js, addon-fit.js) and Viz.js.
        files: ['web/page/**/*.js'],
        languageOptions: {
            sourceType: 'module',
            globals: { ...globals.browser, Terminal: 'readonly', FitAddon: 'readonly', Viz: 'readonly' },
        },
    },
    {
        files: ['web/page/worker.js'],
        languageOptions: { globals: globals.worker },
    },
    {
        files: ['**/*.mjs'],
        languageOptions: { globals: globals.node },
    },
    {
        // Functions the browser tests hand to a page run there, in its globals.
        files: ['tests/browser/**/*.mjs', 'bench/page_throughput.mjs'],
        languageOptions: { globals: { ...globals.node, ...globals.browser } },
    },
];
