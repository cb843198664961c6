#pragma once

#include "editor/ControlContext.h"
#include "editor/ModulatableKnob.h"
#include "editor/ZoomableEditor.h"
#include "editor/panels/LimiterMeterComponent.h"

#include <array>
#include <memory>

// What `orvenq snapshot --component frame` shows inside the frame until the
// main editor exists: the editor's backdrop and logos, the MASTER knobs and
// the limiter panel at their places in the 1320 x 974 design.
class FramePreview : public ZoomableEditor::Content
{
public:
    explicit FramePreview (const ControlContext& context);

    int getSavedScalePercent() override { return 0; }
    void scaleChanged (int, bool) override {}

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::array<std::unique_ptr<ModulatableKnob>, 5> masterKnobs;
    LimiterMeterComponent limiter;
};
