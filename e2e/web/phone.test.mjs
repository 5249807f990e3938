// The page on a phone: Chromium emulating one (390 x 844 CSS pixels at device pixel ratio 3,
// touch) and driven with real touch events. The canvas fits the screen in sharp blocks, finger
// drags paint what the colour model predicts for their distances in canvas pixels, the controls
// work by touch and by keyboard, and none of the browser's touch gestures act on the canvas.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  assertShowsModel,
  CENTRE,
  CENTRE_CELL,
  GRID_SIZE,
  modelAfter,
  outputPath,
  PHONE,
  usePageRuns,
} from './support/pigmora.mjs';

const withRun = usePageRuns();

const blobs = (run) => run.page.evaluate(() => window.pigmora.blobs);

// Where the page stands in the view: the canvas's box and whether the page is wider than the view.
function layoutOf(run) {
  return run.page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const root = document.documentElement;
    return {
      box: [box.left, box.top, box.right, box.bottom],
      view: [root.clientWidth, window.innerHeight],
      sideways: root.scrollWidth > root.clientWidth,
    };
  });
}

const PHONES = [
  { name: '320 wide at ratio 2', viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 },
  { name: '360 wide at ratio 3', viewport: { width: 360, height: 780 }, deviceScaleFactor: 3 },
  { name: '390 wide at ratio 3', viewport: PHONE.viewport, deviceScaleFactor: 3 },
  { name: '412 wide at ratio 2.625', viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 },
];

for (const phone of PHONES) {
  test(`on a phone ${phone.name} the whole canvas shows, centred, in sharp blocks, with no sideways scroll`, async () => {
    await withRun({ ...PHONE, ...phone }, async (run) => {
      const { box, view, sideways } = await layoutOf(run);
      const [left, top, right, bottom] = box;
      assert.equal(sideways, false);
      assert.ok(left >= 0 && top >= 0 && right <= view[0] && bottom <= view[1], `canvas at ${box} in a view of ${view}`);
      // As large as whole device pixels a cell allow (the layout keeps sizes to 1/64 CSS pixel),
      // and centred to within 8 CSS pixels, where its edge can stand on a device pixel.
      const cellDevicePixels = Math.round(((right - left) * phone.deviceScaleFactor) / GRID_SIZE);
      assert.ok(Math.abs(right - left - (cellDevicePixels * GRID_SIZE) / phone.deviceScaleFactor) <= 1 / 64);
      assert.ok(((cellDevicePixels + 1) * GRID_SIZE) / phone.deviceScaleFactor > view[0]);
      assert.ok(Math.abs(left - (view[0] - right)) < 16, `margins ${left}, ${view[0] - right}`);
      // On the screen each cell is a block of one colour: a stroke gives it neighbours of other
      // colours, where smoothing or uneven cells would show.
      await run.fingerDrag(1, [256, 256], [[256, 232]]);
      const shown = await run.screenshotCells();
      assert.deepStrictEqual(shown.size, [cellDevicePixels * GRID_SIZE, cellDevicePixels * GRID_SIZE]);
      assert.deepStrictEqual(shown.nonUniform.slice(0, 8), [], 'cells not shown as uniform blocks');
    });
  });
}

const FINGER_BUTTONS = [
  [1, 'left', 'lightness'],
  [2, 'right', 'hue'],
  [3, 'middle', 'saturation'],
];

// A drag 12 canvas pixels up from the centre: 9 CSS pixels on this phone.
const UP = [CENTRE, [[256, 244]]];

for (const [fingers, button, component] of FINGER_BUTTONS) {
  test(`a drag of ${fingers} finger${fingers > 1 ? 's' : ''} paints the ${component} predicted for its distance in canvas pixels`, async () => {
    await withRun(PHONE, async (run) => {
      assert.equal(run.shownSide, 384);
      await run.fingerDrag(fingers, ...UP);
      const picture = await run.grab();
      assertShowsModel(assert, picture, await modelAfter([['drag', button, ...UP]], picture.blobSteps));
      // Spread apart as in a pinch, the fingers zoomed nothing and scrolled nothing.
      const view = await run.page.evaluate(() => [window.visualViewport.scale, window.scrollX, window.scrollY]);
      assert.deepStrictEqual(view, [1, 0, 0]);
    });
  });
}

