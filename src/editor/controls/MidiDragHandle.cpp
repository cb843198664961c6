/*
 * Gives the handle two gestures. A drag past 4 pixels writes the pattern to a new file in the drag
 * folder and hands it to the system as an external file drag. A shorter press and release pops up
 * a one-item menu, which leads to an asynchronous save dialog and a direct write. The bytes come
 * from the fileBytes callback each time, so they reflect the pattern at that moment. The dragging
 * flag blocks a second drag and the menu until the drag ends, and every async callback holds a
 * SafePointer so it does nothing once the handle is gone.
 */
#include "editor/controls/MidiDragHandle.h"

#include "editor/look/Palette.h"
#include "editor/look/UiFonts.h"

namespace
{
    constexpr int dragThreshold = 4;   // pixels the mouse moves before a press becomes a drag
    constexpr float corner = 4.0f;
    constexpr float handleTextHeight = 12.0f;
    const juce::RelativeTime keptFor = juce::RelativeTime::hours (1);
}

MidiDragHandle::MidiDragHandle (std::function<juce::MemoryBlock()> bytes)
    : fileBytes (std::move (bytes))
{
    setComponentID ("midiDrag");
    setTooltip ("Drag the pattern into your host as a MIDI clip; click to export it as a MIDI file.");
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);

    // A function-local static shared by all handles, so only the first constructor of the process
    // sweeps the folder; exchange returns false just that once.
    static bool cleaned = false;   // once a session, on the message thread
    if (! std::exchange (cleaned, true))
        removeOldDragFiles();
}

juce::File MidiDragHandle::dragFolder()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ORVEN-Q patterns");
}

void MidiDragHandle::removeOldDragFiles()
{
    const auto oldest = juce::Time::getCurrentTime() - keptFor;
    // Searches only the folder itself, not subfolders, and only .mid files; any file last modified
    // before now minus keptFor is deleted.
    for (const auto& file : dragFolder().findChildFiles (juce::File::findFiles, false, "*.mid"))
        if (file.getLastModificationTime() < oldest)
            file.deleteFile();
}

juce::File MidiDragHandle::writeDragFile() const
{
    const auto folder = dragFolder();
    // On failure the empty File makes mouseDrag start no drag.
    if (! folder.createDirectory())
        return {};

    // A new name each time, numbered if needed, so a file a host may still be reading is never
    // overwritten.
    const auto file = folder.getNonexistentChildFile ("ORVEN-Q pattern", ".mid", false);
    const auto bytes = fileBytes();
    return file.replaceWithData (bytes.getData(), bytes.getSize()) ? file : juce::File();
}

void MidiDragHandle::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (Palette::darkFill);
    g.fillRoundedRectangle (area, corner);
    g.setColour (Palette::accent.withAlpha (isMouseOver() ? 1.0f : 0.6f));
    g.drawRoundedRectangle (area, corner, 1.0f);

    // A grip of dots at the left says it can be dragged.
    const auto grip = area.withWidth (area.getHeight() * 0.6f).reduced (3.0f);
    // Three rows of two 2-pixel dots, 4 pixels apart across and 5 pixels apart down.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            g.fillEllipse (grip.getX() + (float) column * 4.0f, grip.getY() + 2.0f + (float) row * 5.0f, 2.0f, 2.0f);

    g.setColour (Palette::cream);
    g.setFont (getUiFontBold (handleTextHeight));
    g.drawText ("MIDI", area.withTrimmedLeft (grip.getWidth()), juce::Justification::centred);
}

void MidiDragHandle::mouseDrag (const juce::MouseEvent& event)
{
    // After a drag starts, further drag events return early until the end callback clears the
    // flag.
    if (dragging || event.getDistanceFromDragStart() < dragThreshold)
        return;

    const auto file = writeDragFile();
    // If writing failed, dragging stays false, so the next mouse move tries again.
    if (file == juce::File())
        return;

    // Set before the call, so drag events arriving during the external drag are ignored.
    dragging = true;
    juce::DragAndDropContainer::performExternalDragDropOfFiles ({ file.getFullPathName() }, false, this,
                                                                [safeThis = SafePointer<MidiDragHandle> (this)]
    {
        if (safeThis != nullptr)
            safeThis->dragging = false;
    });
}

void MidiDragHandle::mouseUp (const juce::MouseEvent& event)
{
    // A release counts as a click only if no drag started and the mouse stayed within the
    // threshold.
    if (! dragging && event.getDistanceFromDragStart() < dragThreshold)
        offerExport();
}

void MidiDragHandle::offerExport()
{
    juce::PopupMenu menu;
    menu.addItem (1, juce::String::fromUTF8 ("Export MIDI\xe2\x80\xa6"));
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safeThis = SafePointer<MidiDragHandle> (this)] (int chosen)
    {
        if (safeThis == nullptr || chosen != 1)
            return;

        auto& self = *safeThis;
        // The chooser is kept as a member because an async FileChooser must stay alive until its
        // callback runs.
        self.chooser = std::make_unique<juce::FileChooser> (
            "Export the pattern as a MIDI file",
            juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("ORVEN-Q pattern.mid"), "*.mid");
        self.chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting,
                                   [safeThis] (const juce::FileChooser& chosenFile)
        {
            // An empty result means the dialog was cancelled; withFileExtension makes the name end
            // in .mid whatever the user typed.
            if (safeThis != nullptr && chosenFile.getResult() != juce::File())
                safeThis->exportTo (chosenFile.getResult().withFileExtension ("mid"));
        });
    });
}

void MidiDragHandle::exportTo (const juce::File& target)
{
    // The bytes are made afresh, so the file holds the pattern as it is when the dialog closes; a
    // failed write only shows an async warning.
    const auto bytes = fileBytes();
    if (! target.replaceWithData (bytes.getData(), bytes.getSize()))
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Export MIDI",
                                                target.getFullPathName() + " cannot be written.");
}
