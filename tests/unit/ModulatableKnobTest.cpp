/*
 * Tests ModulatableKnob on filter A's cutoff against a real KarvoAudioProcessor. Drops described
 * as "MOD:<n>" toggle routes in the processor. The knob highlights while a drag hovers over it,
 * draws one coloured ring per route, and draws a live dot where the current source value moves the
 * parameter. A right-click menu sets depths or removes a route. The fixture's drop helper copies
 * what a container does: it asks isInterestedInDragSource, then calls itemDragEnter and
 * itemDropped. Routes made outside the knob, and published source values, appear only after the
 * knob's timer runs, so several tests call timerCallback before rendering.
 */
#include "editor/ComponentImage.h"
#include "editor/look/ModSources.h"
#include "editor/controls/ModulatableKnob.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "params/ParamIds.h"
#include "plugin/KarvoAudioProcessor.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

namespace
{
    // Holds a copy of a route's source and depth, so routes can be compared after the processor's
    // list has changed.
    struct RouteSeen
    {
        int source;
        float depth;
    };

    class KnobTest : public ::testing::Test
    {
    protected:
        KnobTest()
        {
            knob.setLookAndFeel (&look);
            knob.setSize (103, 84);
        }

        // The look and feel is detached before the fixture's members are destroyed.
        ~KnobTest() override { knob.setLookAndFeel (nullptr); }

        /** What a drag-and-drop container does when a drag ends over the knob. */
        void drop (const juce::String& description)
        {
            // There is no source component, and the drop lands at 50, 50, inside the knob.
            const juce::DragAndDropTarget::SourceDetails details (description, nullptr, { 50, 50 });
            // A drop the knob refuses gets neither an enter nor a drop call, as in a real
            // container.
            if (! knob.isInterestedInDragSource (details))
                return;
            knob.itemDragEnter (details);
            knob.itemDropped (details);
        }

        std::vector<RouteSeen> routes() const
        {
            std::vector<RouteSeen> seen;
            for (const auto& route : processor.getRoutesForTarget (ParamId::filterACutoff))
                seen.push_back ({ route.source, route.depth });
            return seen;
        }

        juce::Point<int> pointOnRing (int ring, float angleFromValue)
        {
            const auto geometry = knob.getRingGeometry();
            // Rings sit 4 px apart, moving inward from outerRadius; ring 0 is the outermost, used
            // by the first route.
            const auto radius = geometry.outerRadius - 4.0f * (float) ring;
            // Angles are measured clockwise from straight up, so x uses sin and y uses -cos; floor
            // picks the pixel that holds the point.
            const auto angle = geometry.valueAngle + angleFromValue;
            return { (int) std::floor (geometry.centre.x + radius * std::sin (angle)),
                     (int) std::floor (geometry.centre.y - radius * std::cos (angle)) };
        }

        juce::Image render() { return ComponentImage::render (knob); }

        KarvoAudioProcessor processor;
        PublishedValues published;
        SkeuomorphicLookAndFeel look;
        ModulatableKnob knob { ControlContext { processor.getParameterState(), processor, published },
                               ParamId::filterACutoff, "Cutoff" };
    };
}

