/*
 * Tests the modulation route store (ModRouteList) and the arithmetic that applies routed sources
 * to a parameter (ModulatedValue::apply). Routes are made as knob drags make them: toggleRoute
 * adds a route at depth 0.3, or removes it if it is already there. syncFromSlots replaces each of
 * the four sources' routes with one slot target, given as an index into ModulationTargets.
 * describe renders routes as "{source target depth}" with three decimals, so one string comparison
 * checks both the order and the contents. The later tests check that the index-based
 * TargetRouteSnapshot used on the audio thread agrees with lookup by name, is cut to
 * ModAmounts::capacity, and allocates nothing.
 */
#include "modulation/ModRouteList.h"
#include "modulation/ModulatedValue.h"
#include "params/ModulationTargets.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // The ranges of the parameters used below, as the layout defines them.
    const juce::NormalisableRange<float> volumeRange { 0.0f, 1.0f, 0.001f };
    // This range has a 1 Hz interval and a skew of 0.3, so modulation is added in skewed
    // normalised space and the result lands on whole hertz.
    const juce::NormalisableRange<float> cutoffRange { 50.0f, 8000.0f, 1.0f, 0.3f };

    ModAmounts amountsOf (const std::vector<ModAmount>& routes)
    {
        ModAmounts amounts;
        for (const auto& route : routes)
            amounts.items[(size_t) amounts.count++] = route;
        return amounts;
    }

    std::string describe (const std::vector<ModRoute>& routes)
    {
        std::string text;
        for (const auto& route : routes)
            text += "{" + std::to_string (route.source) + " " + route.target.toStdString() + " "
                    + juce::String (route.depth, 3).toStdString() + "}";
        return text;
    }

    // Routes as the user drags them onto knobs, in this order.
    void drag (ModRouteList& list, const std::vector<std::pair<int, const char*>>& drags)
    {
        // Order matters: routes keep insertion order, and a repeated pair removes the earlier
        // route instead of adding a second one.
        for (const auto& [source, target] : drags)
            list.toggleRoute (source, target);
    }
}

