// The page for a screen reader and a keyboard: the live region says on each screen what the game printed,
// in logical Hebrew (the game's own texts, the question and its answers as the question set has them,
// the scores with their change, the winner), the seconds only at the start and at the last three;
// axe-core finds no violation on any screen; Tab goes over every control in order, each with a focus ring.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { servedPageAndBrowser } from './lib/browser.mjs';
import { openGame, press, pressesOf } from './lib/game_page.mjs';

const session = servedPageAndBrowser();
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The game's texts by their names, as src/game/texts.txt writes them.
const texts = Object.fromEntries(readFileSync(path.join(root, 'src/game/texts.txt'), 'utf8').split('\n')
  .map((line) => /^(k\w+) "(.*)"$/.exec(line)).filter(Boolean).map((match) => [match[1], match[2].trim()]));

// The questions of a topic's source, each its text and four answers in the order they are shown.
function questionsOf(stem) {
  const lines = readFileSync(path.join(root, 'data/questions', `${stem}.txt`), 'utf8').split('\n');
  const questions = [];
  for (const line of lines) {
    if (line.startsWith('? ')) questions.push({ text: line.slice(2).trim(), answers: [], right: 0 });
    if (line.startsWith('* ')) questions.at(-1).right = questions.at(-1).answers.length + 1;
    if (/^[*-] /.test(line)) questions.at(-1).answers.push(line.slice(2).trim());
  }
  return questions;
}

const liveLines = (page) => page.locator('#live p').allTextContents();

async function noViolations(page, screen) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => (await window.axe.run()).violations
    .map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], `axe on ${screen}`);
}

const names = 'n gbh<enter> nuho<enter>';
// The players' names as they read: g b h and n u h o on their keys.
const [first, second] = ['\u05e2\u05e0\u05d9', '\u05de\u05d5\u05d9\u05dd'];

