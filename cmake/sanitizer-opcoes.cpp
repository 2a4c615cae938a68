// Run-time options of the sanitizers, built into every program of a
// -DKIV_SANITIZE=ON build, so that a test, the program run by a test and the
// program run by hand all stop on the first report and end with a failing
// exit code. ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS in the environment
// are read after these and can change them (when looking into a report).

extern "C" {

// Memory errors stop the program (exit code 1); leaks are looked for when
// the program ends and fail it with the same code; a global read before its
// initialiser ran is reported. (Not strict_init_order: module libraries
// register themselves in the framework's globals while they load, after the
// framework's own initialisers ran, which that option would report.)
__attribute__((visibility("default"), used)) const char *__asan_default_options() {
  return "detect_leaks=1:halt_on_error=1:exitcode=1:abort_on_error=0:"
         "check_initialization_order=1:detect_stack_use_after_return=1";
}

// Leaks inside Qt and the system libraries that the program cannot free;
// see the file for each one and its reason.
__attribute__((visibility("default"), used)) const char *__lsan_default_options() {
  return "suppressions=" KIV_LSAN_SUPRESSOES ":print_suppressions=0";
}

// Undefined behaviour stops the program (the build does not recover from it
// either) with the stack that led to it.
__attribute__((visibility("default"), used)) const char *__ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1:report_error_type=1";
}
}