TEST_F (KnobTest, DropsToggleRoutesOfValidSourcesOnly)
{
    struct Case { const char* name; std::vector<const char*> drops; std::vector<RouteSeen> expected; };
    // Only a plain, unpadded index from 0 to ModSources::count - 1 is accepted, so "MOD:01",
    // "MOD:-1", "MOD:7" and "MOD:x" add nothing.
    const Case cases[] = {
        { "one source", { "MOD:0" }, { { 0, 0.3f } } },
        { "same source twice toggles off", { "MOD:0", "MOD:0" }, {} },
        { "two sources", { "MOD:0", "MOD:2" }, { { 0, 0.3f }, { 2, 0.3f } } },
        { "last source", { "MOD:3" }, { { 3, 0.3f } } },
        { "index beyond the sources", { "MOD:7" }, {} },
        { "not a number", { "MOD:x" }, {} },
        { "negative", { "MOD:-1" }, {} },
        { "padded", { "MOD:01" }, {} },
        { "another kind of drag", { "FILE:/tmp/a.wav" }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The fixture's processor is shared by all cases, so every source's cutoff route is
        // cleared first.
        for (int source = 0; source < ModSources::count; ++source)
            processor.removeModRoute (source, ParamId::filterACutoff);

        for (const auto* description : c.drops)
            drop (description);

        const auto seen = routes();
        ASSERT_EQ (seen.size(), c.expected.size());
        for (size_t i = 0; i < seen.size(); ++i)
        {
            EXPECT_EQ (seen[i].source, c.expected[i].source);
            EXPECT_FLOAT_EQ (seen[i].depth, c.expected[i].depth);
        }
        // The highlight from itemDragEnter must be gone once the drop is done.
        EXPECT_FALSE (knob.isDragHighlighted());
    }

    // A drop that reaches the knob without the container's interest check changes nothing either.
    for (const auto* description : { "MOD:9", "MOD:x" })
        knob.itemDropped ({ juce::String (description), nullptr, {} });
    // Even called directly, itemDropped checks the description itself.
    EXPECT_TRUE (routes().empty());
}

TEST_F (KnobTest, HighlightFollowsAModulationDragInAndOut)
{
    const juce::DragAndDropTarget::SourceDetails modulation (juce::String ("MOD:1"), nullptr, {});
    // This strip along the knob's left edge, 3 px wide from y 40 to 50, shows the outline only
    // while the knob is highlighted.
    EXPECT_EQ (ImageChecks::pixelsNear (render(), { 0, 40, 3, 10 }, Palette::accent, 2), 0);

    knob.itemDragEnter (modulation);
    EXPECT_TRUE (knob.isDragHighlighted());
    EXPECT_GT (ImageChecks::pixelsNear (render(), { 0, 40, 3, 10 }, Palette::accent, 2), 5) << "outline along the left edge";

    knob.itemDragExit (modulation);
    EXPECT_FALSE (knob.isDragHighlighted());
    EXPECT_EQ (ImageChecks::pixelsNear (render(), { 0, 40, 3, 10 }, Palette::accent, 2), 0);

    // A description without the "MOD:" form is refused.
    EXPECT_FALSE (knob.isInterestedInDragSource ({ juce::String ("PRESET:Acid"), nullptr, {} }));
}

TEST_F (KnobTest, EachRouteDrawsARingInItsSourceColourFourPixelsInsideTheLast)
{
    // The first drop takes ring 0 and the second ring 1.
    drop ("MOD:0");
    drop ("MOD:2");
    const auto image = render();

    // On each arc, away from the live dot at the value angle; the arcs span +-0.15 of the travel.
    for (const auto offset : { -0.4f, 0.4f })
    {
        ImageChecks::expectColour (image.getPixelAt (pointOnRing (0, offset).x, pointOnRing (0, offset).y), getModSourceColour (0), 2);
        ImageChecks::expectColour (image.getPixelAt (pointOnRing (1, offset).x, pointOnRing (1, offset).y), getModSourceColour (2), 2);
    }
    EXPECT_EQ (getModSourceColour (0).getARGB(), 0xFF5EC8F2u);
    EXPECT_EQ (getModSourceColour (2).getARGB(), 0xFFFFB84Du);

    // Beyond an arc's end the ring is not drawn.
    const auto outside = pointOnRing (0, 1.2f);
    EXPECT_EQ (ImageChecks::pixelsNear (image, { outside.x - 1, outside.y - 1, 3, 3 }, getModSourceColour (0), 30), 0);
}

TEST_F (KnobTest, LiveDotSitsWhereTheSourceValueMovesTheParameter)
{
    drop ("MOD:0");
    const auto geometry = knob.getRingGeometry();
    const auto range = 1.6f * juce::MathConstants<float>::pi;
    EXPECT_FLOAT_EQ (geometry.rotaryRange, range);
    // This works out to 0.5 * 40 - 2 = 18 px.
    EXPECT_NEAR (geometry.outerRadius, 0.5f * std::min (95.0f, 58.0f - 18.0f) - 2.0f, 0.5f);

    struct Case { float depth; float value; float angleFromValue; };
    // The dot moves by depth * 0.5 * value * travel from the value angle. For example, 0.3 * 0.5 *
    // 0.5 gives 0.075 of the travel, 0.6 at -1 gives -0.3, and -0.6 at -1 gives +0.3.
    const Case cases[] = {
        { 0.3f, 0.5f, 0.3f * 0.5f * 0.5f * range },
        { 0.6f, -1.0f, -0.3f * range },
        { -0.6f, -1.0f, 0.3f * range }, // a negative depth moves the other way
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.depth);
        const auto angle = geometry.valueAngle + c.angleFromValue;
        const auto expected = geometry.centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * geometry.outerRadius;
        const auto dot = ModulatableKnob::getLiveDotCentre (geometry, 0, c.depth, c.value);
        EXPECT_NEAR (dot.x, expected.x, 1e-3f);
        EXPECT_NEAR (dot.y, expected.y, 1e-3f);

        processor.setModRouteDepth (0, ParamId::filterACutoff, c.depth);
        published.modSourceValues[0] = c.value;
        // The timer tick reads the new depth and source value, so the rendered dot moves to the
        // point computed above.
        knob.timerCallback();
        ImageChecks::expectColour (render().getPixelAt ((int) std::floor (dot.x), (int) std::floor (dot.y)), Palette::cream, 2);
    }
}

