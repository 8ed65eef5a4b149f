/* Linked into every executable of a sanitizer build (VELMORA_SANITIZE), so that the options hold however a
 * program is started: by ctest, by the test discovery, by the build (the template builder) or by hand.
 * The environment (ASAN_OPTIONS, UBSAN_OPTIONS) still overrides them. No leak of ours is suppressed: the Firebird
 * engine and client report none; only a binary that starts Qt WebEngine names that engine's own libraries
 * (velmora_lsan_ek_bastirmalar below, defined in tests/support/whatsapp). */

const char *__asan_default_options(void);
const char *__ubsan_default_options(void);
const char *__lsan_default_suppressions(void);

/* intercept_tls_get_addr=0: the leak checker's record of dynamic TLS keeps blocks of modules the Firebird engine
 * has already unloaded at exit (ICU, plugins), and reading them crashed its tracer now and then. */
/* A binary may add options of its own by defining this symbol (the tests that start Qt WebEngine do, see
 * tests/support/whatsapp); it is read before main, so setting ASAN_OPTIONS from inside the program is too late. */
extern const char *const velmora_asan_ek_secenekler __attribute__((weak));
extern const char *const velmora_lsan_ek_bastirmalar __attribute__((weak));

const char *__asan_default_options(void)
{
    static const char temel[] = "detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:"
                                "strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0";
    static char hepsi[sizeof temel + 256];
    const char *ek = &velmora_asan_ek_secenekler ? velmora_asan_ek_secenekler : 0;
    if (!ek || !*ek)
        return temel;
    unsigned n = 0;
    for (const char *p = temel; *p; ++p)
        hepsi[n++] = *p;
    hepsi[n++] = ':';
    for (const char *p = ek; *p && n + 1 < sizeof hepsi; ++p)
        hepsi[n++] = *p;
    hepsi[n] = 0;
    return hepsi;
}

const char *__ubsan_default_options(void)
{
    return "print_stacktrace=1:halt_on_error=1";
}

const char *__lsan_default_suppressions(void)
{
    return &velmora_lsan_ek_bastirmalar ? velmora_lsan_ek_bastirmalar : "";
}
