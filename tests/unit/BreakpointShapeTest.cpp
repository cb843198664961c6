#include "modulation/BreakpointShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The custom LFO curve, checked against values worked out by hand from the
// segment formula y = A.y + (B.y - A.y) * clamp(t + curve * (t - t^2), 0, 1).

namespace
{
    using Slots = std::array<BreakpointSlot, BreakpointShape::capacity>;

    Slots slotsOf (const std::vector<BreakpointSlot>& active)
    {
        Slots slots {};

        for (auto& slot : slots)
            slot = { 0.5f, 0.9f, 0.0f, false };   // inactive slots must not count

        for (size_t i = 0; i < active.size(); ++i)
            slots[i] = active[i];

        return slots;
    }

    // The default shape of the layout: one sine cycle through eight points.
    Slots defaultSineSlots()
    {
        std::vector<BreakpointSlot> points;

        for (int p = 0; p <= 7; ++p)
        {
            const float x = (float) p / 7.0f;
            points.push_back ({ x, std::sin (x * 6.2831855f), 0.0f, true });
        }

        return slotsOf (points);
    }
}

TEST (BreakpointShape, EvaluatesSegmentsWrapAndCurvesAsWorkedOutByHand)
{
    const auto twoPoints = slotsOf ({ { 0.25f, -1.0f, 0.0f, true }, { 0.75f, 1.0f, 0.0f, true } });
    // Stored out of x order: the shape sorts them.
    const auto reversed = slotsOf ({ { 0.75f, 1.0f, 0.0f, true }, { 0.25f, -1.0f, 0.0f, true } });
    const auto bentUp = slotsOf ({ { 0.0f, -1.0f, 1.0f, true }, { 0.5f, 1.0f, 0.0f, true } });
    const auto bentDown = slotsOf ({ { 0.0f, -1.0f, -1.0f, true }, { 0.5f, 1.0f, 0.0f, true } });

    struct Case { std::string name; Slots slots; double x; float expected; };
    const std::vector<Case> cases {
        { "no active point", slotsOf ({}), 0.3, 0.0f },
        { "one point is constant", slotsOf ({ { 0.7f, 0.4f, 0.5f, true } }), 0.1, 0.4f },
        { "one point after it", slotsOf ({ { 0.7f, 0.4f, 0.5f, true } }), 0.9, 0.4f },
        { "default sine at 0", defaultSineSlots(), 0.0, 0.0f },
        { "default sine at 0.5, midway between 3/7 and 4/7", defaultSineSlots(), 0.5, 0.0f },
        { "default sine on a point", defaultSineSlots(), 2.0 / 7.0, std::sin (2.0f / 7.0f * 6.2831855f) },
        { "between two points", twoPoints, 0.5, 0.0f },
        { "wrap segment before the first point", twoPoints, 0.0, 0.0f },
        { "wrap segment after the last point", twoPoints, 0.9, 0.4f },
        { "sorted by x", reversed, 0.9, 0.4f },
        { "on the last point", twoPoints, 0.75, 1.0f },
        { "curve +1 rises early", bentUp, 0.25, 0.5f },     // t 0.5 -> 0.75
        { "curve -1 rises late", bentDown, 0.25, -0.5f },   // t 0.5 -> 0.25
        { "curve of the end point does not bend the segment",
          slotsOf ({ { 0.0f, -1.0f, 0.0f, true }, { 0.5f, 1.0f, 1.0f, true } }), 0.25, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BreakpointShape shape;
        shape.rebuild (c.slots);
        EXPECT_NEAR (shape.evaluate (c.x), c.expected, 1.0e-5);
    }
}

TEST (BreakpointShape, PointsWithEqualXKeepSlotOrder)
{
    // Among equal x the first slot starts the zero-length segment (t = 0).
    BreakpointShape shape;
    shape.rebuild (slotsOf ({ { 0.3f, 0.2f, 0.0f, true }, { 0.3f, -0.6f, 0.0f, true } }));

    ASSERT_EQ (shape.size(), 2);
    EXPECT_FLOAT_EQ (shape[0].y, 0.2f);
    EXPECT_FLOAT_EQ (shape.evaluate (0.3), 0.2f);

    // After the last point the wrap runs from -0.6 at 0.3 to 0.2 at 1.3: t = 0.2.
    EXPECT_NEAR (shape.evaluate (0.5), -0.6f + 0.8f * 0.2f, 1.0e-6);
}

TEST (BreakpointShape, RebuildReplacesThePreviousPoints)
{
    BreakpointShape shape;
    shape.rebuild (defaultSineSlots());
    ASSERT_EQ (shape.size(), 8);

    shape.rebuild (slotsOf ({ { 0.6f, 0.4f, 0.0f, true } }));
    ASSERT_EQ (shape.size(), 1);
    EXPECT_FLOAT_EQ (shape.evaluate (0.1), 0.4f);
}
