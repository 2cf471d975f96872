// The test page only (a test build's page): the frame-time counter in the corner, and
// ?level=N, which starts at level N. A visit with ?level= reads the player's saved data but
// never writes it back: whatever the level changes lives in memory for that visit only.
var Module = typeof Module !== 'undefined' ? Module : {};
// The mean time the game spent on a frame (input, update, drawing) over the last second,
// the frames shown in it, and the totals since the page started (the page test reads them).
var frameStats = { sum: 0, count: 0, since: performance.now(), meanMs: 0, fps: 0, frames: 0, totalMs: 0 };
(function () {
  var query = new URLSearchParams((typeof location !== 'undefined' && location.search) || '');
  var level = query.get('level');
  if (level && /^[0-9]{1,4}$/.test(level)) {
    Module.arguments = (Module.arguments || []).concat(['--level', level]);
    Module.meowtSavesReadOnly = true;
  }
  Module.meowtTestPage = true;
  var counter = null;
  var pageOnFrame = Module.onFrame;
  Module.onFrame = function (ms) {
    if (pageOnFrame) pageOnFrame(ms);
    frameStats.sum += ms; frameStats.count += 1; frameStats.frames += 1; frameStats.totalMs += ms;
    var now = performance.now();
    if (now - frameStats.since < 1000) return;
    frameStats.meanMs = frameStats.sum / frameStats.count;
    frameStats.fps = 1000 * frameStats.count / (now - frameStats.since);
    frameStats.sum = 0; frameStats.count = 0; frameStats.since = now;
    if (!counter && typeof document !== 'undefined') {
      counter = document.createElement('div');
      counter.id = 'frametime';
      counter.style.cssText = 'position:absolute;right:4px;bottom:4px;padding:2px 6px;border-radius:4px;' +
                              'background:rgba(0,0,0,0.45);color:#fff;font:12px monospace;pointer-events:none';
      (document.getElementById('stage') || document.body).appendChild(counter);
    }
    if (counter) counter.textContent = frameStats.meanMs.toFixed(2) + ' ms/帧 · ' + frameStats.fps.toFixed(0) + ' fps';
  };
})();
