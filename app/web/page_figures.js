// What the page tells its tests, as the read-only object `window.pigmora`: how many frames
// have been presented, when the first one was drawn (milliseconds after navigation began),
// the blobs on screen after the latest frame, in how many frames there was a blob on screen
// (no blob can have moved more steps than that), and the work of the latest frame
// (milliseconds from its start to the end of its drawing). Linked into the web entry point
// with --js-library.

mergeInto(LibraryManager.library, {
  $pigmoraFigures: {
    frames: 0,
    firstFrameAt: null,
    blobs: 0,
    framesWithBlobs: 0,
    frameWork: 0,
  },
  $pigmoraFigures__postset:
      'Object.defineProperty(window, "pigmora", {value: Object.freeze({' +
      'get frames() { return pigmoraFigures.frames; },' +
      'get firstFrameAt() { return pigmoraFigures.firstFrameAt; },' +
      'get blobs() { return pigmoraFigures.blobs; },' +
      'get framesWithBlobs() { return pigmoraFigures.framesWithBlobs; },' +
      'get frameWork() { return pigmoraFigures.frameWork; },' +
      '})});',

  pigmora_page_report_frame__deps: ['$pigmoraFigures'],
  pigmora_page_report_frame: function(blobs, workMilliseconds) {
    if (pigmoraFigures.frames === 0) pigmoraFigures.firstFrameAt = performance.now();
    pigmoraFigures.frames++;
    pigmoraFigures.blobs = blobs;
    if (blobs > 0) pigmoraFigures.framesWithBlobs++;
    pigmoraFigures.frameWork = workMilliseconds;
  },
});
