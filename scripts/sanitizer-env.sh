# Run-time options of the sanitized builds (sourced by scripts/test.sh and scripts/fuzz.sh): the
# first address or undefined-behaviour report aborts the process, so the test or fuzz run that hit
# it fails; leaks are reported at exit and fail it too.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# Leaks that are the sanitizer runtime's own, not the program's (each with its reason in the file). Needs `here`: the
# checkout.
export LSAN_OPTIONS="suppressions=$here/scripts/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