TEST (ModulatedValue, AddsSourcesTimesHalfTheDepthInNormalisedSpace)
{
    struct Case
    {
        std::string name;
        const juce::NormalisableRange<float>& range;
        float plain;
        std::vector<ModAmount> routes;
        std::array<float, 4> sources;
        float expected;
        float tolerance;
    };

    // Worked numbers: 0.8 + 0.3 * 0.5 * 1 = 0.95, and two routes give 0.8 + 0.15 + 0.5 = 1.45,
    // clamped to 1. Cutoff 700 Hz normalises to about 0.472; adding 0.5 gives about 0.972, which
    // maps back to about 7276.6 Hz and snaps to 7277. Subtracting 0.5 goes below 0 and clamps at
    // 50. Source 7 reads slot 3 and source -2 reads slot 0: 0.5 + 1 * 0.5 * 0.2 = 0.6.
    const std::vector<Case> cases {
        { "LFO 1 at +1, depth 0.3", volumeRange, 0.8f, { { 0, 0.3f } }, { 1.0f, 0.0f, 0.0f, 0.0f }, 0.95f, 1.0e-6f },
        { "LFO 1 at -1, depth 0.3", volumeRange, 0.8f, { { 0, 0.3f } }, { -1.0f, 0.0f, 0.0f, 0.0f }, 0.65f, 1.0e-6f },
        { "a second route pushes past the top and clamps", volumeRange, 0.8f, { { 0, 0.3f }, { 1, 1.0f } },
          { 1.0f, 1.0f, 0.0f, 0.0f }, 1.0f, 0.0f },
        { "idle ENV 1 pulls down by half the depth", volumeRange, 0.8f, { { 2, 0.3f } }, { 0.0f, 0.0f, -1.0f, 0.0f },
          0.65f, 1.0e-6f },
        { "negative depth inverts", volumeRange, 0.8f, { { 3, -0.2f } }, { 0.0f, 0.0f, 0.0f, 1.0f }, 0.7f, 1.0e-6f },
        { "cutoff 700 Hz up by half its skewed travel", cutoffRange, 700.0f, { { 0, 1.0f } }, { 1.0f, 0.0f, 0.0f, 0.0f },
          7277.0f, 0.0f },
        { "cutoff 700 Hz down clamps at the bottom", cutoffRange, 700.0f, { { 0, 1.0f } }, { -1.0f, 0.0f, 0.0f, 0.0f },
          50.0f, 0.0f },
        { "source index above 3 reads ENV 2", volumeRange, 0.5f, { { 7, 1.0f } }, { 0.0f, 0.0f, 0.0f, 0.2f }, 0.6f, 1.0e-6f },
        { "negative source index reads LFO 1", volumeRange, 0.5f, { { -2, 1.0f } }, { 0.2f, 0.0f, 0.0f, 0.0f }, 0.6f, 1.0e-6f },
        { "no routes leave the value as it is, off the grid", volumeRange, 0.8004f, {}, { 1.0f, 1.0f, 1.0f, 1.0f },
          0.8004f, 0.0f },
        { "a route of a silent source still snaps to the grid", volumeRange, 0.8004f, { { 0, 1.0f } },
          { 0.0f, 0.0f, 0.0f, 0.0f }, 0.8f, 1.0e-6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A tolerance of 0 in a case means the clamped or unchanged value must come out exactly.
        EXPECT_NEAR (ModulatedValue::apply (c.range, c.plain, amountsOf (c.routes), c.sources), c.expected, c.tolerance);
    }
}

TEST (ModRouteList, SlotSyncReplacesEachSourcesRoutesWithItsSlot)
{
    ModRouteList list;
    // Every dragged route starts at depth 0.3. Source 0 has two routes here, so the sync must
    // remove both of them.
    drag (list, { { 0, ParamId::volume }, { 3, ParamId::tune }, { 1, ParamId::decay }, { 0, ParamId::accent } });

    // Slot 0 ParamId::filterACutoff, slot 1 ParamId::volume, slot 2 ParamId::osc2Phase (the last entry), slot 3 out of range.
    list.syncFromSlots ({ 3, 18, 29, 30 }, { -0.5f, 0.4f, 1.0f, 0.9f });

    // Source 3's tune route is gone because its slot index is past the target list. Each remaining
    // source ends with exactly its slot route, at the slot's depth.
    EXPECT_EQ (describe (list.getAllRoutes()), "{0 filterACutoff -0.500}{1 volume 0.400}{2 osc2Phase 1.000}");
}

TEST (ModRouteList, SlotWithoutTargetRemovesOnlyItsSourcesRoutesAndKeepsTheOrder)
{
    struct Case { std::string name; std::array<int, 4> targets; std::string expected; };
    // Dragged: ENV 2 -> cutoff, LFO 1 -> volume, LFO 2 -> volume, ENV 2 -> tune.
    const std::vector<Case> cases {
        { "all slots empty", { 0, 0, 0, 0 }, "" },
        { "negative index names no target", { -1, 0, 0, 0 }, "" },
        { "only slot 0 set", { 1, 0, 0, 0 }, "{0 tune 0.250}" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ModRouteList list;
        drag (list, { { 3, ParamId::filterACutoff }, { 0, ParamId::volume }, { 1, ParamId::volume }, { 3, ParamId::tune } });
        // All four slots are synced, so every one of sources 0 to 3 loses its dragged routes,
        // whatever the case.
        list.syncFromSlots (c.targets, { 0.25f, 0.25f, 0.25f, 0.25f });
        EXPECT_EQ (describe (list.getAllRoutes()), c.expected);
    }
}

TEST (ModRouteList, SyncOfOneSourceKeepsTheOtherSourcesInOrder)
{
    // Routes from outside the four slot sources are left alone by every slot,
    // which shows that a slot removes its own source's routes only, in place.
    ModRouteList list;
    drag (list, { { 5, ParamId::volume }, { 0, ParamId::tune }, { 6, ParamId::decay }, { 0, ParamId::accent }, { 4, ParamId::tune } });
    list.syncFromSlots ({ 2, 0, 0, 0 }, { 0.5f, 0.0f, 0.0f, 0.0f });

    // Routes of sources 4 to 6 keep their places and their depth of 0.3. Source 0's two routes are
    // removed, and its new slot route is appended at the end.
    EXPECT_EQ (describe (list.getAllRoutes()), "{5 volume 0.300}{6 decay 0.300}{4 tune 0.300}{0 decay 0.500}");
}

TEST (ModRouteList, KnobEditsToggleSetDepthAndRemove)
{
    ModRouteList list;

    EXPECT_TRUE (list.toggleRoute (2, ParamId::volume));
    EXPECT_TRUE (list.toggleRoute (0, ParamId::volume));
    EXPECT_TRUE (list.toggleRoute (0, ParamId::tune));
    // Routes for one target come back in the order they were added, not sorted by source.
    EXPECT_EQ (describe (list.getRoutesForTarget (ParamId::volume)), "{2 volume 0.300}{0 volume 0.300}");

    list.setDepth (0, ParamId::volume, 1.7f);
    list.setDepth (2, ParamId::volume, -0.45f);
    list.setDepth (1, ParamId::volume, 0.9f);   // no such route: nothing happens
    // Depths are clamped into -1 to 1, so 1.7 becomes 1.0. The edit for source 1 left no trace
    // because that route does not exist.
    EXPECT_EQ (describe (list.getRoutesForTarget (ParamId::volume)), "{2 volume -0.450}{0 volume 1.000}");

    list.setDepth (0, ParamId::volume, -3.0f);
    // The lower bound clamps -3.0 to -1.0.
    EXPECT_EQ (describe (list.getRoutesForTarget (ParamId::volume)), "{2 volume -0.450}{0 volume -1.000}");

    // toggleRoute returns true when it adds a route and false when it removes one.
    EXPECT_FALSE (list.toggleRoute (2, ParamId::volume));   // a second drop removes it
    list.removeRoute (0, ParamId::tune);
    list.removeRoute (3, ParamId::tune);                    // no such route
    EXPECT_EQ (describe (list.getAllRoutes()), "{0 volume -1.000}");
}

TEST (ModRouteList, LookupIsExactAndCaseSensitive)
{
    ModRouteList list;
    drag (list, { { 0, ParamId::volume }, { 1, ParamId::tune } });

    EXPECT_TRUE (list.getRoutesForTarget ("Volume").empty());
    EXPECT_TRUE (list.getRoutesForTarget ("vol").empty());
    // An unmatched name gives an empty ModAmounts with count 0, not an error.
    EXPECT_EQ (list.getAmountsForTarget ("Volume").count, 0);

    const auto amounts = list.getAmountsForTarget (ParamId::tune);
    ASSERT_EQ (amounts.count, 1);
    EXPECT_EQ (amounts.items[0].source, 1);
    EXPECT_FLOAT_EQ (amounts.items[0].depth, 0.3f);
}

// The audio thread looks targets up by index; every knob edit and slot sync
// must keep that lookup in step with the names.
TEST (ModRouteList, LookupByTargetIndexAgreesWithLookupByName)
{
    ModRouteList list;
    // Slot 3 (ENV 2) gets filterBDrive through indexOf; the other slots are 0 and add nothing.
    list.syncFromSlots ({ 0, 0, 0, ModulationTargets::indexOf (ParamId::filterBDrive) }, { 0.0f, 0.0f, 0.0f, 0.7f });
    // "notATarget" is not a known target, so this drag must not reach either lookup.
    drag (list, { { 0, ParamId::volume }, { 1, ParamId::tune }, { 2, ParamId::volume }, { 3, "notATarget" }, { 1, ParamId::osc2Phase } });
    list.setDepth (2, ParamId::volume, -0.5f);
    list.removeRoute (1, ParamId::tune);

    int routesFound = 0;
    TargetRouteSnapshot snapshot;
    list.copyTargetRoutes (snapshot);

    for (int index = 0; index < ModulationTargets::count; ++index)
    {
        SCOPED_TRACE (ModulationTargets::ids[(size_t) index]);
        const auto byIndex = snapshot.amountsFor (index);
        // Index 0 is matched with the empty name, since that index names no target.
        const auto byName = list.getAmountsForTarget (index == 0 ? "" : ModulationTargets::ids[(size_t) index]);
        ASSERT_EQ (byIndex.count, byName.count);
        for (int i = 0; i < byIndex.count; ++i)
        {
            EXPECT_EQ (byIndex.items[(size_t) i].source, byName.items[(size_t) i].source);
            EXPECT_EQ (byIndex.items[(size_t) i].depth, byName.items[(size_t) i].depth);
        }
        routesFound += byIndex.count;
    }

    // The removed tune route and the unknown name are both absent, and the depth edit to -0.5 has
    // to show in the snapshot as well.
    EXPECT_EQ (routesFound, 4);   // volume twice, osc2Phase, filterBDrive; not the unknown ID
    EXPECT_EQ (snapshot.amountsFor (0).count, 0);
}

TEST (ModRouteList, AudioThreadCopyKeepsOrderAndIgnoresRoutesPastItsCapacity)
{
    ModRouteList list;
    // The loop creates four more routes than ModAmounts holds, each with depth 0.01 * source, so
    // the tests can tell which routes were kept.
    for (int source = 0; source < ModAmounts::capacity + 4; ++source)
    {
        list.toggleRoute (source, ParamId::volume);
        list.setDepth (source, ParamId::volume, 0.01f * (float) source);
    }
    list.toggleRoute (0, ParamId::tune);

    TargetRouteSnapshot snapshot;
    list.copyTargetRoutes (snapshot);

    for (const auto& amounts : { list.getAmountsForTarget (ParamId::volume),
                                 snapshot.amountsFor (ModulationTargets::indexOf (ParamId::volume)) })
    {
        // Both the name lookup and the snapshot keep the first capacity routes in insertion order
        // and drop the rest.
        ASSERT_EQ (amounts.count, ModAmounts::capacity);
        for (int i = 0; i < amounts.count; ++i)
        {
            EXPECT_EQ (amounts.items[(size_t) i].source, i);
            EXPECT_FLOAT_EQ (amounts.items[(size_t) i].depth, 0.01f * (float) i);
        }
    }

    // The list itself still keeps every route; only the fixed-size amounts are cut.
    EXPECT_EQ (list.getRoutesForTarget (ParamId::volume).size(), (size_t) ModAmounts::capacity + 4);
}

TEST (ModRouteList, AudioThreadLookupAllocatesNothing)
{
    ModRouteList list;
    drag (list, { { 0, ParamId::volume }, { 1, ParamId::filterACutoff }, { 2, ParamId::volume } });
    const std::array<float, 4> sources { 1.0f, -1.0f, 0.5f, 0.0f };

    TargetRouteSnapshot snapshot;
    // The snapshot is built before the scope starts, so only the copy and the lookups below are
    // counted.
    const AllocationCounter::Scope scope;
    list.copyTargetRoutes (snapshot);
    EXPECT_EQ (snapshot.size(), 3);
    const auto volume = ModulatedValue::apply (volumeRange, 0.5f, list.getAmountsForTarget (ParamId::volume), sources);
    const auto cutoff = ModulatedValue::apply (cutoffRange, 700.0f, list.getAmountsForTarget (ParamId::filterACutoff), sources);
    EXPECT_EQ (scope.allocations(), 0u);

    // Volume gets 0.5 + 1 * 0.3 * 0.5 from LFO 1 and 0.5 * 0.3 * 0.5 from ENV 1, giving 0.725.
    EXPECT_NEAR (volume, 0.5f + 0.15f + 0.075f, 1.0e-6);
    // The cutoff's only route is from LFO 2, which is at -1, so the cutoff must fall below 700 Hz.
    EXPECT_LT (cutoff, 700.0f);
}
