// What the build writes into the page: where the worker and the programs are, as addresses with
// a version (the site), or as their text (cellsim.html, one file), and in the one file the
// lesson's documents.
export function readAssets() {
    try {
        return JSON.parse(document.getElementById('cellsim-assets').textContent);
    } catch {
        return {};
    }
}

// The one file holds the lesson's documents: its links to them open those copies, each a page
// of its own to read or print.
export function openLessonsFrom(assets) {
    for (const link of document.querySelectorAll('a[data-lesson]')) {
        const html = assets.lessons?.[link.dataset.lesson];
        if (html) {
            link.href = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
            link.target = '_blank';
        }
    }
}
