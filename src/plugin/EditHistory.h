#pragma once

#include "modulation/ModRouteList.h"
#include "plugin/ParameterEdit.h"
#include "plugin/WholeStateEdit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

// The editor's edits, undoable and redoable one gesture at a time. Every
// control of the editor wraps its writes in the parameter's begin and end
// gestures, and hosts never do, so a gesture is how an edit of the user is
// told from automation: from the first gesture that opens to the last that
// closes, every parameter touched becomes one step. Route edits and edits of
// the whole state (presets, Randomize, New, a loaded state) are recorded by the
// processor through scopes. Only the message thread records; the history lives
// in the processor, so closing the editor keeps it.
class EditHistory : private juce::AudioProcessorListener,
                    private juce::AsyncUpdater
{
public:
    /** restoreWholeState puts back a state the processor wrote, recording nothing. */
    EditHistory (juce::AudioProcessorValueTreeState& parameters, ModRouteList& routes,
                 std::function<void (const juce::MemoryBlock&)> restoreWholeState);
    ~EditHistory() override;

    bool canUndo() const { return undoManager.canUndo(); }
    bool canRedo() const { return undoManager.canRedo(); }
    void undo();
    void redo();

    /** Forgets every step, as after the host restored a state of its own. From
        another thread (a host may restore there) it happens on the message thread. */
    void clear();

    /** Told after every change of what can be undone or redone. */
    juce::ChangeBroadcaster& getChangeBroadcaster() noexcept { return undoManager; }

    /** While one lives, the parameters' gestures are not recorded; when the
        last one goes, the change it spans becomes one step if anything changed. */
    class Scope
    {
    public:
        ~Scope();

    private:
        friend class EditHistory;
        enum class Kind { wholeState, routes };
        Scope (EditHistory&, Kind);
        void recordWholeState();
        void recordRoutes();

        EditHistory& history;
        const Kind kind;
        const bool recording;
        juce::MemoryBlock stateBefore;
        std::vector<ModRoute> routesBefore;
        std::vector<float> slotValuesBefore;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    /** Around an edit that may change anything: recorded as the whole state before and after. */
    Scope wholeStateEdit() { return Scope (*this, Scope::Kind::wholeState); }

    /** Around an edit of the route list and the route slots. */
    Scope routeEdit() { return Scope (*this, Scope::Kind::routes); }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    void handleAsyncUpdate() override;
    void clearNow();
    bool mayRecord() const;
    juce::MemoryBlock currentState();
    std::vector<float> slotValues() const;
    void recordParameterEdit (std::vector<ParameterEdit::Change> changes, std::optional<ParameterEdit::RouteChange> routes);
    void replay (bool forward);

    juce::AudioProcessor& processor;
    ModRouteList& routes;
    std::function<void (const juce::MemoryBlock&)> restoreWholeState;
    std::vector<int> slotIndices;  // the route slot parameters, in the processor's list
    juce::UndoManager undoManager;

    std::vector<ParameterEdit::Change> pendingChanges;  // the gesture being made, values before
    std::vector<int> openGestures;
    int scopesOpen = 0;
    bool replaying = false;

    JUCE_DECLARE_NON_COPYABLE (EditHistory)
};
