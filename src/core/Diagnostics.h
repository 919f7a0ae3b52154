// The toolkit's messages on the standard error stream (configuration faults,
// invalid colours and fonts), all through one replaceable hook so that tests
// can capture them.
#ifndef CORVEX_CORE_DIAGNOSTICS_H
#define CORVEX_CORE_DIAGNOSTICS_H

// Receives one finished message, line end included.
using DiagnosticHook = void (*)(const char* message);

// Installs hook (null restores the standard error stream) and returns the one
// it replaces.
DiagnosticHook SetDiagnosticHook(DiagnosticHook hook);

// Formats a message as printf does and hands it to the hook, with the bytes
// a terminal would not show as text (controls, stray bytes that are not
// UTF-8) written as \n, \t or \xHH; the final line end stays.
void Diagnostic(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
