// The lab's division tree: cell 1, its daughters 2 and 3, and so on (cell k's daughters are
// 2k and 2k + 1), drawn as SVG, each cell printed or waiting in the queue.
import { t, tn } from './words.js';

// The lab draws at most this many cells: six generations of divisions.
export const labMostCells = 127;

const svgNamespace = 'http://www.w3.org/2000/svg';
function svgElement(name, attributes) {
    const element = document.createElementNS(svgNamespace, name);
    for (const [key, value] of Object.entries(attributes)) {
        element.setAttribute(key, value);
    }
    return element;
}

// What a cell is once `shown` cells are printed. Cell k's daughters are cells 2k and 2k + 1.
// `state` is 'divided', 'toBePrinted' or 'toDivide' (waiting in the queue for it).
function cellState(generation, cell, shown) {
    if (generation === 'list') {
        // Printing a cell puts its two daughters at the back of the queue.
        if (cell <= shown) {
            return { made: true, printed: true, state: 'divided' };
        }
        return { made: cell <= 2 * shown + 1, printed: false, state: 'toBePrinted' };
    }
    // A tree cell prints as it is made; cell j divides once cells 1 to 2j - 1 are out.
    if (cell > shown) {
        return { made: false, printed: false, state: null };
    }
    const divided = 2 * cell + 1 <= shown;
    return { made: true, printed: true, state: divided ? 'divided' : 'toDivide' };
}

// A cell in words: its number, its state and, where `shown`, that every view shows it.
function cellInWords(cell, state, shown) {
    switch (state) {
    case 'divided':
        // TRANSLATORS: {cell} is a cell's number in the division tree; "shown": every view shows it.
        return shown ? t('Cell {cell}: printed, then divided, shown', { cell }) : t('Cell {cell}: printed, then divided', { cell });
    case 'toBePrinted':
        // TRANSLATORS: {cell} is a cell's number in the division tree; "shown": every view shows it.
        return shown ? t('Cell {cell}: made, waiting in the queue to be printed, shown', { cell }) : t('Cell {cell}: made, waiting in the queue to be printed', { cell });
    default:
        // TRANSLATORS: {cell} is a cell's number in the division tree; "shown": every view shows it.
        return shown ? t('Cell {cell}: printed, waiting in the queue to divide, shown', { cell }) : t('Cell {cell}: printed, waiting in the queue to divide', { cell });
    }
}

// How the tree is drawn, in CSS pixels at the page's usual text size, whatever the screen: a
// circle a finger or a mouse can hit, its number large enough to read (page.css). Where the
// deepest row needs more room than the box has, the box scrolls sideways rather than the tree
// shrinking. With larger text (for a projector) the tree grows with it.
const circleRadius = 15;
const slotWidth = 2 * circleRadius + 8;
const rowHeight = 60;
const textScale = () => parseFloat(getComputedStyle(document.documentElement).fontSize) / 16 || 1;

// The printed cells before and after `cell` in the order of their numbers, which is the order
// of the tree's rows, each left to right; its mother and first daughter.
function neighbour(key, cell, printed) {
    switch (key) {
    case 'ArrowLeft':
        return cell - 1;
    case 'ArrowRight':
        return cell + 1;
    case 'ArrowUp':
        return Math.floor(cell / 2);
    case 'ArrowDown':
        return 2 * cell;
    case 'Home':
        return 1;
    case 'End':
        return printed;
    default:
        return null;
    }
}