// What a person sees after a stroke of each kind, saved for the documentation.
const STROKES = [
  [1, 'left', [256, 256], [[256, 248]]],
  [2, 'right', [140, 380], [[140, 372]]],
  [3, 'middle', [360, 120], [[360, 108]]],
];

test('after strokes of one, two and three fingers the phone shows the painted cells as sharp 9 x 9 blocks', async () => {
  await withRun(PHONE, async (run) => {
    for (const [fingers, , start, path] of STROKES) await run.fingerDrag(fingers, start, path);
    const shown = await run.screenshotCells();
    const picture = await run.grab();
    assert.deepStrictEqual(shown.size, [1152, 1152]);
    assert.deepStrictEqual(shown.nonUniform.slice(0, 8), [], 'cells not shown as uniform blocks');
    const steps = STROKES.map(([, button, start, path]) => ['drag', button, start, path]);
    const model = await modelAfter(steps, picture.blobSteps);
    assert.ok(model.untouched.includes(64), 'the centre is within reach of the blobs');
    const wrong = [];
    for (const cy of model.untouched) {
      for (const cx of model.untouched) {
        const at = cy * GRID_SIZE + cx;
        if (shown.cells[at] !== model.pixels[at]) wrong.push([cx, cy, shown.cells[at], model.pixels[at]]);
      }
    }
    assert.deepStrictEqual(wrong.slice(0, 8), [], `${wrong.length} cells shown in other colours`);
    await run.tapElement('[data-key]');
    await run.waitFrames(30);
    await run.page.screenshot({ path: outputPath('phone.png') });
  });
});

test('a finger drag that leaves the canvas keeps painting with the outside positions', async () => {
  // From near the bottom edge down over the controls, lifted there, then a tap inside.
  const start = [256, 500];
  const path = [[256, 540]];
  await withRun(PHONE, async (run) => {
    await run.fingerDrag(1, start, path);
    const picture = await run.grab();
    assertShowsModel(assert, picture, await modelAfter([['drag', 'left', start, path]], picture.blobSteps));
  });
});

test('a pen paints lightness with its tip and hue with its barrel button', async () => {
  await withRun(PHONE, async (run) => {
    await run.page.evaluate(() => {
      window.penEvents = [];
      document.getElementById('canvas').addEventListener('pointerdown', (event) => window.penEvents.push(`${event.pointerType} ${event.buttons}`));
    });
    const strokes = [
      ['left', CENTRE, [[256, 244]]],
      ['right', [200, 200], [[200, 188]]],
    ];
    for (const stroke of strokes) await run.penDrag(...stroke);
    assert.deepStrictEqual(await run.page.evaluate(() => window.penEvents), ['pen 1', 'pen 2']);
    const picture = await run.grab();
    const model = await modelAfter(strokes.map((stroke) => ['drag', ...stroke]), picture.blobSteps);
    assertShowsModel(assert, picture, model);
  });
});

const pressedToggles = (run) =>
  run.page.$$eval('[data-button]', (all) => all.map((toggle) => `${toggle.textContent} ${toggle.getAttribute('aria-pressed')}`));

// Each of these is quick: in about 50 frames a blob can reach the centre, and then the model
// has no cell left to compare.
test('a toggle tapped chooses what one finger paints', async () => {
  await withRun(PHONE, async (run) => {
    await run.tapElement('[data-button="2"]');
    await run.fingerDrag(1, ...UP);
    const picture = await run.grab();
    assertShowsModel(assert, picture, await modelAfter([['drag', 'right', ...UP]], picture.blobSteps));
    assert.deepStrictEqual(await pressedToggles(run), ['Lightness false', 'Hue true', 'Saturation false']);
  });
});

