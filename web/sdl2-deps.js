// SDL2's audio code (built from source, not Emscripten's port) calls these runtime helpers from
// inline JavaScript, which the linker cannot see; depending on them here keeps them in.
mergeInto(LibraryManager.library, {
  trevane_sdl2_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  trevane_sdl2_deps: function () {}
});