TEST_F (KnobTest, RoutesMadeElsewhereShowAfterTheNextTick)
{
    // A route made through the processor does not go through the knob, so no ring is drawn yet.
    processor.toggleModRoute (1, ParamId::filterACutoff);
    const auto onRing = pointOnRing (0, 0.4f);
    EXPECT_EQ (ImageChecks::pixelsNear (render(), { onRing.x, onRing.y, 1, 1 }, getModSourceColour (1), 2), 0);

    // The callback is reached through juce::Timer, the way the timer itself calls it.
    static_cast<juce::Timer&> (knob).timerCallback();
    EXPECT_EQ (ImageChecks::pixelsNear (render(), { onRing.x, onRing.y, 1, 1 }, getModSourceColour (1), 2), 1);
}

TEST_F (KnobTest, RightClickMenuListsEachRouteWithItsDepthsAndRemove)
{
    EXPECT_EQ (knob.createRouteMenu().getNumItems(), 0) << "no route, no menu";

    drop ("MOD:0");
    // The depth is set off the 0.1 steps, to show how the label rounds it and which entry gets
    // ticked.
    processor.setModRouteDepth (0, ParamId::filterACutoff, 0.3004f);

    auto menu = knob.createRouteMenu();
    std::vector<const juce::PopupMenu::Item*> submenus;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        submenus.push_back (&it.getItem());
    ASSERT_EQ (submenus.size(), 1u);
    // The label names source 0 "LFO 1" and rounds the depth to two decimals.
    EXPECT_EQ (submenus[0]->text, "LFO 1 (depth 0.30)");
    ASSERT_NE (submenus[0]->subMenu, nullptr);

    std::vector<juce::PopupMenu::Item*> items;
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (*submenus[0]->subMenu); it.next();)
    {
        items.push_back (&it.getItem());
        texts.add (it.getItem().isSeparator ? "---" : it.getItem().text + (it.getItem().isTicked ? " *" : ""));
    }
    // The ticked entry is the step nearest the depth, so +0.3 is ticked even though the depth is
    // 0.3004.
    EXPECT_EQ (texts.joinIntoString (" "), "+1.0 +0.6 +0.3 * -0.3 -0.6 -1.0 --- Remove");

    // Item 5 is -1.0; the separator is item 6 and Remove is item 7.
    items[5]->action(); // -1.0
    ASSERT_EQ (routes().size(), 1u);
    EXPECT_EQ (routes()[0].depth, -1.0f);

    items[7]->action(); // Remove
    EXPECT_TRUE (routes().empty());
}

TEST_F (KnobTest, MenuActionsAfterTheKnobIsGoneDoNothing)
{
    auto other = std::make_unique<ModulatableKnob> (ControlContext { processor.getParameterState(), processor, published },
                                                    ParamId::filterAResonance, "Reso");
    processor.toggleModRoute (2, ParamId::filterAResonance);
    auto menu = other->createRouteMenu();
    // The menu outlives the knob that built it.
    other.reset();

    juce::PopupMenu::MenuItemIterator submenu (menu);
    ASSERT_TRUE (submenu.next());
    juce::PopupMenu::MenuItemIterator item (*submenu.getItem().subMenu);
    ASSERT_TRUE (item.next());
    // The first entry would set +1.0, but the knob is gone, so the depth stays at its starting
    // 0.3.
    item.getItem().action(); // +1.0
    EXPECT_FLOAT_EQ (processor.getRoutesForTarget (ParamId::filterAResonance)[0].depth, 0.3f);
}

