// Figures of the built page, for people to read (not pass/fail): what a visitor downloads, raw
// and gzip-compressed; the time from navigation to the first frame in headless Chromium; and
// the work of one frame in the page, timed with performance.now() around it, at 8 blobs.
//   node e2e/web/measure.mjs [--screenshot docs/web-screenshot.png]
// The screenshot shows the page after strokes with the right and middle buttons and a few blobs.

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { LARGE_VIEWPORT, launchBrowser, PAGE_FOLDER, PageRun, servePage } from './support/pigmora.mjs';

const PAGE_FILES = ['index.html', 'pigmora.js', 'pigmora.wasm'];
const LOADS = 9;
const BLOBS = 8;
const SAMPLED_FRAMES = 300;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

function downloadSizes() {
  let raw = 0;
  let compressed = 0;
  const lines = [];
  for (const name of PAGE_FILES) {
    const bytes = fs.readFileSync(path.join(PAGE_FOLDER, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += gzipped;
    lines.push(`  ${name}: ${bytes.length} bytes, ${gzipped} gzip`);
  }
  return [`download: ${(raw / 1024).toFixed(1)} KiB, ${(compressed / 1024).toFixed(1)} KiB gzip -9`, ...lines];
}

// Navigation start to the first frame's end, and to the first paint, over fresh contexts (the
// first load, with a cold browser, is reported apart).
async function firstFrameTimes(browser, url) {
  const frames = [];
  const paints = [];
  let cold = null;
  for (let load = 0; load <= LOADS; ++load) {
    const run = await PageRun.open(browser, url);
    const times = await run.page.evaluate(() => {
      const paint = performance.getEntriesByName('first-paint')[0];
      return { frame: window.pigmora.firstFrameAt, paint: paint ? paint.startTime : NaN };
    });
    await run.close();
    if (load === 0) {
      cold = times;
    } else {
      frames.push(times.frame);
      paints.push(times.paint);
    }
  }
  return [
    `navigation to first frame: median ${median(frames).toFixed(0)} ms over ${LOADS} loads ` +
      `(range ${Math.min(...frames).toFixed(0)}-${Math.max(...frames).toFixed(0)}); first paint ` +
      `median ${median(paints).toFixed(0)} ms; cold browser ${cold.frame.toFixed(0)} ms`,
  ];
}

// Work of up to `frames` frames the page runs next, of those with `blobs` or more blobs on
// screen.
function sampleFrameWork(run, blobs, frames) {
  return run.page.evaluate(
    ({ blobs, frames }) =>
      new Promise((resolve) => {
        const work = [];
        const last = window.pigmora.frames + frames;
        let seen = window.pigmora.frames;
        const tick = () => {
          const { frames: now, frameWork } = window.pigmora;
          if (now !== seen && window.pigmora.blobs >= blobs) work.push(frameWork);
          seen = now;
          if (now < last) requestAnimationFrame(tick);
          else resolve(work);
        };
        requestAnimationFrame(tick);
      }),
    { blobs, frames },
  );
}

// Blobs leave the grid after a while: space brings the count back up between samples.
async function frameWorkAt(run, blobs) {
  const work = [];
  while (work.length < SAMPLED_FRAMES) {
    for (let press = 0; press < 50 && (await run.page.evaluate(() => window.pigmora.blobs)) < blobs; ++press) {
      await run.step(() => run.page.keyboard.press('Space'));
    }
    work.push(...(await sampleFrameWork(run, blobs, 60)));
  }
  return work;
}

async function frameWork(browser, url) {
  const run = await PageRun.open(browser, url);
  const describe = (label, work) =>
    `frame work ${label}: median ${median(work).toFixed(3)} ms, 90th percentile ` +
    `${percentile(work, 0.9).toFixed(3)} ms over ${work.length} frames`;
  try {
    const lines = [describe(`at ${BLOBS}+ blobs`, await frameWorkAt(run, BLOBS))];
    // The same while a left drag is under way: the brush then visits every cell as well.
    await run.moveTo(256, 256);
    await run.page.mouse.down();
    let x = 0;
    const wiggle = setInterval(() => {
      run.page.mouse.move(run.origin[0] + 200 + (x = (x + 7) % 100), run.origin[1] + 256).catch(() => {});
    }, 16);
    try {
      lines.push(describe(`at ${BLOBS}+ blobs while dragging`, await frameWorkAt(run, BLOBS)));
    } finally {
      clearInterval(wiggle);
    }
    await run.page.mouse.up();
    return lines;
  } finally {
    await run.close();
  }
}

async function screenshot(browser, url, file) {
  const run = await PageRun.open(browser, url, { viewport: { width: 576, height: 576 } });
  try {
    // Sideways, the hue changes most far from the origin: rings of hue around it. Upward with
    // the middle button, more saturation everywhere, most near the origin.
    await run.drag('right', [256, 256], [[286, 256]]);
    await run.drag('middle', [200, 300], [[200, 290]]);
    // Blobs take a few seconds to drift in; space keeps a few of them coming.
    const blobs = () => run.page.evaluate(() => window.pigmora.blobs);
    for (let second = 0; second < 12; ++second) {
      if ((await blobs()) < 5) await run.step(() => run.page.keyboard.press('Space'));
      await run.page.waitForTimeout(1000);
    }
    await run.page.screenshot({ path: file });
    return [`screenshot: ${file}, ${await blobs()} blobs on screen`];
  } finally {
    await run.close();
  }
}

const screenshotAt = process.argv.indexOf('--screenshot');
const server = await servePage();
const browser = await launchBrowser();
try {
  const lines = [...downloadSizes(), ...(await firstFrameTimes(browser, server.url)), ...(await frameWork(browser, server.url))];
  if (screenshotAt > 0) lines.push(...(await screenshot(browser, server.url, process.argv[screenshotAt + 1])));
  for (const line of lines) console.log(line);
} finally {
  await browser.close();
  await server.close();
}
