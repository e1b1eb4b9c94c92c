// The documents folder lives on IndexedDB: it is read back before main runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir('/documents');
    FS.mount(IDBFS, {}, '/documents');
    addRunDependency('documents');
    FS.syncfs(true, function() { removeRunDependency('documents'); });
});
