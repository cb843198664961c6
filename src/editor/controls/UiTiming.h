#pragma once

// How often the editor's timers look at published values, and the radio
// groups of its tab rows, named once. The timers only poll and repaint what
// changed, so the rates set how fresh a picture is, not how much is drawn.
namespace UiTiming
{
    /** What moves with the sound: level traces, meters, live dots, modulation rings, the playing step. */
    inline constexpr int animationMs = 33;

    /** A curve that follows its own parameters: the breakpoint shape. */
    inline constexpr int curveMs = 50;

    /** Which controls a page shows, as its switches change. */
    inline constexpr int pageStateMs = 66;

    /** Settings drawn beside their buttons: the filter routes. */
    inline constexpr int settingsMs = 100;
}

// Radio groups are per parent component; the ids only have to differ within
// one, but each row of tabs has its own name so a search finds its users.
namespace RadioGroups
{
    enum : int
    {
        filterTabs = 1,
        sourceTabs,
        sequencerPages
    };
}
