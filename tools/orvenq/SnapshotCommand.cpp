#include "Arguments.h"
#include "Command.h"
#include "Interruption.h"
#include "LayoutReport.h"
#include "PatchOptions.h"
#include "SnapshotPieces.h"
#include "SnapshotSettings.h"
#include "StagedOutput.h"

#include "editor/ComponentImage.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"

// orvenq snapshot: draws the editor, or a piece of it, without a window, as
// the editor builds it on a fresh processor, and writes it to a PNG file: for
// documentation, and for looking at the drawing from outside.

namespace
{
    constexpr const char* snapshotCommand = "snapshot";
    constexpr int timerTicks = 60; // two seconds of 33 ms ticks: smoothed displays settle

    /** Writes one file of the output; false if it cannot be written whole. */
    bool writeFile (const juce::File& file, const std::function<bool (juce::OutputStream&)>& write)
    {
        juce::FileOutputStream stream (file);
        if (! stream.openedOk() || ! write (stream))
            return false;
        stream.flush();
        return ! stream.getStatus().failed();
    }

    /** Routes given on the command line, made as a drop on the knob makes them. */
    void makeRoutes (KarvoAudioProcessor& processor, const SnapshotSettings& settings)
    {
        for (const auto& [source, depth] : settings.routes)
        {
            if (! processor.toggleModRoute (source, settings.paramId)) // the preset had this route: make it anew
                processor.toggleModRoute (source, settings.paramId);
            processor.setModRouteDepth (source, settings.paramId, depth);
        }
    }

    /** The preset bar shows the factory preset the picture starts from, as after choosing it there. */
    void selectInPresetBar (KarvoAudioProcessor& processor, const FactoryPreset& preset)
    {
        const auto& genres = processor.getGenreTable();
        auto selections = processor.getEditorSelections();
        for (size_t i = 0; i < genres.size(); ++i)
            if (genres[i].name == preset.genre)
                selections.presetGenreIndex = (int) i;
        selections.currentPresetKind = PresetKind::factory;
        selections.currentPresetName = preset.name;
        processor.setEditorSelections (selections);
    }

    /** A fresh processor has published nothing; the values shown are the ones asked for. */
    void publish (PublishedValues& published, const SnapshotSettings& settings)
    {
        for (const auto& [source, value] : settings.sourceValues)
            published.modSourceValues[(size_t) source] = value;

        if (settings.levels)
        {
            published.inputLevelDb = (*settings.levels)[0];
            published.outputLevelDb = (*settings.levels)[1];
            published.gainReductionDb = (*settings.levels)[2];
        }

        published.isRunning = settings.playingStep >= 0;
        published.currentStep = settings.playingStep;
    }
}

int runSnapshot (const juce::StringArray& args)
{
    auto options = PatchOptions::declarations();
    for (const auto& option : SnapshotSettings::declarations())
        options.push_back (option);

    Arguments arguments;
    if (! arguments.parse (args, options))
        return failUsage (snapshotCommand, arguments.error());

    juce::ScopedJuceInitialiser_GUI juce;
    Interruption::install();
    KarvoAudioProcessor processor;
    SnapshotSettings settings;
    PatchOptions patch;
    if (auto error = settings.read (arguments, processor); error.isNotEmpty())
        return failUsage (snapshotCommand, error);
    if (auto error = patch.read (arguments, processor); error.isNotEmpty())
        return failUsage (snapshotCommand, error);

    // Checked before the drawing, which takes a while.
    for (const auto& target : { settings.outputFile, settings.layoutFile })
        if (target != juce::File())
            if (const auto reason = StagedOutput::whyNotWritable (target); reason.isNotEmpty())
                return fail (snapshotCommand, "cannot write " + target.getFullPathName() + ": " + reason);

    if (juce::String whyRefused; ! patch.applyTo (processor, whyRefused))
        return fail (snapshotCommand, "cannot use " + patch.stateFile.getFullPathName() + " as a preset: " + whyRefused);

    if (patch.preset != nullptr)
        selectInPresetBar (processor, *patch.preset);
    makeRoutes (processor, settings);
    PublishedValues published;
    publish (published, settings);

    SkeuomorphicLookAndFeel lookAndFeel;
    const ControlContext context { processor.getParameterState(), processor, published };
    auto piece = SnapshotPieces::create (settings, processor, context);
    piece->setLookAndFeel (&lookAndFeel);
    if (settings.size)
        piece->setSize (settings.size->getWidth(), settings.size->getHeight());

    ComponentImage::advanceTimers (*piece, timerTicks);
    const bool isWindow = settings.isWholeEditor() || settings.component == "frame";
    const auto image = ComponentImage::render (*piece, isWindow ? 1.0f : (float) settings.scalePercent / 100.0f,
                                               Palette::background);

    const auto layout = settings.layoutFile != juce::File() ? LayoutReport::describe (*SnapshotPieces::findEditor (*piece))
                                                            : juce::String();
    piece->setLookAndFeel (nullptr);
    piece.reset();

    // Both files or neither: an existing file is replaced only when both were written.
    StagedOutput output;
    if (! writeFile (output.add (settings.outputFile),
                     [&] (juce::OutputStream& out) { return juce::PNGImageFormat().writeImageToStream (image, out); }))
        return fail (snapshotCommand, "cannot write " + settings.outputFile.getFullPathName());

    if (settings.layoutFile != juce::File()
        && ! writeFile (output.add (settings.layoutFile), [&] (juce::OutputStream& out) { return out.writeText (layout, false, false, nullptr); }))
        return fail (snapshotCommand, "cannot write " + settings.layoutFile.getFullPathName());

    if (Interruption::requested())
        return Interruption::report (snapshotCommand);
    if (! output.commit())
        return fail (snapshotCommand, "cannot move the finished files into place");

    std::cout << settings.outputFile.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
