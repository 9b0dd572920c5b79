/* fribidi's config.h for emscripten, in place of the one its configure script writes: what emscripten's
   C library has, and a release build (no DEBUG) with the deprecated functions, as Debian builds it. */
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_MEMORY_H 1
#define HAVE_STRINGS_H 1
#define HAVE_SYS_TIMES_H 1
#define HAVE_MEMMOVE 1
#define HAVE_MEMSET 1
#define HAVE_STRDUP 1
#define HAVE_STRINGIZE 1
#define STDC_HEADERS 1
