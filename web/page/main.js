// The page: the console part, which runs the four programs (console_page.js), and the lab, which
// runs cellsim_lab with a learner's strand (lab.js). Both run their programs in workers
// (program_worker.js) from what the build wrote into the page (page_assets.js), with the memory
// the address asks for.
import { memoryFromAddress } from './address.js';
import { heldCardLanguage, startCards } from './card.js';
import { largeViewText, startConsolePage } from './console_page.js';
import { redrawTheLab, refuseTheLab, startTheLab } from './lab.js';
import { chooseLanguage } from './language_choice.js';
import { openLessonsFrom, readAssets } from './page_assets.js';
import { startProjectorChoice } from './projector.js';
import { t } from './words.js';

// The one-file page as it was loaded, before any script changed it, for card pages (this
// script is the page's last element); the site's files stand apart, so it makes none.
const assets = readAssets();
const pageSource = assets.worker?.source ? `<!DOCTYPE html>\n${document.documentElement.outerHTML}` : null;

// Before any word is shown: the language it is shown in.
const languageProblem = chooseLanguage(location.search, heldCardLanguage());
if (languageProblem) {
    document.getElementById('language-problem').textContent = languageProblem;
}

// Why no program can run here, in one sentence, or null where they can.
function whyNoProgramRuns(assets, memory) {
    if (typeof WebAssembly !== 'object') {
        return t('This browser cannot run WebAssembly, which the programs are compiled to: it may be switched off (by a setting, or by a school\'s policy); switch it on, or open the page in another browser (a current Chromium, Firefox or Safari).');
    }
    if (typeof Worker !== 'function') {
        return t('This browser cannot run scripts in the background, which the programs need: open the page in a current Chromium, Firefox or Safari.');
    }
    if (!assets.worker || !assets.programs) {
        return t('The page is incomplete: it does not say where its programs are; unpack the whole web ZIP again, or open cellsim.html.');
    }
    if (location.protocol === 'file:' && assets.worker.url) {
        return t('Opened from the disk, this page cannot start its programs: open cellsim.html instead, which holds everything in one file, or put this folder on a web space.');
    }
    return memory.problem;
}

// Why the console part's terminal view cannot open, or null where it can.
function whyTheViewCannotOpen() {
    if (typeof Terminal !== 'function') {
        // TRANSLATORS: {file} is the name of a file of the page, such as xterm.js.
        return t('The page is incomplete: {file} did not load; unpack the whole web ZIP again, or open cellsim.html.', { file: 'xterm.js' });
    }
    if (typeof FitAddon !== 'object' || typeof FitAddon.FitAddon !== 'function') {
        return t('The page is incomplete: {file} did not load; unpack the whole web ZIP again, or open cellsim.html.', { file: 'addon-fit.js' });
    }
    return null;
}

// The script before this one tells by this mark, once the page is loaded, whether it ran.
window.cellsimPageStarted = true;

openLessonsFrom(assets);
const programs = { assets, memory: memoryFromAddress(location.search) };
const problem = whyNoProgramRuns(assets, programs.memory);
startConsolePage(programs, problem ?? whyTheViewCannotOpen());
if (problem) {
    refuseTheLab(problem);
} else {
    startTheLab(programs);
    startCards(programs, pageSource);
}
startProjectorChoice((large) => {
    largeViewText(large);
    redrawTheLab();
});
