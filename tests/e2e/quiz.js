// The quiz on the panel as a player reads it: its question, and which of its buttons holds the
// right answer and which a wrong one, found by the options' texts in the quiz's own record.
// The game draws the order of the quizzes and of their options, so a test never assumes one.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { byPath, objectText } = require('./harness');

const QUIZZES = path.resolve(__dirname, '..', '..', 'content', 'quizzes');
const QUIZ = 'Canvas/Quiz';
const same = (a, b) => a.replace(/\s+/g, ' ').trim() === b.replace(/\s+/g, ' ').trim();

function records() {
  return fs.readdirSync(QUIZZES).filter((name) => name.endsWith('.json'))
      .map((name) => ({ file: name, ...JSON.parse(fs.readFileSync(path.join(QUIZZES, name))) }));
}

// Once the panel shows a quiz: { record, question, labels, right, wrong }, right and wrong being
// the 1-based numbers of the option buttons (Canvas/Quiz/OptionN).
async function shownQuiz(page) {
  await page.locator(byPath(QUIZ)).waitFor({ state: 'visible' });
  const question = await objectText(page, `${QUIZ}/Question`);
  const record = records().find((r) => same(r.question, question || ''));
  if (!record) throw new Error(`no quiz record asks "${question}"`);
  const labels = [];
  for (let n = 1; n <= record.options.length; n++) {
    labels.push(await objectText(page, `${QUIZ}/Option${n}/Label`));
  }
  const rightText = record.options[record.correctIndex];
  const right = labels.findIndex((label) => label === rightText) + 1;
  if (right === 0) throw new Error(`"${rightText}" is on no option: ${JSON.stringify(labels)}`);
  const wrong = labels.findIndex((label, i) => i + 1 !== right && record.options.includes(label)) + 1;
  return { record, question, labels, right, wrong };
}

module.exports = { shownQuiz };
