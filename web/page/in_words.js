// Items named in a sentence as English lists them: "a", "a and b", "a, b and c".
export const listedInWords = (items) => (items.length === 1 ? items[0] : `${items.slice(0, -1).join(', ')} and ${items.at(-1)}`);
