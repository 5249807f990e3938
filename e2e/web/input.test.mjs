// Input beyond painting: the right and middle buttons over the canvas leave the page alone, the
// space bar adds blobs without scrolling, the wheel scrolls nothing over the canvas, and a
// drag stops when the page loses the focus, as the desktop window's does.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  assertShowsModel,
  CENTRE,
  CENTRE_CELL,
  cellOf,
  modelAfter,
  usePageRuns,
} from './support/pigmora.mjs';

const withRun = usePageRuns();

// Records, on the window after the canvas has seen them, which events the page kept for itself.
function watchDefaults(run) {
  return run.page.evaluate(() => {
    window.seen = [];
    for (const type of ['contextmenu', 'mousedown', 'auxclick']) {
      window.addEventListener(type, (event) => window.seen.push(`${type} ${event.button} ${event.defaultPrevented}`));
    }
  });
}

const scrollY = (run) => run.page.evaluate(() => window.scrollY);

test('the right button opens no context menu and the middle button starts no auto-scroll', async () => {
  await withRun(async (run) => {
    await watchDefaults(run);
    await run.moveTo(...CENTRE);
    for (const button of ['right', 'middle']) {
      await run.press(button);
      await run.moveTo(300, 400);
      await run.release(button);
      await run.moveTo(...CENTRE);
    }
    const seen = await run.page.evaluate(() => window.seen);
    // The press's default action (the menu, auto-scroll, selection) is prevented; the page
    // itself would scroll with auto-scroll and did not.
    assert.ok(seen.includes('mousedown 2 true'), seen.join('; '));
    assert.ok(seen.includes('contextmenu 2 true'), seen.join('; '));
    assert.ok(seen.includes('mousedown 1 true'), seen.join('; '));
    assert.equal(await scrollY(run), 0);
  });
});

test('the space bar adds blobs and does not scroll the page', async () => {
  await withRun(async (run) => {
    const scrollable = await run.page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight);
    assert.ok(scrollable, 'the page fits the view: nothing could scroll');
    // A new blob leaves again in its first step about half the time (it starts touching the
    // grid from outside); random arrivals are rarer than 1 in 128 frames. So 24 presses, each
    // with frames of its own, raise the count in several steps unless space adds nothing.
    let raised = 0;
    for (let press = 0; press < 24; ++press) {
      const before = await run.page.evaluate(() => window.pigmora.blobs);
      await run.step(() => run.page.keyboard.press('Space'));
      raised += (await run.page.evaluate(() => window.pigmora.blobs)) > before;
    }
    assert.ok(raised >= 3, `only ${raised} of 24 presses added a blob that stayed`);
    assert.equal(await scrollY(run), 0);
  });
});

test('the wheel turned over the canvas scrolls nothing, and the page still scrolls beside it', async () => {
  await withRun(async (run) => {
    await run.moveTo(...CENTRE);
    for (let notch = 0; notch < 3; ++notch) await run.step(() => run.page.mouse.wheel(0, 100));
    assert.equal(await scrollY(run), 0);
    // Beside the canvas the same turns scroll the page, so the check above means something.
    await run.page.mouse.move(600, 300);
    await run.page.mouse.wheel(0, 100);
    await run.page.waitForFunction(() => window.scrollY > 0);
  });
});

// The page loses the focus to another tab of the browser, as when a person switches tabs.
async function giveFocusToAnotherTab(run) {
  const other = await run.context.newPage();
  await other.bringToFront();
  await run.page.waitForFunction(() => !document.hasFocus());
  await run.waitFrames(2);
  return other;
}

async function takeFocusBack(run) {
  await run.page.bringToFront();
  await run.page.waitForFunction(() => document.hasFocus());
  await run.waitFrames(2);
}

// Playwright lets every tab believe it has the focus; switched off, the page sees it leave.
async function withRealFocus(run) {
  const session = await run.context.newCDPSession(run.page);
  await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  await run.page.bringToFront();
  await run.page.waitForFunction(() => document.hasFocus());
}

const STROKE = [
  ['moveTo', ...CENTRE],
  ['press', 'left'],
  ['moveTo', 256, 246],
];
// Would lighten the centre a second time, to white, if the drag went on.
const SECOND_STROKE = [['moveTo', 256, 236]];

test('a drag stops painting when the page loses the focus in the middle of it', async () => {
  await withRun(async (run) => {
    await withRealFocus(run);
    await run.play(STROKE);
    await giveFocusToAnotherTab(run);
    await run.play([...SECOND_STROKE, ['release', 'left']]);
    const picture = await run.grab();
    // With the focus gone every button reads as up, though the left one is still held.
    const model = await modelAfter([...STROKE, ['release', 'left'], ...SECOND_STROKE], picture.blobSteps);
    assertShowsModel(assert, picture, model);
    assert.equal(cellOf(picture, CENTRE_CELL), 0xdf9f9f); // one 10-pixel stroke, not two
  });
});

test('a drag paints again once the focus has come back', async () => {
  await withRun(async (run) => {
    await withRealFocus(run);
    await giveFocusToAnotherTab(run);
    await takeFocusBack(run);
    const steps = [['drag', 'left', CENTRE, [[256, 246]]]];
    await run.play(steps);
    const picture = await run.grab();
    assertShowsModel(assert, picture, await modelAfter(steps, picture.blobSteps));
  });
});
