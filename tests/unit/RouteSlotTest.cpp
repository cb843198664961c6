#include "ProcessorHarness.h"
#include "params/ModulationTargets.h"
#include "params/ParamIds.h"

#include <functional>

// The four route slots follow what the user drags onto knobs, for hosts and
// readers of the state without its route list; a saved project or preset
// brings every route back from that list, and a sync from the slots still
// replaces each source's routes by the slot's one.

using namespace ProcessorHarness;

namespace
{
    using Edit = std::function<void (KarvoAudioProcessor&)>;

    /** Every live route to a modulation target or to the latency knob, by target. */
    juce::String describeRoutes (KarvoAudioProcessor& processor)
    {
        juce::StringArray routes;
        juce::StringArray targets { ParamId::osc1Latency };
        for (int i = 1; i < ModulationTargets::count; ++i)
            targets.add (ModulationTargets::ids[(size_t) i]);

        for (const auto& target : targets)
            for (const auto& route : processor.getRoutesForTarget (target))
                routes.add ("{" + juce::String (route.source) + " " + route.target + " " + juce::String (route.depth, 2) + "}");

        return routes.joinIntoString ("");
    }

    juce::String describeSlots (KarvoAudioProcessor& processor)
    {
        juce::StringArray slots;
        for (int k = 0; k < ParamId::numRouteSlots; ++k)
        {
            const auto target = (int) plain (processor, ParamId::routeTarget (k));
            slots.add (target == 0 ? juce::String ("None")
                                   : juce::String (ModulationTargets::idAt (target)) + " "
                                         + juce::String (plain (processor, ParamId::routeDepth (k)), 2));
        }
        return slots.joinIntoString (" | ");
    }

    /** Saves the processor's state and restores it into a new instance. */
    juce::String routesAfterRoundTrip (KarvoAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        KarvoAudioProcessor reopened;
        reopened.setStateInformation (state.getData(), (int) state.getSize());
        return describeRoutes (reopened);
    }

    const FactoryPreset& presetNamed (KarvoAudioProcessor& processor, const juce::String& name)
    {
        for (const auto& preset : processor.getFactoryPresets())
            if (preset.name == name)
                return preset;
        throw std::runtime_error ("no preset " + name.toStdString());
    }

    /** Counts the parameter changes a host would be told about. */
    struct RouteHostNotifications : juce::AudioProcessorListener
    {
        int count = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };
}

