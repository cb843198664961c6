#pragma once

#include "engine/PublishedValues.h"
#include "plugin/EditHistory.h"
#include "plugin/EditorSelections.h"
#include "plugin/ModRouteAccess.h"
#include "presets/FactoryPreset.h"
#include "presets/GenreProfile.h"
#include "presets/RandomizeMode.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Everything the editor reads from and does to the processor, on the message
// thread. The processor implements it; tests give panels a fake of their own.
class EditorInterface : public ModRouteAccess
{
public:
    /** The parameters, for the controls' attachments. */
    virtual juce::AudioProcessorValueTreeState& getParameterState() noexcept = 0;

    /** Meter levels, activity, modulation source values and the playing step. */
    virtual const PublishedValues& getPublishedValues() const noexcept = 0;

    /** The preset bar's and the randomizer's choices, with the preset last
        applied; kept in the state. A copy: a host may restore the state on
        another thread while the editor reads them. */
    virtual EditorSelections getEditorSelections() const = 0;

    /** Replaces the choices; the host hears that the state changed when they differ. */
    virtual void setEditorSelections (const EditorSelections& selections) = 0;

    /** Changes whenever the choices change, also by a state restore, so the
        bars can follow them. */
    virtual juce::uint32 getEditorSelectionsVersion() const noexcept = 0;

    /** Undo and redo of the editor's edits, kept across editor instances. */
    virtual EditHistory& getEditHistory() noexcept = 0;

    //==============================================================================
    /** The 30 factory presets, genre by genre. */
    virtual const std::vector<FactoryPreset>& getFactoryPresets() const noexcept = 0;

    /** The genre profiles, in the order the editor lists them. */
    virtual const std::vector<GenreProfile>& getGenreTable() const noexcept = 0;

    /** Applies the preset as one sound (every value it does not name back to
        its default, the user's settings kept), rebuilds the routes from the
        slots and remembers the preset as the one last applied. */
    virtual void applyPatch (const FactoryPreset& preset) = 0;

    /** A new patch and pattern in a genre's style; locked panels are kept. */
    virtual void randomize (RandomizeMode mode, float amount, int genreIndex) = 0;

    /** Every parameter back to its default, then the routes rebuilt. */
    virtual void resetToBlankPatch() = 0;

    /** True while no state has been restored and no parameter has changed since
        the processor was built: the instance still holds the blank patch. */
    virtual bool holdsInitialState() const noexcept = 0;

    //==============================================================================
    /** Restores a whole state file; a failure, with the reason and changing
        nothing, if it cannot be read or is not a state. */
    virtual juce::Result loadStateFromFile (const juce::File& file) = 0;

    /** Writes the state through a temporary file and an atomic replace. */
    virtual juce::Result saveStateToFile (const juce::File& file) = 0;

    // The custom preset library; a refusal says why, in words for the user.
    virtual juce::StringArray listCustomPresets() const = 0;
    /** The existing preset a name would replace, or an empty text. */
    virtual juce::String findSameCustomPreset (const juce::String& name) const = 0;
    virtual juce::Result saveCustomPreset (const juce::String& name) = 0;
    virtual juce::Result loadCustomPreset (const juce::String& name) = 0;
    virtual juce::Result renameCustomPreset (const juce::String& oldName, const juce::String& newName) = 0;
    virtual juce::Result deleteCustomPreset (const juce::String& name) = 0;

    //==============================================================================
    /** Why nothing can be heard, when the cause is outside the instrument (the
        Standalone without an audio device); empty when there is none. */
    virtual juce::String getAudioProblem() const { return {}; }

    /** Whether the running pattern's notes go out on the plug-in's MIDI
        output; kept in the state. */
    virtual void setMidiOutput (bool on) = 0;
    virtual bool isMidiOutputOn() const noexcept = 0;
};
