// Large text for a projector: the page's text half as large again, black on white, across the
// whole width (page.css, html.projector); `changed(large)` is told of every change.
export function startProjectorChoice(changed) {
    const choice = document.getElementById('projector');
    const follow = () => {
        document.documentElement.classList.toggle('projector', choice.checked);
        changed(choice.checked);
    };
    choice.addEventListener('change', follow);
    // A browser may keep the box ticked across a reload: the page follows it from the start.
    if (choice.checked) {
        follow();
    }
}