TEST (RouteSlots, FollowTheKnobsAndSurviveASaveIntoANewInstance)
{
    struct Case
    {
        const char* name;
        Edit edit;
        const char* slots;
        const char* routes;           // live, after the edit
        const char* reopenedRoutes;   // in a new instance restored from the saved state
    };

    const std::vector<Case> cases {
        { "nothing: a fresh state carries no route", [] (KarvoAudioProcessor&) {},
          "None | None | None | None", "", "" },
        { "a drop fills its source's slot",
          [] (KarvoAudioProcessor& p) { p.toggleModRoute (0, ParamId::filterACutoff); },
          "filterACutoff 0.30 | None | None | None", "{0 filterACutoff 0.30}", "{0 filterACutoff 0.30}" },
        { "a second drop of the same source has no slot but is saved",
          [] (KarvoAudioProcessor& p) { p.toggleModRoute (0, ParamId::filterACutoff); p.toggleModRoute (0, ParamId::volume); },
          "filterACutoff 0.30 | None | None | None", "{0 filterACutoff 0.30}{0 volume 0.30}",
          "{0 filterACutoff 0.30}{0 volume 0.30}" },
        { "a drop on a knob that is no target is refused",
          [] (KarvoAudioProcessor& p) { p.toggleModRoute (1, ParamId::osc1Latency); },
          "None | None | None | None", "", "" },
        { "a depth change is written",
          [] (KarvoAudioProcessor& p) { p.toggleModRoute (2, ParamId::volume); p.setModRouteDepth (2, ParamId::volume, -0.75f); },
          "None | None | volume -0.75 | None", "{2 volume -0.75}", "{2 volume -0.75}" },
        { "a removal empties the slot",
          [] (KarvoAudioProcessor& p) { p.toggleModRoute (1, ParamId::tune); p.removeModRoute (1, ParamId::tune); },
          "None | None | None | None", "", "" },
        { "removing the first route moves the slot to the next one",
          [] (KarvoAudioProcessor& p)
          {
              p.toggleModRoute (3, ParamId::filterACutoff);
              p.toggleModRoute (3, ParamId::subPan);
              p.removeModRoute (3, ParamId::filterACutoff);
          },
          "None | None | None | subPan 0.30", "{3 subPan 0.30}", "{3 subPan 0.30}" },
        { "a drop of the same source again toggles it off",
          [] (KarvoAudioProcessor& p) { p.toggleModRoute (0, ParamId::decay); p.toggleModRoute (0, ParamId::decay); },
          "None | None | None | None", "", "" },
        { "a preset replaces the dragged routes by its slots",
          [] (KarvoAudioProcessor& p)
          {
              p.toggleModRoute (3, ParamId::filterACutoff);
              p.applyPatch (presetNamed (p, "303 Classic 16"));
          },
          nullptr, nullptr, nullptr },
        { "randomizing replaces the dragged routes by the new slots",
          [] (KarvoAudioProcessor& p)
          {
              p.toggleModRoute (3, ParamId::filterACutoff);
              p.seedRandomizer (11);
              p.randomize (RandomizeMode::both, 1.0f, 2);
          },
          nullptr, nullptr, nullptr },
        { "a restored state replaces the dragged routes by its slots",
          [] (KarvoAudioProcessor& p)
          {
              KarvoAudioProcessor saved;
              saved.toggleModRoute (1, ParamId::osc2Level);
              juce::MemoryBlock state;
              saved.getStateInformation (state);

              p.toggleModRoute (1, ParamId::filterBCutoff);
              p.toggleModRoute (2, ParamId::volume);
              p.setStateInformation (state.getData(), (int) state.getSize());
          },
          "None | osc2Level 0.30 | None | None", "{1 osc2Level 0.30}", "{1 osc2Level 0.30}" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KarvoAudioProcessor processor;
        c.edit (processor);

        // Where the case gives no expectation, the routes must be exactly what the slots say.
        if (c.slots != nullptr)
        {
            EXPECT_EQ (describeSlots (processor), juce::String (c.slots));
        }

        const auto live = describeRoutes (processor);
        if (c.routes != nullptr)
        {
            EXPECT_EQ (live, juce::String (c.routes));
        }

        KarvoAudioProcessor fromSlots;
        for (int k = 0; k < ParamId::numRouteSlots; ++k)
        {
            setPlain (fromSlots, ParamId::routeTarget (k), plain (processor, ParamId::routeTarget (k)));
            setPlain (fromSlots, ParamId::routeDepth (k), plain (processor, ParamId::routeDepth (k)));
        }
        fromSlots.syncModRoutesFromParameters();
        const auto slotRoutes = describeRoutes (fromSlots);
        if (c.routes == nullptr)
        {
            EXPECT_EQ (live, slotRoutes);
        }

        EXPECT_EQ (routesAfterRoundTrip (processor), c.reopenedRoutes != nullptr ? juce::String (c.reopenedRoutes) : slotRoutes);
    }
}

TEST (RouteSlots, AreWrittenWithHostNotificationOnlyWhenTheyChange)
{
    KarvoAudioProcessor processor;
    RouteHostNotifications host;
    processor.addListener (&host);

    processor.toggleModRoute (0, ParamId::filterACutoff);
    EXPECT_EQ (host.count, 1);   // the target; the depth is already 0.3

    processor.toggleModRoute (0, ParamId::volume);
    processor.toggleModRoute (1, ParamId::osc1Latency);
    processor.setModRouteDepth (0, ParamId::volume, 0.9f);
    EXPECT_EQ (host.count, 1);   // none of these changes a slot

    processor.setModRouteDepth (0, ParamId::filterACutoff, 0.5f);
    EXPECT_EQ (host.count, 2);

    processor.removeListener (&host);
}

TEST (RouteSlots, RouteEditsOfSourcesThatDoNotExistAreRefused)
{
    KarvoAudioProcessor processor;
    const auto version = processor.getModRouteVersion();

    EXPECT_FALSE (processor.toggleModRoute (4, ParamId::volume));
    EXPECT_FALSE (processor.toggleModRoute (-1, ParamId::volume));
    EXPECT_TRUE (processor.getRoutesForTarget (ParamId::volume).empty());
    EXPECT_EQ (processor.getModRouteVersion(), version);

    processor.toggleModRoute (0, ParamId::volume);
    EXPECT_NE (processor.getModRouteVersion(), version);
}