// The division tree once `shown` of the run's cells are out, `selected` highlighted; choosing a
// printed cell calls choose(cell). Drawn into `box`, with what it shows said in `note`. The
// tree is one stop of the Tab key: the arrow keys move from cell to cell within it.
export function drawDivisionTree(box, note, run, shown, selected, choose) {
    const drawn = Math.min(labMostCells, 2 * shown + 1);
    const levels = Math.floor(Math.log2(drawn)) + 1;
    const scale = textScale();
    const radius = circleRadius * scale;
    const width = Math.max(box.clientWidth, 2 ** (levels - 1) * slotWidth * scale);
    const height = levels * rowHeight * scale;
    const svg = svgElement('svg', {
        width,
        height,
        viewBox: `0 0 ${width} ${height}`,
        role: 'group',
        // TRANSLATORS: {last} is the number of the last cell the tree can show.
        'aria-label': t('The division tree of cells 1 to {last}', { last: Math.min(run.total, labMostCells) }),
    });
    const position = (cell) => {
        const level = Math.floor(Math.log2(cell));
        const across = width / 2 ** level;
        return { x: (cell - 2 ** level + 0.5) * across, y: (level * rowHeight + circleRadius + 6) * scale };
    };
    for (let cell = 2; cell <= drawn; cell += 1) {
        const state = cellState(run.generation, cell, shown);
        if (state.made) {
            const from = position(Math.floor(cell / 2));
            const to = position(cell);
            svg.append(svgElement('line', { x1: from.x, y1: from.y, x2: to.x, y2: to.y, class: 'tree-edge' }));
        }
    }
    const printed = Math.min(shown, labMostCells);
    const hadFocus = box.contains(document.activeElement);
    for (let cell = 1; cell <= drawn; cell += 1) {
        const state = cellState(run.generation, cell, shown);
        if (!state.made) {
            continue;
        }
        const { x, y } = position(cell);
        const current = cell === selected;
        const node = svgElement('g', {
            class: `tree-cell ${state.printed ? 'printed' : 'waiting'}${current ? ' current' : ''}`,
            'aria-label': cellInWords(cell, state.state, current),
        });
        if (state.printed) {
            node.setAttribute('role', 'button');
            node.setAttribute('tabindex', current ? '0' : '-1');
            node.addEventListener('click', () => choose(cell));
            node.addEventListener('keydown', (event) => {
                if (event.key === 'Enter' || event.key === ' ') {
                    event.preventDefault();
                    choose(cell);
                    return;
                }
                const next = neighbour(event.key, cell, printed);
                if (next !== null) {
                    event.preventDefault();
                    if (next >= 1 && next <= printed) {
                        choose(next);
                    }
                }
            });
        }
        node.append(svgElement('circle', { cx: x, cy: y, r: radius }));
        const label = svgElement('text', { x, y: y + 5 * scale, 'text-anchor': 'middle' });
        label.textContent = String(cell);
        node.append(label);
        const title = svgElement('title', {});
        title.textContent = cellInWords(cell, state.state, false);
        node.append(title);
        svg.append(node);
    }
    box.replaceChildren(svg);
    const chosen = svg.querySelector('.current');
    if (hadFocus) {
        chosen?.focus();
    }
    // The note says what the circles are, which differs with the kind of cell.
    if (run.generation === 'list') {
        // TRANSLATORS: the tree shows at most {most} cells; {count} is how many cells the run grew.
        note.textContent = tn('Filled circles are printed cells: choose one to read it (the arrow keys move between them). Open circles are cells made and waiting in the queue to be printed. The tree shows at most {most} cells (six generations of divisions); the lab keeps the one cell of this run to read.',
            'Filled circles are printed cells: choose one to read it (the arrow keys move between them). Open circles are cells made and waiting in the queue to be printed. The tree shows at most {most} cells (six generations of divisions); the lab keeps all {count} cells of this run to read.',
            run.total, { most: labMostCells });
    } else {
        // TRANSLATORS: the tree shows at most {most} cells; {count} is how many cells the run grew.
        note.textContent = tn('Filled circles are printed cells: choose one to read it (the arrow keys move between them). A printed cell without daughters waits in the queue to divide. The tree shows at most {most} cells (six generations of divisions); the lab keeps the one cell of this run to read.',
            'Filled circles are printed cells: choose one to read it (the arrow keys move between them). A printed cell without daughters waits in the queue to divide. The tree shows at most {most} cells (six generations of divisions); the lab keeps all {count} cells of this run to read.',
            run.total, { most: labMostCells });
    }
}