TEST_F (KnobTest, SmallSizesGiveTheCaptionWhatThereIsAndDrawWithoutFault)
{
    drop ("MOD:0");
    drop ("MOD:1");
    struct Case { int width, height, captionHeight, sliderHeight; };
    // The caption takes up to 18 px, and the slider gets the height left after the caption and 8
    // px more, never below 0. For example, 84 - 18 - 8 = 58, 30 - 18 - 8 = 4, and at 18 or 12 px
    // the slider has no height.
    const Case cases[] = { { 0, 0, 0, 0 }, { 60, 12, 12, 0 }, { 60, 18, 18, 0 }, { 60, 30, 18, 4 }, { 103, 84, 18, 58 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        knob.setSize (c.width, c.height);
        // Child 1 is the caption.
        EXPECT_EQ (knob.getChildComponent (1)->getHeight(), c.captionHeight); // the caption
        EXPECT_EQ (knob.getSlider().getHeight(), c.sliderHeight);
        EXPECT_GE (knob.getSlider().getWidth(), 0);

        const auto image = render();
        if (c.sliderHeight == 0)
        {
            // With no room for the slider, the rings and the dot must not draw anything below the
            // caption.
            EXPECT_EQ (ImageChecks::inkIn (image, { 0, c.captionHeight, c.width, c.height }), 0);
        }
    }
}

TEST_F (KnobTest, TooltipShowsOverTheCaptionTheKnobAndItsTextBox)
{
    // getComponentAt finds only visible components, so the knob is made visible first.
    knob.setVisible (true); // as its panel shows it; hidden components are under no mouse
    knob.setTooltip ("Filter A's cutoff frequency.");
    // The three points fall on the caption, the rotary face and the value box.
    const juce::Point<int> places[] = { { 51, 8 }, { 51, 40 }, { 51, 74 } };

    auto expectTooltipEverywhere = [&]
    {
        for (const auto place : places)
        {
            auto* under = knob.getComponentAt (place);
            ASSERT_NE (under, nullptr);
            // Each component under these points must supply the knob's tooltip, or hovering there
            // would show nothing.
            auto* client = dynamic_cast<juce::TooltipClient*> (under);
            ASSERT_NE (client, nullptr) << place.toString();
            EXPECT_EQ (client->getTooltip(), "Filter A's cutoff frequency.") << place.toString();
        }
    };
    expectTooltipEverywhere();

    // A new look rebuilds the slider's text box, which must keep the tooltip.
    SkeuomorphicLookAndFeel otherLook;
    // Changing the look and feel rebuilds the slider's text box, so the check runs again
    // afterwards.
    knob.setLookAndFeel (&otherLook);
    expectTooltipEverywhere();
    knob.setLookAndFeel (&look);
}

TEST_F (KnobTest, KnobsThatNoRouteCanModulateRefuseDropsAndSaySo)
{
    struct Case { juce::String paramId; bool target; };
    // Only filter A cutoff and osc 2 phase accept routes here; the latency, tempo and envelope
    // attack knobs are not targets.
    const Case cases[] = {
        { ParamId::filterACutoff, true }, { ParamId::osc2Phase, true },
        { ParamId::osc1Latency, false }, { ParamId::seqBpm, false }, { ParamId::envAttack (0), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.paramId);
        ModulatableKnob other { ControlContext { processor.getParameterState(), processor, published }, c.paramId, "Other" };
        other.setLookAndFeel (&look);
        other.setSize (103, 84);
        other.setTooltip ("What it does.");

        const juce::DragAndDropTarget::SourceDetails details (juce::String ("MOD:1"), nullptr, { 50, 50 });
        EXPECT_EQ (other.isInterestedInDragSource (details), c.target);
        // A knob that is not a target adds notATargetTooltip after its own text, separated by one
        // space.
        EXPECT_EQ (other.getTooltip(), c.target ? juce::String ("What it does.")
                                                : "What it does. " + juce::String (ModulatableKnob::notATargetTooltip));
        // The processor refuses a route to a non-target as well, returning false and storing
        // nothing.
        EXPECT_EQ (processor.toggleModRoute (1, c.paramId), c.target);
        EXPECT_EQ (processor.getRoutesForTarget (c.paramId).size(), c.target ? 1u : 0u);
        // The look and feel is detached before other is destroyed at the end of the loop body.
        other.setLookAndFeel (nullptr);
    }
}
