/*
 * Tests the extension element that a saved state carries beside the parameters: editor selections,
 * modulation routes and the MIDI output switch. One test saves a configured processor and loads
 * that blob into a new instance. Another strips the element from a saved state and checks what
 * loading it resets. A third feeds hand-written elements straight to StateExtension::fromXml. The
 * last counts the non-parameter change notifications each edit sends to a listener. Selections and
 * routes are compared as text, so a mismatch prints every field at once.
 */
#include "ProcessorHarness.h"
#include "StateTestSupport.h"

#include "plugin/StateExtension.h"

// The state's extension element: what it carries through a save and a
// reopen, what a state without it leaves, the entries a reader refuses, and
// the host hearing of changes that touch no parameter.

using namespace ProcessorHarness;

namespace
{
    // Serialises the processor's whole state into a fresh block, the same bytes a host would
    // store.
    juce::MemoryBlock stateOf (KarvoAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    // Renders the selections as one line: preset genre index, "custom" or "factory", the quoted
    // preset name, randomizer genre index and the mode as an integer. The expected strings in
    // ReaderLeavesOutWhatCannotBeUsed follow this order; "0 factory '' 0 2" is the default
    // selections.
    juce::String describeSelections (const EditorSelections& s)
    {
        return juce::String (s.presetGenreIndex) + " " + (s.currentPresetKind == PresetKind::custom ? "custom" : "factory")
               + " '" + s.currentPresetName + "' " + juce::String (s.randomizerGenreIndex) + " " + juce::String ((int) s.randomizerMode);
    }

    // An overload for routes under the same name: each route becomes {source target depth}, with
    // the depth at two decimals, so -0.8 prints as -0.80. The order of routes is part of the
    // comparison.
    juce::String describeSelections (const std::vector<ModRoute>& routes)
    {
        juce::String text;
        for (const auto& route : routes)
            text << "{" << route.source << " " << route.target << " " << juce::String (route.depth, 2) << "}";
        return text;
    }

    /** Every live route, in the order of the modulation target list. */
    std::vector<ModRoute> liveRoutes (KarvoAudioProcessor& processor)
    {
        std::vector<ModRoute> routes;
        // Starts at index 1, so routes to the list's first target are never gathered; routes come
        // out grouped by target, each group in the order getRoutesForTarget returns it.
        for (int i = 1; i < ModulationTargets::count; ++i)
            for (const auto& route : processor.getRoutesForTarget (ModulationTargets::ids[(size_t) i]))
                routes.push_back (route);
        return routes;
    }

    /** Counts what the host hears of changes that touch no parameter. */
    struct NonParameterChanges : juce::AudioProcessorListener
    {
        int count = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            // Only notifications flagged as a non-parameter change add to the count; parameter
            // changes add nothing.
            count += details.nonParameterStateChanged ? 1 : 0;
        }
    };
}

TEST (StateExtension, SelectionsAndEveryRouteComeBackInANewInstance)
{
    KarvoAudioProcessor processor;
    // Factory preset 7 sets the preset name that is checked against the reopened instance below.
    processor.applyPatch (processor.getFactoryPresets()[7]);
    changeSelections (processor, [] (EditorSelections& s) { s.randomizerGenreIndex = 4; s.randomizerMode = RandomizeMode::rhythm; });
    processor.setMidiOutput (true);

    // Six routes, two of them a source's second and third.
    processor.toggleModRoute (0, ParamId::filterACutoff);
    processor.toggleModRoute (0, ParamId::volume);
    processor.toggleModRoute (0, ParamId::subPan);
    processor.toggleModRoute (1, ParamId::tune);
    processor.toggleModRoute (2, ParamId::osc2Level);
    processor.toggleModRoute (3, ParamId::filterBDrive);
    processor.setModRouteDepth (0, ParamId::volume, -0.8f);
    // Makes sure all six toggles took effect; otherwise both instances could agree on fewer routes
    // and the comparisons below would pass without testing them.
    ASSERT_EQ (liveRoutes (processor).size(), 6u);

    const auto state = stateOf (processor);
    KarvoAudioProcessor reopened;
    // Only the new instance loads the blob; the saved one stays as it was and serves as the
    // expected side of every comparison.
    reopened.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (describeSelections (reopened.getEditorSelections()), describeSelections (processor.getEditorSelections()));
    EXPECT_EQ (describeSelections (liveRoutes (reopened)), describeSelections (liveRoutes (processor)));
    EXPECT_EQ (reopened.getEditorSelections().currentPresetName, processor.getFactoryPresets()[7].name);
    EXPECT_TRUE (reopened.isMidiOutputOn());
}

TEST (StateExtension, AStateWithoutItClearsTheChoicesAndTakesTheRoutesFromTheSlots)
{
    KarvoAudioProcessor older;
    // Two routes from source 1, yet only the decay route at depth 0.30 is expected back: without
    // the extension, only what the route parameter slots record survives.
    older.toggleModRoute (1, ParamId::decay);
    older.toggleModRoute (1, ParamId::volume);
    const auto saved = stateOf (older);
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    // Removing the extension element makes the blob look like a state written without it.
    xml->removeChildElement (xml->getChildByName (PluginState::extensionTag), true);
    juce::MemoryBlock withoutExtension;
    juce::AudioProcessor::copyXmlToBinary (*xml, withoutExtension);

    KarvoAudioProcessor processor;
    processor.applyPatch (processor.getFactoryPresets()[3]);
    changeSelections (processor, [] (EditorSelections& s) { s.randomizerGenreIndex = 2; s.randomizerMode = RandomizeMode::melody; });
    processor.setMidiOutput (true);
    // Kept so the test can also check that the restore reports the reset selections as a change,
    // not merely that they end up at the defaults.
    const auto versionBefore = processor.getEditorSelectionsVersion();

    processor.setStateInformation (withoutExtension.getData(), (int) withoutExtension.getSize());

    // Selections, routes and the MIDI switch set before the restore must not survive it; a state
    // without the extension resets them instead of leaving them alone.
    EXPECT_EQ (describeSelections (processor.getEditorSelections()), describeSelections (EditorSelections {}));
    EXPECT_NE (processor.getEditorSelectionsVersion(), versionBefore);
    EXPECT_EQ (describeSelections (liveRoutes (processor)), "{1 decay 0.30}");
    EXPECT_FALSE (processor.isMidiOutputOn());
}

