// Reads a printed page back as a teacher sees it: renders a PDF's pages with poppler's pdftoppm
// and finds, in the pixels, the ruled lines one writes on and how far down each page is inked.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import jsQR from 'jsqr';
import { PNG } from 'pngjs';

export const millimetres = (pixels, dpi) => (pixels / dpi) * 25.4;

// Every page of <pdf> as grey pixels, one byte a pixel (0 black, 255 white).
export function renderPages(pdf, dpi) {
    const folder = mkdtempSync(join(tmpdir(), 'cellsim-pages-'));
    try {
        execFileSync('pdftoppm', ['-r', String(dpi), '-gray', '-png', pdf, join(folder, 'page')]);
        return readdirSync(folder).sort().map((file) => {
            const png = PNG.sync.read(readFileSync(join(folder, file)));
            const grey = new Uint8Array(png.width * png.height);
            for (let index = 0; index < grey.length; index += 1) {
                grey[index] = png.data[index * 4];
            }
            return { width: png.width, height: png.height, grey };
        });
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

const dark = (page, x, y) => page.grey[y * page.width + x] < 200;

// The longest run of dark pixels in row y: [start, end).
function longestRun(page, y) {
    let best = [0, 0];
    let start = -1;
    for (let x = 0; x <= page.width; x += 1) {
        if (x < page.width && dark(page, x, y)) {
            if (start < 0) {
                start = x;
            }
        } else if (start >= 0) {
            if (x - start > best[1] - best[0]) {
                best = [start, x];
            }
            start = -1;
        }
    }
    return best;
}

// The lines to write on: dark horizontal runs at least <minimum> mm long whose two ends are
// free, with nothing just above or below them: a table's rows and a box's edges end in the
// table's or box's sides and are not counted. Each line's height on the page in mm, top first.
export function ruledLines(page, dpi, { minimum = 100 } = {}) {
    const least = Math.round((minimum / 25.4) * dpi);
    const reach = Math.max(3, Math.round((1.5 / 25.4) * dpi));
    const endFree = (x, y) => {
        for (let dy = 2; dy <= reach; dy += 1) {
            for (let dx = -1; dx <= 1; dx += 1) {
                const column = Math.min(page.width - 1, Math.max(0, x + dx));
                if (dark(page, column, y - dy) || dark(page, column, y + dy)) {
                    return false;
                }
            }
        }
        return true;
    };
    const lines = [];
    let previous = -10;
    for (let y = reach; y < page.height - reach; y += 1) {
        const [start, end] = longestRun(page, y);
        if (end - start < least) {
            continue;
        }
        // A line a pixel or two thick is one line.
        const sameLine = y - previous <= 2;
        previous = y;
        if (!sameLine && endFree(start, y) && endFree(end - 1, y)) {
            lines.push(millimetres(y, dpi));
        }
    }
    return lines;
}

// How far down the page, in mm, the lowest ink stands above <bottom> mm (where the page number
// is printed).
export function lowestInk(page, dpi, bottom) {
    const last = page.height - Math.round((bottom / 25.4) * dpi);
    for (let y = last - 1; y >= 0; y -= 1) {
        for (let x = 0; x < page.width; x += 1) {
            if (dark(page, x, y)) {
                return millimetres(y, dpi);
            }
        }
    }
    return 0;
}

// The QR pictures on a rendered page, read in overlapping windows <size> mm square (each a
// little larger than one picture, so that a window holds a picture whole, and jsQR, which reads
// one code a time, sees one): each code once, with its printed width and place in mm.
export function readQrCodes(page, dpi, size) {
    const side = Math.min(page.width, page.height, Math.round((size / 25.4) * dpi));
    const step = Math.round(side / 4);
    const rgba = new Uint8ClampedArray(side * side * 4);
    const found = new Map();
    for (let top = 0; top + side <= page.height; top += step) {
        for (let left = 0; left + side <= page.width; left += step) {
            for (let y = 0; y < side; y += 1) {
                for (let x = 0; x < side; x += 1) {
                    const grey = page.grey[(top + y) * page.width + left + x];
                    const at = (y * side + x) * 4;
                    rgba[at] = grey;
                    rgba[at + 1] = grey;
                    rgba[at + 2] = grey;
                    rgba[at + 3] = 255;
                }
            }
            const code = jsQR(rgba, side, side, { inversionAttempts: 'dontInvert' });
            // Text alone may pass for an empty code; that is no picture read.
            if (code && code.data !== '' && !found.has(code.data)) {
                const { topLeftCorner, topRightCorner, bottomLeftCorner } = code.location;
                const width = Math.hypot(topRightCorner.x - topLeftCorner.x, topRightCorner.y - topLeftCorner.y);
                found.set(code.data, {
                    width: millimetres(width, dpi),
                    left: millimetres(left + topLeftCorner.x, dpi),
                    top: millimetres(top + topLeftCorner.y, dpi),
                    bottom: millimetres(top + bottomLeftCorner.y, dpi),
                });
            }
        }
    }
    return [...found].map(([data, place]) => ({ data, ...place }));
}
