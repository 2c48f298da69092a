// Runs inside the module before main(): the per-user data folder (where progress.json lives)
// is an IndexedDB-backed file system, read back before the application starts and written
// out after every save, one write at a time. Each answer of the browser goes back to the
// application (orlamund_storage_result), which shows a refusal like a failed save.
(function () {
  var folder = '/home/web_user/.local/share';
  // Without IndexedDB (some private modes, storage turned off) IDBFS would abort the module:
  // the course then runs with progress kept in memory, and every save says it was not stored.
  var persistent = (function () {
    try { return typeof indexedDB !== 'undefined' && !!indexedDB; } catch (e) { return false; }
  })();
  var busy = false;
  var again = false;
  Module['orlamundStorage'] = { ready: false, saves: 0, failures: 0, busy: false };

  function tell(stored, why) {
    Module['ccall']('orlamund_storage_result', null, ['number', 'string'], [stored ? 1 : 0, why]);
  }

  function write() {
    busy = true;
    Module['orlamundStorage'].busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) {
        Module['orlamundStorage'].failures++;
        tell(false, 'the browser refused to store it: ' + error);
      } else {
        Module['orlamundStorage'].saves++;
        tell(true, '');
      }
      if (again) {
        again = false;
        write();
      } else {
        Module['orlamundStorage'].busy = false;
      }
    });
  }

  Module['orlamundPersist'] = function () {
    if (!persistent) {
      Module['orlamundStorage'].failures++;
      tell(false, 'this browser offers no IndexedDB; progress lasts until the page is closed');
      return;
    }
    if (busy)
      again = true;
    else
      write();
  };

  // The browser's Back and Forward move through the places the application put in its history.
  window.addEventListener('popstate', function () {
    if (Module['calledRun'])
      Module['ccall']('orlamund_history_moved', null, [], []);
  });

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdirTree(folder);
    if (!persistent) {
      err('Orlamund: this browser offers no IndexedDB; progress lasts until the page is closed');
      Module['orlamundStorage'].ready = true;
      return;
    }
    FS.mount(IDBFS, {}, folder);
    addRunDependency('orlamund-user-data');
    FS.syncfs(true, function (error) {
      if (error)
        err('Orlamund: stored progress could not be read in this browser (' + error + ')');
      Module['orlamundStorage'].ready = true;
      removeRunDependency('orlamund-user-data');
    });
  });
})();