TEST (StateExtension, ReaderLeavesOutWhatCannotBeUsed)
{
    // The genre table decides which genre names resolve. Its size stands for the custom library,
    // and the test puts that size in place of the CUSTOM placeholder.
    const auto& genres = KarvoAudioProcessor().getGenreTable();
    struct Case { const char* name; const char* xml; const char* selections; const char* routes; };
    const Case cases[] = {
        { "empty element: the defaults and no route", "<EXTRA/>", "0 factory '' 0 2", "" },
        { "unknown genres, kind and mode read as the defaults",
          "<EXTRA presetGenre=\"Polka\" presetKind=\"odd\" presetName=\"X\" randomizerGenre=\"Polka\" randomizerMode=\"loud\"/>",
          "0 factory '' 0 2", "" },
        { "an empty preset genre is the custom library",
          "<EXTRA presetGenre=\"\" presetKind=\"custom\" presetName=\"Mine\" randomizerMode=\"melody\"/>",
          "CUSTOM custom 'Mine' 0 0", "" },
        { "routes from sources that do not exist, to no target or without a depth are left out",
          "<EXTRA><ROUTE source=\"4\" target=\"volume\" depth=\"0.5\"/><ROUTE source=\"-1\" target=\"volume\" depth=\"0.5\"/>"
          "<ROUTE source=\"0\" target=\"osc1Latency\" depth=\"0.5\"/><ROUTE source=\"0\" target=\"VOLUME\" depth=\"0.5\"/>"
          "<ROUTE source=\"0\" target=\"volume\" depth=\"nan\"/><ROUTE source=\"0\" target=\"volume\"/>"
          "<ROUTE source=\"1\" target=\"volume\" depth=\"0.5\"/></EXTRA>",
          "0 factory '' 0 2", "{1 volume 0.50}" },
        { "depths are clamped, and a source may have several routes",
          "<EXTRA><ROUTE source=\"3\" target=\"tune\" depth=\"7\"/><ROUTE source=\"3\" target=\"tune\" depth=\"-2\"/></EXTRA>",
          "0 factory '' 0 2", "{3 tune 1.00}{3 tune -1.00}" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto element = juce::parseXML (c.xml);
        const auto extension = StateExtension::fromXml (element.get(), genres);
        // Even an element with nothing usable yields a value, filled with defaults; only a null
        // element yields none, which the last check confirms.
        ASSERT_TRUE (extension.has_value());
        EXPECT_EQ (describeSelections (extension->selections),
                   juce::String (c.selections).replace ("CUSTOM", juce::String ((int) genres.size())));
        EXPECT_EQ (describeSelections (extension->routes), juce::String (c.routes));
        // No case names the MIDI output, so it must read as off.
        EXPECT_FALSE (extension->midiOut);
    }
    EXPECT_FALSE (StateExtension::fromXml (nullptr, genres).has_value());
}

TEST (StateExtension, HostHearsOfEveryChangeThatTouchesNoParameter)
{
    // The cases run in order on one processor, and each builds on the one before it. The depth and
    // removal cases act on the route the first case added, and each "again" case repeats the
    // change just made, which must send nothing.
    struct Case { const char* name; std::function<void (KarvoAudioProcessor&)> change; bool heard; };
    const Case cases[] = {
        { "a route added", [] (KarvoAudioProcessor& p) { p.toggleModRoute (0, ParamId::volume); }, true },
        { "a route's depth", [] (KarvoAudioProcessor& p) { p.setModRouteDepth (0, ParamId::volume, 0.1f); }, true },
        { "a route removed", [] (KarvoAudioProcessor& p) { p.removeModRoute (0, ParamId::volume); }, true },
        { "the randomizer's mode",
          [] (KarvoAudioProcessor& p) { changeSelections (p, [] (EditorSelections& s) { s.randomizerMode = RandomizeMode::melody; }); },
          true },
        { "a factory preset applied", [] (KarvoAudioProcessor& p) { p.applyPatch (p.getFactoryPresets()[2]); }, true },
        { "the same choices again", [] (KarvoAudioProcessor& p) { p.setEditorSelections (p.getEditorSelections()); }, false },
        { "MIDI out switched on", [] (KarvoAudioProcessor& p) { p.setMidiOutput (true); }, true },
        { "MIDI out switched on again", [] (KarvoAudioProcessor& p) { p.setMidiOutput (true); }, false },
    };

    KarvoAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new listener for each case, attached only around its change, so the count holds that
        // change's notifications alone.
        NonParameterChanges host;
        processor.addListener (&host);
        c.change (processor);
        processor.removeListener (&host);
        EXPECT_EQ (host.count > 0, c.heard);
    }
}
