// The page's catalogues (po/page/LANGUAGE.po) against their template (po/page/page.pot): each
// translates every message of the template, by gettext's own tools (msgcmp, msgfmt
// --statistics), with none fuzzy; and each translation keeps its English's {placeholders} and
// HTML tags, which the page fills in or keeps as they are.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';
import { describe, test } from 'node:test';
import { po } from 'gettext-parser';

const folder = process.env.CELLSIM_CATALOGUES;
const template = join(folder, 'page.pot');
const languages = readdirSync(folder).filter((name) => name.endsWith('.po')).map((name) => name.slice(0, -3));
const messagesOf = (file) => Object.values(po.parse(readFileSync(file)).translations)
    .flatMap((messages) => Object.values(messages)).filter((message) => message.msgid !== '');

// A gettext tool's run, in the C locale so that it speaks English: its status and what it said.
function gettextTool(tool, ...args) {
    const ran = spawnSync(tool, args, { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
    return { status: ran.status, said: `${ran.stdout}${ran.stderr}`.trim() };
}

// What a text holds that a translation must keep, each sorted: its placeholders, and its tags.
const placeholders = (text) => (text.match(/\{\w+\}/g) ?? []).sort();
const tags = (text) => (text.match(/<[^>]*>/g) ?? []).sort();

test('there are catalogues besides the template', () => {
    assert.ok(languages.length > 0, `no LANGUAGE.po in ${folder}`);
});

for (const language of languages) {
    describe(`the ${language} catalogue`, () => {
        const file = join(folder, `${language}.po`);

        test('holds every message of the template (msgcmp) and translates all of them, none fuzzy (msgfmt --statistics)', () => {
            const compared = gettextTool('msgcmp', file, template);
            assert.equal(compared.status, 0, compared.said);
            const counted = gettextTool('msgfmt', '--check', '--statistics', '--output-file=/dev/null', file);
            assert.equal(counted.status, 0, counted.said);
            assert.equal(counted.said, `${messagesOf(template).length} translated messages.`);
        });

        test('keeps each message\'s placeholders and tags; a plural form may leave out {count}, as "one" often does', () => {
            const wrong = [];
            for (const message of messagesOf(file).filter((each) => !each.obsolete)) {
                message.msgstr.forEach((translation, form) => {
                    const english = form > 0 && message.msgid_plural ? message.msgid_plural : message.msgid;
                    const plural = message.msgid_plural !== undefined;
                    const without = (list) => (plural ? list.filter((name) => name !== '{count}') : list);
                    if (JSON.stringify(without(placeholders(translation))) !== JSON.stringify(without(placeholders(english)))) {
                        wrong.push(`${message.msgid}: placeholders ${placeholders(translation)} for ${placeholders(english)}`);
                    }
                    if (JSON.stringify(tags(translation)) !== JSON.stringify(tags(english))) {
                        wrong.push(`${message.msgid}: tags ${tags(translation)} for ${tags(english)}`);
                    }
                });
            }
            assert.deepEqual(wrong, []);
        });

        test('writes the page left to right or right to left, and says which', () => {
            const direction = messagesOf(file).find((message) => message.msgctxt === 'text direction' && message.msgid === 'ltr');
            assert.ok(direction, 'no message "ltr" of context "text direction"');
            assert.match(direction.msgstr[0], /^(ltr|rtl)$/);
        });
    });
}

test('the template is what the page\'s sources give now (po/update.sh makes it again)', () => {
    const fresh = join(process.env.CELLSIM_WORK, 'page.pot');
    const made = spawnSync('bash', [join(folder, '..', 'update.sh'), '--template', fresh], { encoding: 'utf8' });
    assert.equal(made.status, 0, made.stderr);
    const english = (file) => messagesOf(file).map((message) => [message.msgctxt ?? '', message.msgid, message.msgid_plural ?? '', message.comments?.extracted ?? '']);
    assert.deepEqual(english(template), english(fresh), 'po/page/page.pot is not what po/update.sh makes from the page now: run po/update.sh');
});
