// Runs before the game's main(): the command line from the page's address, and the saved
// data folder in the browser's IndexedDB.
//
// The page's query: ?gifts=CODE hands the game the gift link meowt://gifts?code=CODE (as a
// desktop link would); ?level=N starts at level N (test builds). Saved data (preferences,
// the local game platform's database, logs) lives under /persist, an IDBFS folder: it is
// read from IndexedDB before main() runs, and written back right after every change to a
// file there, so a tab closed just after a write keeps it.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var args = ['--data-dir', '/persist/meowt'];
  var query = new URLSearchParams((typeof location !== 'undefined' && location.search) || '');
  if (query.has('gifts')) args.push('--deeplink', 'meowt://gifts?code=' + encodeURIComponent(query.get('gifts')));
  var level = query.get('level');
  if (level && /^[0-9]{1,4}$/.test(level)) args.push('--level', level);
  Module.arguments = (Module.arguments || []).concat(args);

  var dirty = false, syncing = false, scheduled = false;
  function persisted(path) { return typeof path === 'string' && path.indexOf('/persist/') === 0; }
  function sync() {
    scheduled = false;
    if (syncing) return;  // the sync in flight schedules another when it ends
    if (!dirty) return;
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('Saving to IndexedDB failed: ' + err);
      Module.meowtSyncs = (Module.meowtSyncs || 0) + 1;
      if (dirty) schedule();
    });
  }
  function schedule() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(sync, 0);
  }
  function touch(path) {
    if (!persisted(path)) return;
    dirty = true;
    schedule();
  }
  // Whether a write is still on its way to IndexedDB (the page test waits for none).
  Module.meowtSavePending = function () { return dirty || syncing || scheduled; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    FS.mount(IDBFS, {}, '/persist');
    // Every call that changes a file or a folder under /persist marks the folder for saving.
    var wrapStream = function (name) {
      var original = FS[name];
      FS[name] = function (stream) {
        var result = original.apply(this, arguments);
        touch(stream && stream.path);
        return result;
      };
    };
    var wrapPlain = function (name) {
      var original = FS[name];
      FS[name] = function (path) {
        var result = original.apply(this, arguments);
        if (typeof path === 'string') touch(path.charAt(0) === '/' ? path : FS.cwd() + '/' + path);
        return result;
      };
    };
    ['truncate', 'unlink', 'rename', 'rmdir', 'mkdir'].forEach(wrapPlain);
    ['write', 'ftruncate'].forEach(wrapStream);
    // Reading the saved data in counts as a sync in flight: the folders it creates are no
    // change to save.
    syncing = true;
    addRunDependency('meowt-saved-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('Reading saved data from IndexedDB failed: ' + err);
      syncing = false;
      dirty = false;
      removeRunDependency('meowt-saved-data');
    });
  });
  // Leaving the page: whatever is still unsaved goes now.
  if (typeof window !== 'undefined') {
    var flush = function () { if (dirty && !syncing) sync(); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
  }
})();
