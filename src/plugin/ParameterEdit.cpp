#include "plugin/ParameterEdit.h"

ParameterEdit::ParameterEdit (const juce::Array<juce::AudioProcessorParameter*>& allParameters, std::vector<Change> changesMade,
                              std::optional<RouteChange> routesChanged,
                              std::function<void (const std::vector<ModRoute>&)> routeWriter)
    : parameters (allParameters),
      changes (std::move (changesMade)),
      routeChange (std::move (routesChanged)),
      writeRoutes (std::move (routeWriter))
{
}

// Each value goes out as a gesture of its own, so a host recording in touch
// mode records the undo as it recorded the edit.
void ParameterEdit::apply (bool after)
{
    if (routeChange.has_value())
        writeRoutes (after ? routeChange->after : routeChange->before);

    for (const auto& change : changes)
        if (auto* parameter = parameters[change.index])
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (after ? change.after : change.before);
            parameter->endChangeGesture();
        }
}
