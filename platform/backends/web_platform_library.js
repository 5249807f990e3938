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
  // height CSS pixels until pigmora_page_fit places it, enlarged without smoothing wherever the
  // screen has more device pixels than CSS pixels. Touches on it make none of the browser's own
  // gestures (scrolling, zooming, selecting) and presses open no menu over it. Returns 0 when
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
    canvas.style.touchAction = 'none';
    canvas.style.userSelect = 'none';
    canvas.style.webkitUserSelect = 'none';
    canvas.style.webkitTouchCallout = 'none';
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    // No text selection or auto-scroll from a mouse press; the press itself arrives as a
    // pointer event.
    canvas.addEventListener('mousedown', function(event) { event.preventDefault(); });
    context.imageSmoothingEnabled = false;
    pigmoraPage.context = context;
    return 1;
  },

  // Hands the page's input to the platform through function pointers, each called with
  // `userData` first:
  //   onPointer(phase, kind, id, buttons, x, y, shownSide) for every pointer event on the
  //     canvas: phase 0 down, 1 move, 2 up, 3 cancel; kind 0 mouse, 1 pen, 2 touch; x and y
  //     from the canvas's top-left corner and the canvas's shown width, in CSS pixels. A
  //     pointer pressed on the canvas is captured, so that its moves and its release outside
  //     still arrive.
  //   onView(width, devicePixelRatio) now and whenever the view changes size or zoom.
  //   onChoose(button) when a control with data-button="1|2|3" (left, right, middle) is
  //     activated; that control is then marked pressed and the others with data-button not.
  //   onKey(keyCode) when a control with data-key is activated, as a press of that key.
  pigmora_page_listen__deps: ['$pigmoraPage'],
  pigmora_page_listen: function(onPointer, onView, onChoose, onKey, userData) {
    var canvas = pigmoraPage.context.canvas;
    var kinds = {mouse: 0, pen: 1, touch: 2};
    var report = function(phase) {
      return function(event) {
        if (phase === 0) canvas.setPointerCapture(event.pointerId);
        var box = canvas.getBoundingClientRect();
        var kind = kinds[event.pointerType] || 0;
        {{{ makeDynCall('viiiiiddd', 'onPointer') }}}(userData, phase, kind, event.pointerId, event.buttons,
            event.clientX - box.left, event.clientY - box.top, box.width);
      };
    };
    canvas.addEventListener('pointerdown', report(0));
    canvas.addEventListener('pointermove', report(1));
    canvas.addEventListener('pointerup', report(2));
    canvas.addEventListener('pointercancel', report(3));

    var view = function() {
      {{{ makeDynCall('vidd', 'onView') }}}(userData, document.documentElement.clientWidth, window.devicePixelRatio || 1);
    };
    window.addEventListener('resize', view);
    view();

    // A mouse click on a control leaves the focus where it was, so that the space bar still
    // adds blobs afterwards; the keyboard reaches the controls with the tab key.
    document.querySelectorAll('[data-button], [data-key]').forEach(function(control) {
      control.addEventListener('mousedown', function(event) { event.preventDefault(); });
    });
    var choices = document.querySelectorAll('[data-button]');
    choices.forEach(function(control) {
      control.addEventListener('click', function() {
        choices.forEach(function(other) { other.setAttribute('aria-pressed', String(other === control)); });
        {{{ makeDynCall('vii', 'onChoose') }}}(userData, Number(control.dataset.button));
      });
    });
    document.querySelectorAll('[data-key]').forEach(function(control) {
      control.addEventListener('click', function() {
        {{{ makeDynCall('vii', 'onKey') }}}(userData, Number(control.dataset.key));
      });
    });
  },

  // Shows the canvas `side` CSS pixels square. The element that holds it (and the page's
  // controls beside it) becomes as wide and stands `left` CSS pixels from the view's left edge.
  // A smaller canvas keeps its layout size and is scaled by a transform: the layout keeps sizes
  // to 1/64 CSS pixel, too coarse for a side of, say, 1024 device pixels at 3 device pixels a
  // CSS pixel, while a transform is exact. Negative margins give the rest of the page the scaled
  // size.
  pigmora_page_fit__deps: ['$pigmoraPage'],
  pigmora_page_fit: function(side, left) {
    var canvas = pigmoraPage.context.canvas;
    var scaled = side !== canvas.width;
    canvas.style.transformOrigin = scaled ? '0 0' : '';
    canvas.style.transform = scaled ? 'scale(' + side / canvas.width + ')' : '';
    canvas.style.marginRight = scaled ? side - canvas.width + 'px' : '';
    canvas.style.marginBottom = scaled ? side * canvas.height / canvas.width - canvas.height + 'px' : '';
    var holder = canvas.parentElement;
    if (holder === document.body) return;
    holder.style.width = side + 'px';
    holder.style.marginLeft = left + 'px';
  },

  // 1 while a control of the page has the keyboard focus: the keys typed are the control's.
  pigmora_page_control_focused: function() {
    var focused = document.activeElement;
    return focused && focused.matches('button, input, select, textarea, a[href]') ? 1 : 0;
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
