// Hands the browser `blob` to save as a file named `name`, as a download link does.
export function offerDownload(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    // The browser may still be reading the blob when the click returns.
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}
