// Runs inside the game's module before main: one asset root, the data folder backed by the
// browser's IndexedDB (loaded before main starts, written back after every save), and the
// device pixel ratio capped so the renderer's performance scaler has room on dense phones.
var TREVANE_MAX_PIXEL_RATIO = 1.5;
(function () {
  var real = window.devicePixelRatio || 1;
  try {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(real, TREVANE_MAX_PIXEL_RATIO); }
    });
  } catch (e) { /* a browser that refuses keeps its own ratio */ }
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['TREVANE_ASSETS_DIR'] = '/assets';
  ENV['TREVANE_SOUNDS_DIR'] = '/assets';
  ENV['TREVANE_FONTS_DIR'] = '/assets/fonts';
  ENV['TREVANE_DATA_DIR'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');

  // Saves are written to a temporary file and renamed over the old one; the rename is the
  // moment a save is whole, so that is when the folder goes back to IndexedDB. JavaScript never
  // sees the folder between the write and the rename, so a stored copy is always a whole save.
  var syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('Saving to the browser storage failed: ' + err);
      if (again) { again = false; sync(); }
      if (Module['onDataSaved']) Module['onDataSaved']();
    });
  }
  function underData(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; }
  var rename = FS.rename, unlink = FS.unlink;
  FS.rename = function (from, to) { rename(from, to); if (underData(to)) sync(); };
  FS.unlink = function (path) { unlink(path); if (underData(path)) sync(); };

  addRunDependency('trevane-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('Reading the browser storage failed: ' + err);
    removeRunDependency('trevane-data');
  });
});
