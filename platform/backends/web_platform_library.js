// The page side of the browser platform (platform/backends/web_platform.cpp), linked in with
// --js-library: what Emscripten's HTML5 API does not cover. The window is one canvas element
// drawn through its 2-D context; every image frame is an offscreen canvas of its own, so a
// draw is one drawImage, enlarged at the nearest texel.

mergeInto(LibraryManager.library, {
  $pigmoraPage: {
    context: null,
    images: [],
  },

  // Makes the canvas the window: a backing store of width x height pixels shown at width x
  // height CSS pixels, enlarged without smoothing wherever the screen has more device pixels
  // than CSS pixels. Right presses open no menu over it, and a pressed button captures the
  // pointer so that moves and the release outside the canvas still reach it. Returns 0 when
  // there is no such canvas or no 2-D context for it.
  pigmora_page_open__deps: ['$pigmoraPage'],
  pigmora_page_open: function(selector, width, height) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var context = canvas && canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.imageRendering = 'pixelated';
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    canvas.addEventListener('pointerdown', function(event) { canvas.setPointerCapture(event.pointerId); });
    context.imageSmoothingEnabled = false;
    pigmoraPage.context = context;
    return 1;
  },

  // An offscreen image of width x height pixels; returns its number for the calls below.
  pigmora_page_create_image__deps: ['$pigmoraPage'],
  pigmora_page_create_image: function(width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    pigmoraPage.images.push({
      context: canvas.getContext('2d'),
      pixels: new ImageData(width, height),
    });
    return pigmoraPage.images.length - 1;
  },

  // Replaces the image's pixels with width x height RGBA bytes, rows packed, at `data`.
  pigmora_page_upload__deps: ['$pigmoraPage'],
  pigmora_page_upload: function(image, data) {
    var target = pigmoraPage.images[image];
    target.pixels.data.set(HEAPU8.subarray(data, data + target.pixels.data.length));
    target.context.putImageData(target.pixels, 0, 0);
  },

  // Draws the image with its top-left corner at (x, y) of the window, width x height pixels.
  // Pixels with alpha 0 leave the window as it was; opaque ones replace it.
  pigmora_page_draw__deps: ['$pigmoraPage'],
  pigmora_page_draw: function(image, x, y, width, height) {
    pigmoraPage.context.drawImage(pigmoraPage.images[image].context.canvas, x, y, width, height);
  },
});
