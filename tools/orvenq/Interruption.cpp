/*
 * The handler only stores the signal number in a sig_atomic_t flag. The work polls requested(),
 * and report turns the stored number into a message and an exit code.
 */
#include "Interruption.h"

#include <csignal>
#include <iostream>

namespace Interruption
{
    namespace
    {
        volatile std::sig_atomic_t receivedSignal = 0;

        void onSignal (int signalNumber)
        {
            receivedSignal = signalNumber;
        }
    }

    void install()
    {
        std::signal (SIGINT, onSignal);
        std::signal (SIGTERM, onSignal);
    }

    bool requested() noexcept
    {
        return receivedSignal != 0;
    }

    int report (const char* command)
    {
        // Only SIGINT and SIGTERM are installed, so any other number than SIGINT is reported as
        // SIGTERM.
        const int signalNumber = receivedSignal;
        std::cerr << "\norvenq " << command << ": stopped by " << (signalNumber == SIGINT ? "SIGINT" : "SIGTERM")
                  << "; no output was written\n";
        return 128 + signalNumber;
    }
}
