// The player's folder (/persist: settings and analytics files) lives in the browser's IndexedDB.
// It is read back before the game starts and written out every second and whenever the page is
// hidden or left, so what the player set survives a reload and a closed tab.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/persist';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('persist');
  FS.syncfs(true, function (error) {
    if (error) console.warn('glyph-run: the saved settings could not be read from IndexedDB: ' + error);
    removeRunDependency('persist');
  });

  var chain = Promise.resolve();
  var pending = 0;
  function saveOnce() {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) console.warn('glyph-run: the settings could not be saved to IndexedDB: ' + error);
        resolve();
      });
    });
  }
  // Resolves once the folder is in IndexedDB; saves asked for meanwhile run one after another.
  Module.saveSettings = function () {
    pending++;
    chain = chain.then(saveOnce).then(function () { pending--; });
    return chain;
  };
  Module.savesPending = function () { return pending; };
  setInterval(function () { if (pending === 0) Module.saveSettings(); }, 1000);
  addEventListener('pagehide', function () { Module.saveSettings(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.saveSettings();
  });
});
