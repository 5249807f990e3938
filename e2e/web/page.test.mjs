// The page a person sees on opening it: its title, the 512 x 512 canvas centred and nothing in
// the way, and the first picture in sharp blocks, read back from the canvas and from screenshots
// at several device pixel ratios.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  assertShowsModel,
  CELL_PIXELS,
  CENTRE_CELL,
  cellOf,
  LARGE_VIEWPORT,
  modelAfter,
  outputPath,
  usePageRuns,
  START_COLOR,
  WINDOW_SIZE,
} from './support/pigmora.mjs';

const withRun = usePageRuns();

test('the page is titled Pigmora and shows the 512 x 512 canvas centred, with nothing over it', async () => {
  await withRun({ viewport: LARGE_VIEWPORT }, async (run) => {
    assert.equal(await run.page.title(), 'Pigmora');
    const layout = await run.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      // What a person's pointer meets over the canvas's corners and middle.
      const probes = [[0.01, 0.01], [0.99, 0.01], [0.5, 0.5], [0.01, 0.99], [0.99, 0.99]];
      const covered = probes.filter(([u, v]) => document.elementFromPoint(box.left + u * box.width, box.top + v * box.height) !== canvas);
      return {
        backing: [canvas.width, canvas.height],
        shown: [box.width, box.height],
        margins: [box.left, document.documentElement.clientWidth - box.right],
        covered,
      };
    });
    const margin = (LARGE_VIEWPORT.width - WINDOW_SIZE) / 2;
    assert.deepStrictEqual(layout, {
      backing: [WINDOW_SIZE, WINDOW_SIZE],
      shown: [WINDOW_SIZE, WINDOW_SIZE],
      margins: [margin, margin],
      covered: [],
    });
  });
});

test('the first picture shows the start colour in every cell no blob can have reached', async () => {
  await withRun({}, async (run) => {
    const picture = await run.grab();
    assert.equal(cellOf(picture, CENTRE_CELL), START_COLOR);
    assertShowsModel(assert, picture, await modelAfter([], picture.blobSteps));
  });
});

for (const deviceScaleFactor of [1, 1.5, 2]) {
  test(`each cell is a sharp block of ${CELL_PIXELS * deviceScaleFactor} device pixels at device pixel ratio ${deviceScaleFactor}`, async () => {
    await withRun({ deviceScaleFactor, viewport: LARGE_VIEWPORT }, async (run) => {
      // A painted stroke gives the blocks neighbours of other colours, where smoothing would show.
      await run.drag('left', [256, 256], [[256, 236]]);
      const shown = await run.screenshotCells();
      const picture = await run.grab();
      const side = WINDOW_SIZE * deviceScaleFactor;
      assert.deepStrictEqual(shown.size, [side, side]);
      assert.deepStrictEqual(shown.nonUniform.slice(0, 8), [], 'cells not shown as uniform blocks');
      // The screenshot shows the canvas's own colours: compare the cells the stroke painted
      // and no blob can reach in the frames between the screenshot and the read-back.
      const model = await modelAfter([['drag', 'left', [256, 256], [[256, 236]]]], picture.blobSteps);
      const wrong = [];
      for (const cy of model.untouched) {
        for (const cx of model.untouched) {
          const at = cy * (WINDOW_SIZE / CELL_PIXELS) + cx;
          if (shown.cells[at] !== model.pixels[at]) wrong.push([cx, cy, shown.cells[at], model.pixels[at]]);
        }
      }
      assert.deepStrictEqual(wrong.slice(0, 8), [], `${wrong.length} cells shown in other colours`);
      if (deviceScaleFactor === 2) {
        await run.page.screenshot({ path: outputPath('page-at-ratio-2.png') });
      }
    });
  });
}