test('a toggle reached with the tab key, its focus showing, and pressed with space chooses what one finger paints', async () => {
  await withRun(PHONE, async (run) => {
    const blobsBefore = await blobs(run);
    // From the page itself the tab key reaches the toggles in order.
    for (let tab = 0; tab < 3; ++tab) await run.page.keyboard.press('Tab');
    await run.step(() => run.page.keyboard.press('Space'));
    await run.fingerDrag(1, ...UP);
    const picture = await run.grab();
    assertShowsModel(assert, picture, await modelAfter([['drag', 'middle', ...UP]], picture.blobSteps));
    assert.deepStrictEqual(await pressedToggles(run), ['Lightness false', 'Hue false', 'Saturation true']);
    const focus = await run.page.evaluate(() => [document.activeElement.textContent, getComputedStyle(document.activeElement).outlineStyle]);
    assert.equal(focus[0], 'Saturation');
    assert.notEqual(focus[1], 'none');
    // The space bar pressed the toggle; it added no blob of its own (one could have arrived).
    assert.ok((await blobs(run)) <= blobsBefore + 1);
  });
});

// A new blob leaves again in its first step about half the time (it starts touching the grid
// from outside), and random arrivals are rarer than 1 in 128 frames: 24 presses raise the count
// in several steps unless the button adds nothing.
async function assertAddsBlobs(run, press) {
  let raised = 0;
  for (let count = 0; count < 24; ++count) {
    const before = await blobs(run);
    await run.step(press);
    raised += (await blobs(run)) > before;
  }
  assert.ok(raised >= 3, `only ${raised} of 24 presses added a blob that stayed`);
}

test('the blob button adds blobs by touch', async () => {
  await withRun(PHONE, async (run) => {
    await assertAddsBlobs(run, () => run.tapElement('[data-key]'));
  });
});

test('the blob button adds blobs from the keyboard', async () => {
  await withRun(PHONE, async (run) => {
    await run.page.focus('text=Add a blob');
    await assertAddsBlobs(run, () => run.page.keyboard.press('Enter'));
  });
});

test('a long press and a double tap on the canvas open no menu, select nothing and zoom nothing', async () => {
  await withRun(PHONE, async (run) => {
    await run.page.evaluate(() => {
      window.seen = [];
      for (const type of ['contextmenu', 'selectstart']) {
        window.addEventListener(type, (event) => window.seen.push(`${type} ${event.defaultPrevented}`));
      }
    });
    await run.touch('touchStart', [CENTRE]);
    await run.page.waitForTimeout(1500);
    await run.touch('touchEnd', []);
    for (let tap = 0; tap < 2; ++tap) {
      await run.touch('touchStart', [[200, 200]]);
      await run.touch('touchEnd', []);
    }
    // Where a long press asks for a menu it sends the canvas this event, which is refused.
    await run.page.evaluate(() => {
      const { left, top } = document.getElementById('canvas').getBoundingClientRect();
      const request = { bubbles: true, cancelable: true, clientX: left + 100, clientY: top + 100 };
      document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', request));
    });
    const after = await run.page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('canvas'));
      return {
        seen: window.seen,
        selection: String(window.getSelection()),
        scale: window.visualViewport.scale,
        styles: [style.touchAction, style.userSelect],
      };
    });
    assert.deepStrictEqual(after, { seen: ['contextmenu true'], selection: '', scale: 1, styles: ['none', 'none'] });
    // Presses that did not move painted nothing (where no blob can have been).
    const picture = await run.grab();
    assertShowsModel(assert, picture, await modelAfter([['moveTo', 200, 200]], picture.blobSteps), []);
  });
});

test('a swipe on the canvas scrolls nothing, and the page still scrolls by touch beside it', async () => {
  // A view shorter than the page, so that it could scroll.
  await withRun({ ...PHONE, viewport: { width: 390, height: 480 } }, async (run) => {
    const scrollY = () => run.page.evaluate(() => window.scrollY);
    await run.fingerDrag(1, [256, 400], [[256, 300], [256, 200]]);
    assert.equal(await scrollY(), 0);
    // The same swipe over the line of text under the canvas scrolls the page.
    const session = await run.session();
    const text = await run.page.evaluate(() => {
      const box = document.querySelector('p').getBoundingClientRect();
      return [box.left + 20, box.top + 10];
    });
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: text[0], y: text[1] }] });
    for (let step = 1; step <= 10; ++step) {
      await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: text[0], y: text[1] - 15 * step }] });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await run.page.waitForFunction(() => window.scrollY > 0);
  });
});
