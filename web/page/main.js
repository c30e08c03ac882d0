// The page: the console part, which runs the four programs (console_page.js), and the lab, which
// runs cellsim_lab with a learner's strand (lab.js). Both run their programs in workers
// (program_worker.js) from what the build wrote into the page (page_assets.js), with the memory
// the address asks for.
import { memoryFromAddress } from './address.js';
import { startConsolePage } from './console_page.js';
import { startTheLab } from './lab.js';
import { openLessonsFrom, readAssets } from './page_assets.js';

// Why this page cannot run the programs here, in one sentence, or null where it can.
function whyItCannotRun(assets, memory) {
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

// The script after this one tells by this mark whether it ran.
window.cellsimPageStarted = true;

const assets = readAssets();
openLessonsFrom(assets);
const programs = { assets, memory: memoryFromAddress(location.search) };
const problem = whyItCannotRun(assets, programs.memory);
startConsolePage(programs, problem);
if (!problem) {
    startTheLab(programs);
}
