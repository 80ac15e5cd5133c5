// The web backend's browser side, run before the program starts (--pre-js):
// the save folder kept in IndexedDB, the page's hide and show, sound that
// phones only let start inside a touch, and the screen wake lock.

// --- saves ---------------------------------------------------------------
// /save is loaded from IndexedDB before main runs, so the store reads the
// last saved file; every Save copies it back (FS.syncfs(false)). One copy
// runs at a time; a save during a copy starts another when it ends.
var engineSaves = {busy: false, again: false, waiters: []};

Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] == 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('engine-saves');
  FS.syncfs(true, function (e) {
    if (e) console.warn('saves: the browser storage could not be read (' + e + '); progress lasts until the page closes');
    engineSavesRestoreBackup();
    removeRunDependency('engine-saves');
  });
});

// A reload or a closed tab right after a save can end the page before
// IndexedDB has taken the copy (its writes finish later, and a leaving page
// drops them): whenever the page goes away the save file also goes to
// localStorage, whose writes are done when the call returns. At the next
// start the newer of the two copies wins.
var kEngineSaveFile = '/save/settings.json';
// The page names the copy (browsers keep it between versions of the game).
var kEngineSaveBackup = Module['saveBackupKey'] || 'engine.save.settings.json';

function engineSaveMtime() {
  try { return FS.stat(kEngineSaveFile).mtime.getTime(); } catch (e) { return -1; }
}

function engineSavesNow() {
  var mtime = engineSaveMtime();
  if (mtime < 0) return;
  try {
    var text = FS.readFile(kEngineSaveFile, {encoding: 'utf8'});
    localStorage.setItem(kEngineSaveBackup, JSON.stringify({mtime: mtime, text: text}));
  } catch (e) {
    console.warn('saves: the copy for a quick reload could not be kept (' + e + ')');
  }
}

function engineSavesRestoreBackup() {
  var backup = null;
  try { backup = JSON.parse(localStorage.getItem(kEngineSaveBackup) || 'null'); } catch (e) {}
  if (!backup || typeof backup.text != 'string' || typeof backup.mtime != 'number') return;
  if (backup.mtime <= engineSaveMtime()) return;
  try {
    FS.writeFile(kEngineSaveFile, backup.text);
    FS.utime(kEngineSaveFile, backup.mtime, backup.mtime);
    console.log('saves: the copy kept when the page last went away is newer than the browser storage\'s; using it');
    Module['engineSyncSaves']();
  } catch (e) {
    console.warn('saves: the copy kept when the page last went away could not be used (' + e + ')');
  }
}

Module['engineSyncSaves'] = function () {
  if (engineSaves.busy) {
    engineSaves.again = true;
    return;
  }
  engineSaves.busy = true;
  FS.syncfs(false, function (e) {
    engineSaves.busy = false;
    if (e) console.error('saves: writing to the browser storage failed (' + e + ')');
    if (engineSaves.again) {
      engineSaves.again = false;
      Module['engineSyncSaves']();
      return;
    }
    var w = engineSaves.waiters;
    engineSaves.waiters = [];
    w.forEach(function (f) { f(); });
  });
};

// Resolves once every save so far has reached IndexedDB.
Module['engineSavesSettled'] = function () {
  if (!engineSaves.busy) return Promise.resolve();
  return new Promise(function (resolve) { engineSaves.waiters.push(resolve); });
};

// --- files fetched while the game runs -----------------------------------
// The build leaves some asset files out of the first download (lazy/ beside
// the page); the game asks for each when it wants it, and the answer goes
// back through engine_asset_fetched once the file is in /assets.
// A download that brings no byte for this long is taken as a connection
// that is down: it is dropped and counts as failed.
var kEngineStallMs = 10000;

Module['engineFetchAsset'] = function (path) {
  function done(ok) { ccall('engine_asset_fetched', null, ['string', 'number'], [path, ok ? 1 : 0]); }
  var abort = typeof AbortController != 'undefined' ? new AbortController() : null;
  var lastByteAt = Date.now();
  var watchdog = setInterval(function () {
    if (Date.now() - lastByteAt > kEngineStallMs && abort) abort.abort();
  }, 1000);
  fetch('lazy/' + path.split('/').map(encodeURIComponent).join('/'), abort ? {signal: abort.signal} : {}).then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    lastByteAt = Date.now();
    if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { return new Uint8Array(b); });
    var reader = r.body.getReader();
    var parts = [];
    var size = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var all = new Uint8Array(size);
          var at = 0;
          parts.forEach(function (p) { all.set(p, at); at += p.length; });
          return all;
        }
        lastByteAt = Date.now();
        parts.push(step.value);
        size += step.value.length;
        return next();
      });
    }
    return next();
  }).then(function (bytes) {
    clearInterval(watchdog);
    var file = '/assets/' + path;
    FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
    FS.writeFile(file, bytes);
    done(true);
  }).catch(function (e) {
    clearInterval(watchdog);
    console.warn('assets: ' + path + ' did not arrive (' + (abort && abort.signal.aborted ? 'no data for ' + kEngineStallMs / 1000 + ' s' : e) + ')');
    done(false);
  });
};

