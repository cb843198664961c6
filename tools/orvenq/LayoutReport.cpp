/*
 * Walks the component tree depth-first from root. Each visible child produces one JSON object with
 * its demangled class name, its content by component type, its font and cut from ShownText, and
 * its bounds in root's coordinates. A parent's entry comes before its descendants' entries, and
 * siblings follow child order.
 */
#include "LayoutReport.h"

#include "editor/controls/ModulatableKnob.h"
#include "editor/look/ShownText.h"

#include <typeinfo>

#if defined (__GNUG__)
 #include <cxxabi.h>
 #include <cstdlib>
#endif

namespace
{
    juce::String className (const juce::Component& component)
    {
        // typeid on a reference gives the dynamic type. With GCC or Clang the name is demangled
        // and the buffer the demangler returns is freed. If demangling fails, or on other
        // compilers, the raw name is returned.
        const char* mangled = typeid (component).name();
       #if defined (__GNUG__)
        int status = 0;
        if (char* readable = abi::__cxa_demangle (mangled, nullptr, nullptr, &status))
        {
            juce::String name (readable);
            std::free (readable);
            return name;
        }
       #endif
        return mangled;
    }

    /** What the component shows as text, and its state where it has one. */
    void describeContent (juce::Component& component, juce::DynamicObject& entry)
    {
        // The order of checks matters: a ToggleButton is also a Button, so it must be tested
        // first, and a knob is matched before any plain Slider check could claim it.
        if (auto* knob = dynamic_cast<ModulatableKnob*> (&component))
        {
            entry.setProperty ("parameter", knob->getParamId());
            entry.setProperty ("caption", knob->getCaption());
            auto& slider = knob->getSlider();
            entry.setProperty ("value", slider.getTextFromValue (slider.getValue()));
        }
        else if (auto* toggle = dynamic_cast<const juce::ToggleButton*> (&component))
        {
            entry.setProperty ("text", toggle->getButtonText());
            entry.setProperty ("on", toggle->getToggleState());
        }
        else if (auto* button = dynamic_cast<const juce::Button*> (&component))
        {
            entry.setProperty ("text", button->getButtonText());
            // "on" is reported only for buttons whose clicks toggle their state.
            if (button->getClickingTogglesState())
                entry.setProperty ("on", button->getToggleState());
        }
        else if (auto* label = dynamic_cast<const juce::Label*> (&component))
            entry.setProperty ("text", label->getText());
        else if (auto* box = dynamic_cast<const juce::ComboBox*> (&component))
            entry.setProperty ("text", box->getText());
        else if (auto* slider = dynamic_cast<juce::Slider*> (&component))
            entry.setProperty ("value", slider->getTextFromValue (slider->getValue()));
        else if (auto* editor = dynamic_cast<const juce::TextEditor*> (&component))
            entry.setProperty ("text", editor->getText());

        // A non-empty name is recorded for any component, even one of no type matched above.
        if (component.getName().isNotEmpty())
            entry.setProperty ("name", component.getName());
    }

    /** The height the text is drawn at, and how it is cut where it does not fit. */
    void describeFont (juce::Component& component, juce::DynamicObject& entry)
    {
        const auto shown = ShownText::of (component);
        // No font entry is written when ShownText finds no text or the text is empty.
        if (! shown.has_value() || shown->text.isEmpty())
            return;

        entry.setProperty ("fontHeight", shown->font.getHeight());
        // "none" when the text fits; otherwise the word that ShownText::cutOf gives for the
        // component.
        entry.setProperty ("cut", shown->fits() ? juce::String ("none") : ShownText::cutOf (component));
    }

    void collect (juce::Component& root, juce::Component& component, juce::Array<juce::var>& entries)
    {
        for (auto* child : component.getChildren())
        {
            // An invisible child is skipped together with its whole subtree, even if some
            // descendants are visible themselves.
            if (! child->isVisible())
                continue;

            // The juce::var that wraps the object holds a reference count on it, which keeps it
            // alive inside entries.
            auto* entry = new juce::DynamicObject();
            entry->setProperty ("class", className (*child));
            describeContent (*child, *entry);
            describeFont (*child, *entry);

            // Bounds are converted to root's coordinates, so deeply nested components report
            // positions comparable with their ancestors.
            const auto bounds = root.getLocalArea (child, child->getLocalBounds());
            entry->setProperty ("bounds", juce::Array<juce::var> { bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() });
            entries.add (juce::var (entry));

            collect (root, *child, entries);
        }
    }
}

juce::String LayoutReport::describe (juce::Component& root)
{
    juce::Array<juce::var> entries;
    collect (root, root, entries);
    // Passing false formats the JSON over several lines rather than on one.
    return juce::JSON::toString (juce::var (entries), false);
}
