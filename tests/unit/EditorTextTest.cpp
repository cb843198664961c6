#include "StateTestSupport.h"
#include "editor/KarvoAudioProcessorEditor.h"
#include "editor/look/ShownText.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/look/UiFonts.h"
#include "plugin/KarvoAudioProcessor.h"
#include "state/AppFolders.h"

#include <gtest/gtest.h>

// Every text of the editor is drawn whole, on one line, at or above the one
// floor: each choice of each box in the box's own width, every factory preset
// name in the preset box, and every caption, button and value as the editor
// shows each factory preset.

namespace
{
    struct EditorTextTest : StateTestSupport::TemporaryHome
    {
        EditorTextTest()
        {
            AppFolders::saveUiScalePercent (100);
            editor = std::make_unique<KarvoAudioProcessorEditor> (processor);
        }

        KarvoAudioProcessor processor;
        std::unique_ptr<KarvoAudioProcessorEditor> editor;
    };

    template <typename Visit>
    void forEachDescendant (juce::Component& parent, bool visibleOnly, Visit&& visit)
    {
        for (auto* child : parent.getChildren())
        {
            if (visibleOnly && ! child->isVisible())
                continue;
            visit (*child);
            forEachDescendant (*child, visibleOnly, visit);
        }
    }

    juce::String where (juce::Component& editor, juce::Component& component)
    {
        return editor.getLocalArea (&component, component.getLocalBounds()).toString();
    }

    bool fitsAtTheFloor (const juce::String& text, float width)
    {
        return getUiFont (textFloorHeight).getStringWidthFloat (text) <= width;
    }
}

TEST_F (EditorTextTest, EveryChoiceOfEveryBoxFitsItsBoxAtOrAboveTheFloor)
{
    int boxes = 0;
    forEachDescendant (*editor, false, [&] (juce::Component& component)
    {
        auto* box = dynamic_cast<juce::ComboBox*> (&component);
        if (box == nullptr)
            return;

        ++boxes;
        SCOPED_TRACE ("box at " + where (*editor, *box));
        const auto width = SkeuomorphicLookAndFeel::comboBoxTextWidth (*box);
        for (int i = 0; i < box->getNumItems(); ++i)
            EXPECT_TRUE (fitsAtTheFloor (box->getItemText (i), width)) << box->getItemText (i);
        EXPECT_GE (box->getLookAndFeel().getComboBoxFont (*box).getHeight(), textFloorHeight);
    });
    EXPECT_GT (boxes, 10);

    const auto presetWidth = SkeuomorphicLookAndFeel::comboBoxTextWidth (editor->getPresetBar().getPresetBox());
    for (const auto& preset : processor.getFactoryPresets())
        EXPECT_TRUE (fitsAtTheFloor (preset.name, presetWidth)) << preset.name;
}

TEST_F (EditorTextTest, EveryCaptionButtonAndValueIsDrawnWholeAtOrAboveTheFloorForEveryFactoryPreset)
{
    for (const auto& preset : processor.getFactoryPresets())
    {
        SCOPED_TRACE (preset.name);
        processor.applyPatch (preset);
        editor->getPresetBar().getPresetBox().setText (preset.name, juce::dontSendNotification);

        forEachDescendant (*editor, true, [&] (juce::Component& component)
        {
            const auto shown = ShownText::of (component);
            if (! shown.has_value() || shown->text.isEmpty())
                return;

            SCOPED_TRACE ("\"" + shown->text + "\" at " + where (*editor, component));
            EXPECT_GE (shown->font.getHeight(), textFloorHeight);
            EXPECT_TRUE (shown->fits()) << shown->font.getStringWidthFloat (shown->text) << " px in " << shown->width;
        });

        if (HasFailure())
            return; // one preset's list of faults is enough to read
    }
}
