// What the browser tests share: the built page served on the loopback, the system's headless
// Chromium driven through the DevTools protocol, and one run of the page seen as a person sees
// it — real mouse and keyboard input, the canvas read back, frames counted by the page.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';
import { CHROMIUM_FLAGS } from './chromium_flags.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..', '..');

export const PAGE_FOLDER = process.env.PIGMORA_WEB_PAGE || path.join(root, 'build', 'web');
export const OUTPUT_FOLDER = process.env.PIGMORA_WEB_E2E_OUT || path.join(root, 'build', 'e2e-web');
const CHROMIUM = process.env.PIGMORA_CHROMIUM || '/usr/bin/chromium';

export const WINDOW_SIZE = 512;
export const GRID_SIZE = 128;
export const CELL_PIXELS = WINDOW_SIZE / GRID_SIZE;
export const START_COLOR = 0xbf3f3f;
export const CENTRE = [256, 256];
export const CENTRE_CELL = [64, 64];

// The DevTools protocol answers an input event once the page has handled it, so the next frame
// sees it; one more leaves room for an event handled while a frame was being drawn.
const FRAMES_PER_STEP = 2;
const FRAME_TIMEOUT_MS = 10000;

// Room around the canvas for the pointer to leave it, and too little for the whole page, so
// that the page could scroll.
export const SMALL_VIEWPORT = { width: 640, height: 480 };
// Room for the whole page.
export const LARGE_VIEWPORT = { width: 640, height: 640 };
// A phone held upright: 390 x 844 CSS pixels at 3 device pixels each, touch and all.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Fingers of a multi-finger drag stand side by side this many canvas pixels apart.
const FINGER_SPACING = 40;

