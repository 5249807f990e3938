// The frame rate measured in the page: 60 frames a second, whether the browser calls back at
// the display's 60 Hz or, with its frame-rate limit off, as often as it can (a stand-in for a
// faster display: the page must skip the early callbacks).

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, PageRun, recordFigure, servePage } from './support/pigmora.mjs';

const WARM_UP_MS = 1000;
const MEASURE_MS = 5000;

let server;

before(async () => {
  server = await servePage();
});

after(async () => {
  await server?.close();
});

// Frames the page presented and animation callbacks it got over MEASURE_MS, timed in the page.
async function measure(flags) {
  const browser = await launchBrowser(flags);
  try {
    const run = await PageRun.open(browser, server.url);
    await run.page.waitForTimeout(WARM_UP_MS);
    return await run.page.evaluate(
      (span) =>
        new Promise((resolve) => {
          let callbacks = 0;
          let start = null;
          let startFrames = 0;
          const tick = (time) => {
            if (start === null) {
              start = time;
              startFrames = window.pigmora.frames;
            } else {
              ++callbacks;
            }
            if (time - start < span) return requestAnimationFrame(tick);
            const seconds = (time - start) / 1000;
            resolve({ framesPerSecond: (window.pigmora.frames - startFrames) / seconds, callbacksPerSecond: callbacks / seconds });
          };
          requestAnimationFrame(tick);
        }),
      MEASURE_MS,
    );
  } finally {
    await browser.close();
  }
}

test('60 frames a second over 5 seconds at the display rate', async () => {
  const rate = await measure([]);
  recordFigure(`frame rate at the display's rate: ${rate.framesPerSecond.toFixed(2)} frames/s ` +
               `(${rate.callbacksPerSecond.toFixed(1)} callbacks/s)`);
  assert.ok(Math.abs(rate.framesPerSecond - 60) <= 1, `${rate.framesPerSecond.toFixed(2)} frames/s`);
});

test('60 frames a second over 5 seconds when callbacks come faster', async () => {
  const rate = await measure(['--disable-frame-rate-limit']);
  recordFigure(`frame rate with callbacks unlimited: ${rate.framesPerSecond.toFixed(2)} frames/s ` +
               `(${rate.callbacksPerSecond.toFixed(1)} callbacks/s)`);
  assert.ok(rate.callbacksPerSecond > 70, `only ${rate.callbacksPerSecond.toFixed(1)} callbacks/s: nothing to skip`);
  assert.ok(Math.abs(rate.framesPerSecond - 60) <= 1, `${rate.framesPerSecond.toFixed(2)} frames/s`);
});
