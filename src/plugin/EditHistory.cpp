/*
 * Keeps the editor's undo history. As a processor listener, it gathers the parameter gestures from
 * the first begin to the last end into one ParameterEdit. Scope objects bracket route edits and
 * whole-state edits and record one ParameterEdit or WholeStateEdit when the outermost scope
 * closes. Gestures are ignored while a scope is open, while undo or redo is replaying and off the
 * message thread. A clear asked for from another thread is deferred through the async updater.
 */
#include "plugin/EditHistory.h"

#include "params/ParamIds.h"

#include <algorithm>

namespace
{
    // The four-iterator std::equal also compares lengths, so lists of different sizes differ.
    // Source, target and depth are compared exactly.
    bool sameRoutes (const std::vector<ModRoute>& a, const std::vector<ModRoute>& b)
    {
        return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const ModRoute& x, const ModRoute& y)
                           { return x.source == y.source && x.target == y.target && x.depth == y.depth; });
    }
}

EditHistory::EditHistory (juce::AudioProcessorValueTreeState& parameters, ModRouteList& routeList,
                          std::function<void (const juce::MemoryBlock&)> restore)
    : processor (parameters.processor),
      routes (routeList),
      restoreWholeState (std::move (restore))
{
    // Each slot adds its target index and then its depth index. slotValues reads in this same
    // order, which lets recordRoutes pair before and after values by position.
    for (int slot = 0; slot < ModRouteList::numSlots; ++slot)
        for (const auto& id : { ParamId::routeTarget (slot), ParamId::routeDepth (slot) })
            slotIndices.push_back (parameters.getParameter (id)->getParameterIndex());

    // Registered only after slotIndices is complete; the destructor unregisters.
    processor.addListener (this);
}

EditHistory::~EditHistory()
{
    processor.removeListener (this);
}

//==============================================================================
void EditHistory::undo()
{
    replay (false);
}

void EditHistory::redo()
{
    replay (true);
}

// What the steps write goes out with gestures of its own, which are not edits.
void EditHistory::replay (bool forward)
{
    // Restores the previous value when replay returns. Meanwhile mayRecord is false, so gestures
    // sent by the replayed step are not recorded as new steps.
    const juce::ScopedValueSetter<bool> replayingNow (replaying, true);
    if (forward)
        undoManager.redo();
    else
        undoManager.undo();
}

void EditHistory::clear()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        clearNow();
    else
        triggerAsyncUpdate();
}

void EditHistory::handleAsyncUpdate()
{
    clearNow();
}

void EditHistory::clearNow()
{
    // Drops any clear still queued so it does not run again later, and discards a half-made
    // gesture group along with the history.
    cancelPendingUpdate();
    pendingChanges.clear();
    openGestures.clear();
    undoManager.clearUndoHistory();
}

bool EditHistory::mayRecord() const
{
    return ! replaying && juce::MessageManager::existsAndIsCurrentThread();
}

//==============================================================================
void EditHistory::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // Inside a scope the scope records the change, so gestures would count it twice. The range
    // check skips indices outside the processor's list.
    if (scopesOpen > 0 || ! mayRecord())
        return;

    const auto& parameters = processor.getParameters();
    if (! juce::isPositiveAndBelow (index, parameters.size()))
        return;

    // The first gesture of a new group discards any leftovers from the last one.
    if (openGestures.empty())
        pendingChanges.clear();

    openGestures.push_back (index);

    // A parameter whose gesture opens again within the same group keeps the before value from its
    // first opening.
    const auto alreadyPending = std::any_of (pendingChanges.begin(), pendingChanges.end(),
                                             [index] (const auto& change) { return change.index == index; });
    if (! alreadyPending)
    {
        // Before and after both start at the current normalised value; after is set when the group
        // closes.
        const auto value = parameters[index]->getValue();
        pendingChanges.push_back ({ index, value, value });
    }
}

