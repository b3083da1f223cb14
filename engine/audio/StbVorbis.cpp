// The one translation unit that compiles the stb_vorbis decoder (Debian ships its source as a
// header). Kept apart so its macros never leak into our own files.
#include <stb_vorbis.h>
