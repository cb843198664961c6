#pragma once

// Ctrl-C (SIGINT) and SIGTERM for the commands that write files. The
// framework installs a SIGINT handler of its own that only sets a flag for
// its message loop, which these commands never run, so the signal was lost
// and a long render ran to its end. Here the signal sets a flag that the
// work checks between steps (a render's blocks, the presets of an export);
// the command then returns through its normal paths, so the temporaries it
// wrote are removed, and exits with 128 + the signal's number.
namespace Interruption
{
    /** Takes over SIGINT and SIGTERM; call after the framework is initialised. */
    void install();

    /** True once one of the signals arrived. */
    bool requested() noexcept;

    /** Says on stderr that the command stopped and wrote nothing; returns 130
        for SIGINT, 143 for SIGTERM. */
    int report (const char* command);
}