void EditHistory::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    // An end with no recorded begin is ignored, such as one whose begin came during a scope or a
    // replay.
    const auto open = std::find (openGestures.begin(), openGestures.end(), index);
    if (open == openGestures.end())
        return;

    openGestures.erase (open);
    // The step is recorded only when the last open gesture of the group ends.
    if (! openGestures.empty())
        return;

    std::vector<ParameterEdit::Change> changes;
    // Parameters that ended where they began are dropped, and if none changed no step is recorded.
    for (auto change : pendingChanges)
    {
        change.after = processor.getParameters()[change.index]->getValue();
        if (change.after != change.before)
            changes.push_back (change);
    }

    pendingChanges.clear();
    if (! changes.empty())
        recordParameterEdit (std::move (changes), std::nullopt);
}

void EditHistory::recordParameterEdit (std::vector<ParameterEdit::Change> changes,
                                       std::optional<ParameterEdit::RouteChange> routeChange)
{
    // A new transaction makes each recorded edit its own undo step.
    undoManager.beginNewTransaction();
    undoManager.perform (new ParameterEdit (processor.getParameters(), std::move (changes), std::move (routeChange),
                                            [this] (const std::vector<ModRoute>& list) { routes.replaceAll (list); }));
}

//==============================================================================
juce::MemoryBlock EditHistory::currentState()
{
    juce::MemoryBlock state;
    // Scopes compare these serialised states byte for byte.
    processor.getStateInformation (state);
    return state;
}

std::vector<float> EditHistory::slotValues() const
{
    std::vector<float> values;
    for (const auto index : slotIndices)
        values.push_back (processor.getParameters()[index]->getValue());
    return values;
}

// Only the outermost scope records, and only when recording is allowed. Nested scopes just raise
// the count, which still silences gestures.
EditHistory::Scope::Scope (EditHistory& owner, Kind scopeKind)
    : history (owner),
      kind (scopeKind),
      recording (owner.scopesOpen == 0 && owner.mayRecord())
{
    ++history.scopesOpen;
    if (! recording)
        return;

    if (kind == Kind::wholeState)
    {
        stateBefore = history.currentState();
        return;
    }

    routesBefore = history.routes.getAllRoutes();
    slotValuesBefore = history.slotValues();
}

EditHistory::Scope::~Scope()
{
    // recording was fixed at construction, so the count can drop before the step is recorded.
    --history.scopesOpen;
    if (! recording)
        return;

    if (kind == Kind::wholeState)
        recordWholeState();
    else
        recordRoutes();
}

void EditHistory::Scope::recordWholeState()
{
    auto after = history.currentState();
    // An identical state records no step.
    if (after == stateBefore)
        return;

    history.undoManager.beginNewTransaction();
    // The lambda hands a stored state back to the owner's restoreWholeState.
    history.undoManager.perform (new WholeStateEdit (std::move (stateBefore), std::move (after),
                                                     [&owner = history] (const juce::MemoryBlock& state)
                                                     { owner.restoreWholeState (state); }));
}

void EditHistory::Scope::recordRoutes()
{
    const auto slotValuesAfter = history.slotValues();
    std::vector<ParameterEdit::Change> changes;
    // Before and after values come from the same slotIndices, so both vectors have the same
    // length.
    for (size_t i = 0; i < slotValuesAfter.size(); ++i)
        if (slotValuesAfter[i] != slotValuesBefore[i])
            changes.push_back ({ history.slotIndices[i], slotValuesBefore[i], slotValuesAfter[i] });

    auto routesAfter = history.routes.getAllRoutes();
    // A step is skipped only when neither the slot values nor the route list changed.
    if (changes.empty() && sameRoutes (routesAfter, routesBefore))
        return;

    // Slot parameter changes and the route list change go into one step together.
    history.recordParameterEdit (std::move (changes), ParameterEdit::RouteChange { std::move (routesBefore), std::move (routesAfter) });
}
