// For the test programs under node: in wasm every process has the same pid (42), so the
// folders tests name after their pid would be shared by the programs ctest runs side by side.
// Each process gets a temporary folder of its own as TMPDIR and HOME instead, removed at exit.
if (typeof process === 'object' && typeof require === 'function') {
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    var fs = require('fs'), os = require('os'), path = require('path');
    var dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trevane-wasm-'));
    ENV['TMPDIR'] = dir;
    ENV['HOME'] = dir;
    process.on('exit', function () { try { fs.rmSync(dir, { recursive: true, force: true }); } catch (e) {} });
  });
}
