#pragma once

#include "editor/controls/ControlContext.h"
#include "editor/controls/FineDragSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// The editor's one rotary control: a caption over a slider attached to one
// parameter. It is also where modulation is made: dropping a source tab
// ("MOD:n") on it adds a route of depth 0.3 or removes the one there, a right
// click edits the depths, and every route is drawn as a ring in its source's
// colour with a dot at the live modulated position.
class ModulatableKnob : public juce::Component,
                        public juce::DragAndDropTarget,
                        public juce::SettableTooltipClient,
                        public juce::Timer
{
public:
    /** colour 0 means the accent colour. */
    ModulatableKnob (const ControlContext& context, const juce::String& paramId, const juce::String& caption,
                     juce::uint32 colour = 0);
    ~ModulatableKnob() override;

    static constexpr int captionHeight = 18;
    static constexpr float newRouteDepth = 0.3f;
    static constexpr std::array<float, 6> depthChoices { 1.0f, 0.6f, 0.3f, -0.3f, -0.6f, -1.0f };

    /** Also given to the slider, its text box and the caption: the tooltip window asks
        only the component under the mouse, never the knob behind them. */
    void setTooltip (const juce::String& newTooltip) override;

    const juce::String& getParamId() const noexcept { return paramId; }
    juce::String getCaption() const { return label.getText(); }
    juce::Slider& getSlider() noexcept { return slider; }
    bool isDragHighlighted() const noexcept { return dragHighlight; }

    /** One submenu per route on this parameter, with the depth choices and "Remove";
        empty when there is no route. Each item carries its own action. */
    juce::PopupMenu createRouteMenu();

    /** Where the rings are drawn, in knob coordinates. */
    struct RingGeometry
    {
        juce::Point<float> centre;
        float outerRadius = 0.0f; // the first route's ring; each further ring is 4 px inside
        float valueAngle = 0.0f;  // the parameter's position, clockwise from twelve o'clock
        float rotaryRange = 0.0f; // the slider's whole travel, in radians
    };
    RingGeometry getRingGeometry();

    /** Centre of the live dot of the ring'th route for a source value of -1..1. */
    static juce::Point<float> getLiveDotCentre (const RingGeometry&, int ring, float depth, float sourceValue);

    //==============================================================================
    void resized() override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** Follows the routes and the live source values, repainting only when they moved. */
    void timerCallback() override;

private:
    static constexpr int ringSpacing = 4;

    /** Copies the routes on this parameter when the route list has changed; true if it had. */
    bool refreshRoutes();
    std::array<float, 4> sourceValuesOfRoutes() const;
    void setDepth (int source, float depth);
    void removeRoute (int source);

    ModRouteAccess& routeAccess;
    const PublishedValues& published;
    const juce::String paramId;

    FineDragSlider slider;
    juce::Label label;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    bool dragHighlight = false;

    std::vector<ModRoute> routes;  // the routes on paramId, as of routesVersion
    juce::uint32 routesVersion = 0;
    std::array<float, 4> shownSourceValues {};
    juce::Path ring;  // reused between paints

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatableKnob)
};