const CONTENT_TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the page folder on a free loopback port. Returns { url, close }.
export async function servePage(folder = PAGE_FOLDER) {
  const server = http.createServer((request, response) => {
    const name = request.url === '/' ? 'index.html' : path.basename(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': CONTENT_TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function launchBrowser(extraFlags = []) {
  return chromium.launch({ executablePath: CHROMIUM, args: [...CHROMIUM_FLAGS, ...extraFlags] });
}

export function outputPath(name) {
  fs.mkdirSync(OUTPUT_FOLDER, { recursive: true });
  return path.join(OUTPUT_FOLDER, name);
}

// A measured figure (not a pass/fail limit), printed by the test runner at the end.
export function recordFigure(text) {
  fs.appendFileSync(outputPath('figures.txt'), text + '\n');
}

// Installed in every page of a run, where the pixels are read: from RGBA image data `width`
// pixels wide, the colour of each `block` x `block` cell row by row (its top-left pixel) and the
// cells whose block is not one colour.
function installCellReader() {
  window.cellsOfImage = (data, width, block) => {
    const color = (x, y) => {
      const at = (y * width + x) * 4;
      return (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
    };
    const cells = [];
    const nonUniform = [];
    for (let cy = 0; cy < width / block; ++cy) {
      for (let cx = 0; cx < width / block; ++cx) {
        const first = color(cx * block, cy * block);
        cells.push(first);
        let uniform = true;
        for (let dy = 0; dy < block; ++dy) {
          for (let dx = 0; dx < block; ++dx) uniform &&= color(cx * block + dx, cy * block + dy) === first;
        }
        if (!uniform) nonUniform.push([cx, cy]);
      }
    }
    return { cells, nonUniform };
  };
}

export class PageRun {
  // A fresh page in a context of its own, loaded and showing its first frame.
  static async open(browser, url, { deviceScaleFactor = 1, viewport = SMALL_VIEWPORT, isMobile = false, hasTouch = false } = {}) {
    const context = await browser.newContext({ viewport, deviceScaleFactor, isMobile, hasTouch });
    await context.addInitScript(installCellReader);
    const page = await context.newPage();
    const run = new PageRun(context, page);
    page.on('pageerror', (error) => run.errors.push(error.message));
    await page.goto(url);
    await run.waitFrames(0);
    [run.origin, run.shownSide] = await page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return [[box.left, box.top], box.width];
    });
    run.deviceScaleFactor = deviceScaleFactor;
    return run;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    this.origin = [0, 0];
    this.shownSide = WINDOW_SIZE;
    this.deviceScaleFactor = 1;
  }

  // The point of the page over canvas pixel (x, y): the display scale times the pixel, from the
  // canvas's corner, on the nearest device pixel as a screen reports it. Where the canvas is
  // shown at 3/4 and 3 device pixels a CSS pixel (the phone), every canvas pixel lies on one.
  pagePoint([x, y]) {
    const scale = this.shownSide / WINDOW_SIZE;
    const onDevicePixel = (css) => Math.round(css * this.deviceScaleFactor) / this.deviceScaleFactor;
    return [onDevicePixel(this.origin[0] + x * scale), onDevicePixel(this.origin[1] + y * scale)];
  }

  async session() {
    this.cdp ??= await this.context.newCDPSession(this.page);
    return this.cdp;
  }

  close() {
    return this.context.close();
  }

  frames() {
    return this.page.evaluate(() => window.pigmora.frames);
  }

  // Waits until the page has presented `count` more frames (at least one in all), counting in
  // the page so that the wait costs one round trip.
  waitFrames(count) {
    return this.page.evaluate(
      ({ count, timeout }) =>
        new Promise((resolve, reject) => {
          const frames = () => (window.pigmora ? window.pigmora.frames : 0);
          const target = Math.max(frames() + count, 1);
          const giveUp = setTimeout(() => reject(new Error(`fewer than ${count} frames in ${timeout} ms`)), timeout);
          const poll = () => {
            if (frames() < target) return requestAnimationFrame(poll);
            clearTimeout(giveUp);
            resolve(frames());
          };
          poll();
        }),
      { count, timeout: FRAME_TIMEOUT_MS },
    );
  }

  // The canvas as the page shows it, read back between two frames with the page's counts:
  // the frames it shows and the blob steps it can show (frames with a blob on screen). Cell
  // colours row by row, taken from the top-left pixel of each 4 x 4 block, and the cells whose
  // block is not one colour.
  grab() {
    return this.page.evaluate(
      ({ size, cell }) => {
        const canvas = document.getElementById('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, size, size).data;
        const { cells, nonUniform } = window.cellsOfImage(data, size, cell);
        const { frames, framesWithBlobs } = window.pigmora;
        return { frames, blobSteps: framesWithBlobs, cells, nonUniform, size: [canvas.width, canvas.height] };
      },
      { size: WINDOW_SIZE, cell: CELL_PIXELS },
    );
  }

  // --- the user's gestures, in canvas pixels; each is seen by frames of its own ---

  async step(action, frames = FRAMES_PER_STEP) {
    await action();
    await this.waitFrames(frames);
  }

  moveTo(x, y) {
    return this.step(() => this.page.mouse.move(this.origin[0] + x, this.origin[1] + y));
  }

  press(button) {
    return this.step(() => this.page.mouse.down({ button }));
  }

  release(button) {
    return this.step(() => this.page.mouse.up({ button }));
  }

  async drag(button, start, path) {
    await this.moveTo(...start);
    await this.press(button);
    for (const point of path) await this.moveTo(...point);
    await this.release(button);
  }

  // Real touch events: `type` touchStart, touchMove or touchEnd with the fingers then on the
  // screen, each at a canvas point.
  async touch(type, points) {
    const session = await this.session();
    const touchPoints = points.map((point, id) => {
      const [x, y] = this.pagePoint(point);
      return { x, y, id };
    });
    await this.step(() => session.send('Input.dispatchTouchEvent', { type, touchPoints }));
  }

  // A finger taps the middle of the page's element `selector`: quicker than the driver's own tap,
  // which first waits for the element to be still, while blobs drift in.
  async tapElement(selector) {
    const session = await this.session();
    const [x, y] = await this.page.$eval(selector, (element) => {
      const box = element.getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    });
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.step(() => session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }));
  }

  // `fingers` fingers land side by side, the first at `start`, move together along `path` (the
  // first finger's points) and lift.
  async fingerDrag(fingers, start, path) {
    const hand = ([x, y]) => Array.from({ length: fingers }, (_, finger) => [x + FINGER_SPACING * finger, y]);
    await this.touch('touchStart', hand(start));
    for (const point of path) await this.touch('touchMove', hand(point));
    await this.touch('touchEnd', []);
  }

  // A pen, as the browser reports it: hovers to `start`, touches with its tip (button 'left')
  // or with the barrel button held ('right'), follows `path` and lifts.
  async penDrag(button, start, path) {
    const session = await this.session();
    const buttons = { left: 1, right: 2 }[button];
    const send = (type, point, pressed) => {
      const [x, y] = this.pagePoint(point);
      const held = type === 'mouseReleased' ? 0 : pressed;
      return this.step(() =>
        session.send('Input.dispatchMouseEvent', {
          type, x, y, button: type === 'mouseMoved' ? 'none' : button, buttons: held, clickCount: 1, pointerType: 'pen',
        }),
      );
    };
    await send('mouseMoved', start, 0);
    await send('mousePressed', start, buttons);
    for (const point of path) await send('mouseMoved', point, buttons);
    await send('mouseReleased', path.at(-1), buttons);
  }

  // The canvas as a screenshot shows it: device pixels, decoded in a blank page of the run. Returns
  // the size of the canvas's part of the screen, the colour of each cell's block and the cells
  // whose block is not one colour. The layout keeps positions to 1/64 CSS pixel and the screen
  // shows them on device pixels, so the part is cut from a shot of the whole view.
  async screenshotCells() {
    const block = Math.round((this.shownSide * this.deviceScaleFactor) / GRID_SIZE);
    const [x, y] = this.origin.map((at) => Math.round(at * this.deviceScaleFactor));
    const png = await this.page.screenshot();
    const decoder = await this.context.newPage();
    try {
      return await decoder.evaluate(
        async ({ base64, x, y, block, cells }) => {
          const image = new Image();
          image.src = 'data:image/png;base64,' + base64;
          await image.decode();
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          const side = block * cells;
          const data = context.getImageData(x, y, side, side).data;
          return { size: [side, side], ...window.cellsOfImage(data, side, block) };
        },
        { base64: png.toString('base64'), x, y, block, cells: GRID_SIZE },
      );
    } finally {
      await decoder.close();
    }
  }

  // Runs steps such as ['moveTo', x, y] or ['press', 'left'].
  async play(steps) {
    for (const [name, ...args] of steps) await this[name](...args);
  }
}

// Step names of the page run, as the colour model calls them.
const MODEL_STEP = { moveTo: 'move_to', press: 'press', release: 'release', drag: 'drag' };

// What the desktop tests' colour model predicts after `steps`, and the cell indices no blob
// can have reached in `blobSteps` steps: { pixels, untouched }.
export function modelAfter(steps, blobSteps) {
  const request = JSON.stringify({ steps: steps.map(([name, ...args]) => [MODEL_STEP[name], ...args]), frames: blobSteps });
  return new Promise((resolve, reject) => {
    const child = spawn('/usr/bin/python3', ['-B', path.join(here, 'model_bridge.py')]);
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.stderr.on('data', (chunk) => (err += chunk));
    child.on('error', reject);
    child.on('close', (code) => (code === 0 ? resolve(JSON.parse(out)) : reject(new Error(`model: ${err}`))));
    child.stdin.end(request);
  });
}

function hex(color) {
  return color.toString(16).toUpperCase().padStart(6, '0');
}

export function cellOf(picture, [x, y]) {
  return picture.cells[y * GRID_SIZE + x];
}

// Every cell no blob can have reached shows exactly the model's colour, each as a sharp
// 4 x 4 block. `mustCover` lists cells that must be among them, or the check proves too little.
export function assertShowsModel(assert, picture, model, mustCover = [CENTRE_CELL]) {
  const untouched = new Set(model.untouched);
  for (const [x, y] of mustCover) {
    assert.ok(untouched.has(x) && untouched.has(y), `cell ${x}, ${y} is within reach of ${picture.blobSteps} blob steps`);
  }
  const wrong = [];
  for (const y of model.untouched) {
    for (const x of model.untouched) {
      const shown = picture.cells[y * GRID_SIZE + x];
      const expected = model.pixels[y * GRID_SIZE + x];
      if (shown !== expected) wrong.push(`(${x}, ${y}, ${hex(shown)}, ${hex(expected)})`);
    }
  }
  assert.deepStrictEqual(wrong.slice(0, 8), [], `cells (x, y, shown, expected), ${wrong.length} wrong`);
  assert.deepStrictEqual(picture.nonUniform.slice(0, 8), [], 'cells not drawn as uniform 4 x 4 blocks');
}

// For a test file that opens its pages in one browser: serves the page and starts the browser
// before its tests, closes both after them, and returns withRun(body) or withRun(options, body),
// which runs body on a fresh page, checks that the page logged no error and closes it.
export function usePageRuns() {
  let server;
  let browser;
  before(async () => {
    server = await servePage();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  return async function withRun(options, body) {
    if (typeof options === 'function') [options, body] = [{}, options];
    const run = await PageRun.open(browser, server.url, options);
    try {
      await body(run);
      assert.deepStrictEqual(run.errors, []);
    } finally {
      await run.close();
    }
  };
}
