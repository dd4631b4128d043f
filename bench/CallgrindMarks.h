#pragma once
// Marks around the timed part of a benchmark, so callgrind (--instr-atstart=no) counts only
// that part; nothing without valgrind's header.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TIMED_START CALLGRIND_START_INSTRUMENTATION
#define TIMED_STOP CALLGRIND_STOP_INSTRUMENTATION
#else
#define TIMED_START
#define TIMED_STOP
#endif