// The player's answer to a failed download: try again, or go back.
Module['engineWaitChoice'] = function (retry) {
  if (Module['calledRun']) ccall('engine_wait_choice', null, ['number'], [retry ? 1 : 0]);
};

// --- what the game shows -------------------------------------------------
Module['engineReport'] = function () {
  return Module['calledRun'] ? UTF8ToString(Module['_engine_report']()) : '';
};
Module['engineItemPoint'] = function (name) {
  if (!Module['calledRun']) return null;
  var text = UTF8ToString(ccall('engine_item_point', 'number', ['string'], [String(name)]));
  return text ? JSON.parse(text) : null;
};
// The save, for the test build's test only: the page players get has no
// such calls (web/CMakeLists.txt leaves their exports out).
Module['postRun'] = Module['postRun'] || [];
if (typeof Module['postRun'] == 'function') Module['postRun'] = [Module['postRun']];
Module['postRun'].push(function () {
  if (!Module['_engine_store']) return;
  Module['engineStore'] = function () { return UTF8ToString(Module['_engine_store']()); };
  // save: false leaves the change in memory, as most of the game's changes
  // wait for the next flush.
  Module['engineStoreSet'] = function (key, value, save) {
    return !!ccall('engine_store_set', 'number', ['string', 'string', 'number'],
                   [String(key), String(value), save === false ? 0 : 1]);
  };
});

// --- sound ---------------------------------------------------------------
// Phones start a Web Audio context only inside a gesture, and touchend is
// the one they accept (touchstart is not): try on every release until it
// runs. A hidden page's sound is suspended and comes back when it shows.
var engineAudioPaused = false;

function engineAudioContext() {
  return typeof AL != 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
}

function engineResumeAudio() {
  var ac = engineAudioContext();
  if (ac && !engineAudioPaused && ac.state != 'running') ac.resume().catch(function () {});
}

['touchend', 'mouseup', 'keydown', 'click'].forEach(function (type) {
  window.addEventListener(type, engineResumeAudio, true);
});

Module['engineAudioPause'] = function (paused) {
  engineAudioPaused = paused;
  var ac = engineAudioContext();
  if (!ac) return;
  if (paused) ac.suspend().catch(function () {});
  else engineResumeAudio();
};

Module['engineAudioState'] = function () {
  var ac = engineAudioContext();
  return ac ? ac.state : 'none';
};

// --- away and back --------------------------------------------------------
// The game runs only while it is in front: a hidden page (a switched tab, a
// locked phone, a left app, a closed page), a phone held upright (the page
// asks to turn it) or a lost focus (a call, another window) is the game's
// pause, and it comes back when all three are gone. A touch on the page
// proves the focus is back, should a browser not say so.
var engineAway = {hidden: document.hidden, upright: false, blurred: false, active: true};
var engineUpright = window.matchMedia('(orientation: portrait)');
var engineTouchScreen = ('ontouchstart' in window) || navigator.maxTouchPoints > 0;

function engineAppActive() {
  engineAway.upright = engineTouchScreen && engineUpright.matches;
  return !engineAway.hidden && !engineAway.upright && !engineAway.blurred;
}
// Where the game starts: it may open in a hidden tab or upright.
Module['engineAppActiveAtStart'] = function () {
  engineAway.active = engineAppActive();
  return engineAway.active;
};

function engineAwayChanged() {
  var active = engineAppActive();
  if (active == engineAway.active) return;
  engineAway.active = active;
  if (Module['calledRun'] && Module['_engine_app_active']) Module['_engine_app_active'](active ? 1 : 0);
  if (!active) engineSavesNow();
  if (active) engineWakeLockApply();
}

document.addEventListener('visibilitychange', function () { engineAway.hidden = document.hidden; engineAwayChanged(); });
window.addEventListener('pagehide', function () { engineAway.hidden = true; engineAwayChanged(); });
window.addEventListener('pageshow', function () { engineAway.hidden = document.hidden; engineAwayChanged(); });
window.addEventListener('blur', function () { engineAway.blurred = true; engineAwayChanged(); });
window.addEventListener('focus', function () { engineAway.blurred = false; engineAwayChanged(); });
['touchstart', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () {
    if (engineAway.blurred) { engineAway.blurred = false; engineAwayChanged(); }
  }, true);
});
if (engineUpright.addEventListener) engineUpright.addEventListener('change', engineAwayChanged);
else engineUpright.addListener(engineAwayChanged);

// --- screen wake lock ----------------------------------------------------
// The browser drops the lock whenever the page hides; it is asked for again
// when the page shows.
var engineWakeLock = {wanted: false, lock: null};

function engineWakeLockApply() {
  if (!('wakeLock' in navigator)) return;
  if (engineWakeLock.wanted && !engineWakeLock.lock && !document.hidden) {
    navigator.wakeLock.request('screen').then(function (l) {
      engineWakeLock.lock = l;
      l.addEventListener('release', function () { engineWakeLock.lock = null; });
      if (!engineWakeLock.wanted) l.release();
    }).catch(function () {});
  } else if (!engineWakeLock.wanted && engineWakeLock.lock) {
    engineWakeLock.lock.release();
    engineWakeLock.lock = null;
  }
}

Module['engineKeepAwake'] = function (on) {
  engineWakeLock.wanted = on;
  engineWakeLockApply();
};