test('the live region says what each screen says; axe finds nothing on any of them', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  // With the keys on the page too, which axe looks at as well.
  await page.locator('#touch').click();
  const seconds = (n) => page.evaluate((left) => ChidonPage.text('secondsLeft', { seconds: left }), n);
  const at = async (wait) => page.waitForFunction((w) => window.chidon.waitingFor === w && window.chidon.waiting, wait);
  const screens = [
    { rule: 'the greeting', keys: '', wait: 'yesNo', says: [texts.kGreeting, texts.kInstructionsOffer] },
    { rule: 'a name being typed, after its prompt', keys: 'n gb', wait: 'name', says: [`${texts.kRightNamePrompt} \u05e2\u05e0`] },
    { rule: 'whose turn, the scores and the stake asked', keys: 'h<enter> nuho<enter>', wait: 'stake',
      says: (lines) => lines.length === 3 && lines[0] === `150 ${first}` && lines[1] === `150 ${second}` &&
                       lines[2].endsWith(texts.kBetPrompt) },
    { rule: 'the stake typed', keys: '25', wait: 'stake', says: (lines) => lines.includes('25') },
    { rule: 'the topic menu: the title with the player, each topic with its number', keys: '<enter>', wait: 'topic',
      says: (lines) => lines[0].endsWith(texts.kMenuTitle) && lines.slice(1).join() ===
        ['\u05d1\u05e8\u05db\u05d5\u05ea .1', '\u05d7\u05d2\u05d9\u05dd .2', '\u05de\u05df \u05d4\u05ea\u05e0\u05da .3',
         '\u05de\u05e7\u05d5\u05de\u05d5\u05ea \u05d1\u05d0\u05e8\u05e5 .4'].join() },
  ];
  for (const s of screens) {
    await press(page, pressesOf(s.keys));
    await at(s.wait);
    const lines = await liveLines(page);
    if (typeof s.says === 'function') assert.ok(s.says(lines), `${s.rule}: ${lines.join(' | ')}`);
    else assert.deepEqual(lines, s.says, s.rule);
    await noViolations(page, s.rule);
  }

  // A question of the holidays: its text and its answers, each with its number, as the source has them.
  await press(page, ['Digit2']);
  await at('answer');
  let lines = await liveLines(page);
  const question = questionsOf('hagim').find((q) => q.text === lines[2]);
  assert.ok(question, `the question read is one of the topic's: ${lines[2]}`);
  assert.deepEqual(lines.slice(3, 7), question.answers.map((answer, i) => `${answer} (${i + 1}`),
                   'its answers in the order shown, each with its number at its end');
  assert.equal(lines.at(-1), await seconds(10), 'the seconds at the start');
  await noViolations(page, 'a question');
  // Any other key ends a second early (on a slow machine a second of its own may pass as well): the count
  // is said again only at the last three.
  let left = 10;
  while (left > 3) {
    await press(page, ['KeyX']);
    await page.waitForFunction((n) => window.chidon.secondsLeft < n, left);
    left = await page.evaluate(() => window.chidon.secondsLeft);
  }
  lines = await liveLines(page);
  const lastThree = await Promise.all([1, 2, 3].filter((n) => n <= left).map(seconds));
  assert.ok(lastThree.includes(lines.at(-1)), `the seconds said at the last three: ${lines.at(-1)}`);
  assert.ok(!lines.some((line) => /^\d+$/.test(line)), `the count itself is not read: ${lines}`);

  // The answer's result, and the score with its change.
  await press(page, ['Digit1']);
  await page.waitForFunction(() => document.querySelectorAll('#live p').length === 8);
  lines = await liveLines(page);
  const feedback = [texts.kAnswerNotCorrect, texts.kHowComeYouDoNotKnow, texts.kWhereDidYouLearnThat, texts.kTragicError,
                    texts.kNeedsImprovement, texts.kVeryRight, texts.kYouAreAGenius, texts.kCorrectAnswer, texts.kYouAreGood,
                    texts.kCorrectAnswerExclaimed];
  assert.ok(lines.some((line) => feedback.includes(line)), `a feedback message: ${lines}`);
  assert.ok(lines.some((line) => /^(175|125) \S+ \((\+50|-25)\)$/.test(line)), `the score's change: ${lines}`);

  await noViolations(page, 'the feedback');

  // Everything staked on a wrong answer: the other player's victory, then the farewell.
  await at('stake');
  const loser = (await liveLines(page)).at(-1).split(' ')[0];
  await press(page, pressesOf('150<enter> 3'));
  await at('answer');
  const text = (await liveLines(page))[2];
  const bible = questionsOf('bible').find((q) => q.text === text);
  assert.ok(bible, `the question read is one of the topic's: ${text}`);
  await press(page, [`Digit${bible.right === 1 ? 2 : 1}`]);
  await at('anyKey');
  const winner = loser === first ? second : first;
  assert.deepEqual(await liveLines(page), [`${winner} ${texts.kWinner}`], 'the winner');
  await noViolations(page, 'the victory');
  await press(page, ['KeyX']);
  await page.waitForFunction(() => document.querySelectorAll('#live p').length === 6);
  assert.deepEqual(await liveLines(page), [texts.kCreditGame, texts.kCreditPlayers, texts.kCreditMaking,
                                           texts.kCreditQuestions, texts.kCreditPictures, texts.kGoodbye], 'the farewell');
  await press(page, ['KeyX']);
  await page.waitForFunction(() => window.chidon.ended === 'farewell');
  assert.ok(await page.locator('#again').isVisible(), 'a line says how to play again');
  await noViolations(page, 'after the farewell');
});

test('Tab goes over the screen and every control in order, each with a focus ring', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await page.locator('#touch').click();
  await page.waitForFunction(() => document.querySelectorAll('#keys [data-key]').length === 2);
  // Back to the screen from the key after it, as a keyboard comes to it.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Shift+Tab');
  const order = [];
  for (let i = 0; i < 10; i += 1) {
    if (i > 0) await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => {
      const focused = document.activeElement;
      const ring = getComputedStyle(focused).outlineStyle;
      return `${focused.dataset.key ?? focused.id}${ring === 'none' ? ' (no ring)' : ''}`;
    }));
  }
  assert.deepEqual(order, ['screen', 'f', 'n', 'fullscreen', 'sound', 'touch', 'folder-button', 'files-button',
                           'seconds', 'show-answer']);
  assert.equal(await page.evaluate(() => window.chidon.keysSeen), 0, 'Tab is no key of the game');
});
