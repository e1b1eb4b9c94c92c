// The documents folder lives on IndexedDB: it is read back before main runs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir('/documents');
    FS.mount(IDBFS, {}, '/documents');
    addRunDependency('documents');
    FS.syncfs(true, function() { removeRunDependency('documents'); });
});

// The picture database is fetched once the program is loaded, so that it does not hold up the
// first frame; the program holds touches until it is in the bundle folder. A failed fetch is
// tried again a little later, and at once when the browser is back online.
Module.onRuntimeInitialized = function() {
    var databasePath = '/kestrova.bundle/kestrova.sqlitedb';
    var retryDelay = 2000;
    var progress = document.querySelector('#loading-progress');
    var fetching = false;

    function showProgress(received, total) {
        if (progress && total > 0)
            progress.style.width = Math.min(100, (100 * received) / total).toFixed(1) + '%';
    }

    function read(response) {
        if (!response.ok)
            throw new Error('HTTP ' + response.status);
        var total = Number(response.headers.get('Content-Length')) || 0;
        if (!response.body || !response.body.getReader)
            return response.arrayBuffer().then(function(buffer) { return new Uint8Array(buffer); });
        var reader = response.body.getReader();
        var chunks = [];
        var received = 0;
        function pump() {
            return reader.read().then(function(part) {
                if (part.done) {
                    var bytes = new Uint8Array(received);
                    var offset = 0;
                    chunks.forEach(function(chunk) { bytes.set(chunk, offset); offset += chunk.length; });
                    return bytes;
                }
                chunks.push(part.value);
                received += part.value.length;
                showProgress(received, total);
                return pump();
            });
        }
        return pump();
    }

    function fetchDatabase() {
        if (fetching)
            return;
        fetching = true;
        fetch('kestrova.sqlitedb').then(read).then(function(bytes) {
            FS.writeFile(databasePath, bytes);
            window.removeEventListener('online', fetchDatabase);
            Module._kestrova_content_arrived();
        }).catch(function(error) {
            fetching = false;
            console.warn('The pictures could not be loaded (' + error.message + '); trying again.');
            setTimeout(fetchDatabase, retryDelay);
        });
    }

    window.addEventListener('online', fetchDatabase);
    fetchDatabase();
};
