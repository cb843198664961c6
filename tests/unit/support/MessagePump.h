#pragma once

#include <juce_events/juce_events.h>

// The framework's own step of its Linux message loop. Tests run without an
// event loop, so asynchronous work (deferred notifications, async updaters,
// callbacks posted to the message thread) is run by pumping it here.
namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace MessagePump
{
    /** Runs every message already waiting, and those they post, up to a bound. */
    inline void runPending (int maximumMessages = 200)
    {
       #if JUCE_LINUX
        for (int i = 0; i < maximumMessages && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
       #else
        juce::ignoreUnused (maximumMessages);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
       #endif
    }

    /** Keeps the message loop turning for a while: timers fire, windows paint. */
    inline void runFor (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (juce::Time::getMillisecondCounter() < end)
        {
           #if JUCE_LINUX
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (2);
           #else
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
           #endif
        }
    }
}
