// Painting with the mouse: each drag is predicted cell by cell by the desktop tests' colour
// model and compared with every cell no blob can have reached by the time the canvas is read.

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

// Plays the steps on a fresh page, then on the model, and compares the two.
async function playAndCompare(steps, mustCover = [CENTRE_CELL]) {
  let picture;
  await withRun(async (run) => {
    await run.play(steps);
    picture = await run.grab();
    assert.deepStrictEqual(run.errors, []);
  });
  const model = await modelAfter(steps, picture.blobSteps);
  assertShowsModel(assert, picture, model, mustCover);
  return picture;
}

test('a left drag upward of 10 pixels from the centre lightens it to exactly 0xDF9F9F', async () => {
  const picture = await playAndCompare([['drag', 'left', CENTRE, [[256, 246]]]]);
  // Lightness 0.5 + 0.25 within 16 cells of the origin: HSL (0, 0.5, 0.75), q = 0.875 -> 223,
  // p = 0.625 -> 159.
  assert.equal(cellOf(picture, CENTRE_CELL), 0xdf9f9f);
  assert.equal(cellOf(picture, [64 + 16, 64]), 0xdf9f9f);
});

test('a right drag changes the hue', async () => {
  const picture = await playAndCompare([['drag', 'right', CENTRE, [[256, 246]]]]);
  assert.equal(cellOf(picture, CENTRE_CELL), 0x7fbf3f); // hue 0.25 at the origin
});

test('a middle drag changes the saturation', async () => {
  const picture = await playAndCompare([['drag', 'middle', CENTRE, [[256, 246]]]]);
  assert.equal(cellOf(picture, CENTRE_CELL), 0xdf1f1f); // saturation 0.75 at the origin
});

test('a sideways drag from an off-centre origin, in two moves, paints from the frozen origin', async () => {
  await playAndCompare([['drag', 'right', [163, 350], [[190, 338], [150, 330]]]], [[40, 87], CENTRE_CELL]);
});

test('two buttons held at once paint with the first in the order left, right, middle', async () => {
  await playAndCompare([
    ['moveTo', 256, 256],
    ['press', 'middle'],
    ['press', 'right'],
    ['moveTo', 240, 250],
    ['release', 'middle'],
    ['moveTo', 230, 262],
    ['release', 'right'],
  ]);
});

test('a drag released above the canvas paints with the outside positions', async () => {
  // From 4 pixels below the top edge to 6 above it, released there, then back inside without a
  // button. Clamped to the edge the drag would move 4 pixels, not 10; a release missed outside
  // would keep painting on the way back.
  await playAndCompare([
    ['drag', 'left', [256, 4], [[256, -6]]],
    ['moveTo', 256, 100],
  ]);
});

test('a drag leaving to the left is reported with negative positions', async () => {
  await playAndCompare([
    ['drag', 'left', [6, 256], [[-30, 240]]],
    ['moveTo', 200, 256],
  ]);
});
