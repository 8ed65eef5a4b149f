/* Linked into every executable of a sanitizer build (VELMORA_SANITIZE), so that the options hold however a
 * program is started: by ctest, by the test discovery, by the build (the template builder) or by hand.
 * The environment (ASAN_OPTIONS, UBSAN_OPTIONS) still overrides them. No leak is suppressed: the Firebird
 * engine and client report none today; should one of their own libraries do so, add a
 * __lsan_default_suppressions() here naming only that library. */

const char *__asan_default_options(void);
const char *__ubsan_default_options(void);

/* intercept_tls_get_addr=0: the leak checker's record of dynamic TLS keeps blocks of modules the Firebird engine
 * has already unloaded at exit (ICU, plugins), and reading them crashed its tracer now and then. */
const char *__asan_default_options(void)
{
    return "detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:"
           "strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0";
}

const char *__ubsan_default_options(void)
{
    return "print_stacktrace=1:halt_on_error=1";
}
