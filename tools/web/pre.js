// Runs before the game's main(): the command line from the page's address, and the saved
// data folder in the browser's IndexedDB.
//
// The page's query: ?gifts=CODE hands the game the gift link meowt://gifts?code=CODE (as a
// desktop link would); the test page adds ?level=N (test-page.js). Saved data (preferences,
// the local game platform's database, logs) lives under /persist, an IDBFS folder: it is
// read from IndexedDB before main() runs, and written back right after every change to a
// file there, so a tab closed just after a write keeps it.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var args = ['--data-dir', '/persist/meowt'];
  var query = new URLSearchParams((typeof location !== 'undefined' && location.search) || '');
  if (query.has('gifts')) args.push('--deeplink', 'meowt://gifts?code=' + encodeURIComponent(query.get('gifts')));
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
    // A test page's ?level= visit keeps its changes in memory (test-page.js).
    if (Module.meowtSavesReadOnly || !persisted(path)) return;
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
  // Text entry. SDL reads typed characters from the page's key presses, which an input method
  // (Chinese pinyin, a phone's keyboard, a paste) never sends: while a game field edits, a
  // hidden input over the field holds the focus and hands its compositions and committed text
  // to the game. Key presses SDL has seen stay SDL's (it cancels their default, so the hidden
  // input never receives them as text too).
  var textBox = null;
  function textInput() {
    if (textBox) return textBox;
    textBox = document.createElement('input');
    textBox.type = 'text';
    textBox.setAttribute('autocomplete', 'off');
    textBox.setAttribute('aria-hidden', 'true');
    textBox.style.cssText = 'position:absolute;opacity:0;border:0;padding:0;margin:0;font-size:16px;' +
                            'background:transparent;color:transparent;caret-color:transparent;z-index:-1';
    var commit = function (text) {
      if (text) Module.ccall('meowt_text_commit', null, ['string'], [text]);
      textBox.value = '';
    };
    textBox.addEventListener('compositionupdate', function (e) {
      Module.ccall('meowt_text_compose', null, ['string'], [e.data || '']);
    });
    textBox.addEventListener('compositionend', function (e) {
      commit(e.data);
      Module.ccall('meowt_text_compose', null, ['string'], ['']);
    });
    textBox.addEventListener('input', function (e) {
      if (e.isComposing || e.inputType === 'insertCompositionText') return;
      commit(textBox.value);
    });
    var canvas = Module.canvas;
    (canvas && canvas.parentNode ? canvas.parentNode : document.body).appendChild(textBox);
    return textBox;
  }
  // Called by the game: a field at (x, y, w, h) in canvas pixels starts or stops editing.
  Module.meowtTextStart = function (x, y, w, h) {
    var box = textInput(), canvas = Module.canvas;
    var sx = canvas && canvas.width ? canvas.clientWidth / canvas.width : 1;
    var sy = canvas && canvas.height ? canvas.clientHeight / canvas.height : 1;
    box.style.left = (canvas ? canvas.offsetLeft : 0) + x * sx + 'px';
    box.style.top = (canvas ? canvas.offsetTop : 0) + y * sy + 'px';
    box.style.width = Math.max(1, w * sx) + 'px';
    box.style.height = Math.max(1, h * sy) + 'px';
    box.value = '';
    box.focus({ preventScroll: true });
  };
  Module.meowtTextStop = function () {
    if (!textBox) return;
    textBox.value = '';
    textBox.blur();
  };

  // The content packs after the first (tools/web/make-packs.py): "game" (the first levels,
  // home, the full faces) and then "more", fetched one after the other as soon as the game
  // runs. Each one's bytes are counted for the game's loading bar (ContentPacks); a pack has
  // arrived when its marker file is there, written with the rest of its files at once.
  Module.meowtPacks = {};
  function loadPack(name, then) {
    var entry = Module.meowtPacks[name] = { loaded: 0, total: 0 };
    var script = document.createElement('script');
    script.src = name + '.js';
    script.onerror = function () { console.error('Content pack ' + name + ' could not be fetched'); };
    document.body.appendChild(script);
    var timer = setInterval(function () {
      var downloads = Module.dataFileDownloads || {};
      for (var url in downloads) {
        if (url.slice(-(name.length + 5)) === name + '.data') {
          entry.loaded = downloads[url].loaded;
          entry.total = downloads[url].total;
        }
      }
      if (FS.analyzePath('/meowt/packs/' + name + '.ready').exists) {
        clearInterval(timer);
        entry.loaded = entry.total;
        console.info('Content pack ' + name + ': ' + (entry.total / 1048576).toFixed(2) + ' MB arrived');
        if (then) then();
      }
    }, 100);
  }
  // The whole faces, asked for by the game when a typed character is not in the packed cut:
  // from the browser's IndexedDB when an earlier visit fetched them, else from the server
  // (and kept there), then written where the game looks for them (/meowt/fonts/full/).
  var FULL_FACES = ['NotoSansCJK-Regular.otf', 'NotoSansCJK-Bold.otf'];
  Module.meowtFetchFullFaces = function () {
    if (Module.meowtFullFaces) return;
    Module.meowtFullFaces = 'fetching';
    var place = function (faces) {
      FS.mkdirTree('/meowt/fonts/full');
      for (var i = 0; i < faces.length; i++) FS.writeFile('/meowt/fonts/full/' + FULL_FACES[i], faces[i]);
      Module.meowtFullFaces = 'arrived';
      console.info('Whole faces arrived (' + faces.map(function (f) { return (f.length / 1048576).toFixed(1); }).join(' + ') + ' MB)');
    };
    var fetchAll = function (keep) {
      Promise.all(FULL_FACES.map(function (name) {
        return fetch('fonts-full/' + name).then(function (r) {
          if (!r.ok) throw new Error(name + ': ' + r.status);
          return r.arrayBuffer();
        });
      })).then(function (buffers) {
        var faces = buffers.map(function (b) { return new Uint8Array(b); });
        place(faces);
        if (keep) keep(faces);
      }).catch(function (e) {
        Module.meowtFullFaces = null;  // asked again by the next character that needs them
        console.warn('The whole faces could not be fetched: ' + e);
      });
    };
    var request = typeof indexedDB !== 'undefined' ? indexedDB.open('meowt-fonts', 1) : null;
    if (!request) return fetchAll(null);
    request.onupgradeneeded = function () { request.result.createObjectStore('faces'); };
    request.onerror = function () { fetchAll(null); };
    request.onsuccess = function () {
      var db = request.result;
      var read = db.transaction('faces', 'readonly').objectStore('faces').get('full');
      read.onsuccess = function () {
        if (read.result && read.result.length === FULL_FACES.length) return place(read.result);
        fetchAll(function (faces) {
          try { db.transaction('faces', 'readwrite').objectStore('faces').put(faces, 'full'); } catch (e) { /* kept next time */ }
        });
      };
      read.onerror = function () { fetchAll(null); };
    };
  };
  if (typeof document !== 'undefined') {
    Module.postRun = Module.postRun || [];
    Module.postRun.push(function () { loadPack('game', function () { loadPack('more'); }); });
  }

  // Leaving the page: whatever is still unsaved goes now.
  if (typeof window !== 'undefined') {
    var flush = function () { if (dirty && !syncing) sync(); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
  }
})();
