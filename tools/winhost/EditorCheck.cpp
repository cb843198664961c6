/*
 * Opens a plug-in's editor as a real desktop window and runs the message loop so the window can
 * map and paint. It then checks the editor's size, grabs the window's client area from the screen
 * and saves it as a PNG. Problems are added to the failures rather than thrown, and a missing
 * editor or window ends the check early. At the end the editor is hidden, taken off the desktop
 * and destroyed, and a short loop lets the window system process that.
 */
#include "EditorCheck.h"
#include "ScreenGrab.h"

namespace EditorCheck
{
namespace
{
    // Long enough for Wine to map the windows and the editor's timers to paint.
    constexpr int settleMilliseconds = 2000;
    // The editor's unscaled size: at 150 % it should open at 1980 x 1461.
    constexpr int designWidth = 1320, designHeight = 974;

    void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** A screen that shows one colour only means nothing was drawn. */
    bool showsSomething (const juce::Image& image)
    {
        const auto first = image.getPixelAt (0, 0);
        // Only every other pixel in each direction is compared, a quarter of the image, so a
        // drawing one pixel wide could go unseen.
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                if (image.getPixelAt (x, y) != first)
                    return true;
        return false;
    }
}

void check (juce::AudioPluginInstance& plugin, int expectedScalePercent, const juce::File& screenshot,
            PluginChecks::Failures& failures)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor == nullptr)
    {
        failures.lines.add ("the plug-in created no editor");
        return;
    }

    failures.expect (editor->getWidth() > 0 && editor->getHeight() > 0,
                     "the editor opened with a size of " + editor->getBounds().toString());
    if (expectedScalePercent > 0)
    {
        // Integer division truncates: at 125 % the height is 974 * 125 / 100 = 1217, not 1217.5.
        const juce::Rectangle<int> expected (expectedScalePercent * designWidth / 100, expectedScalePercent * designHeight / 100);
        failures.expect (editor->getLocalBounds() == expected,
                         "the editor opened at " + editor->getBounds().toString() + " instead of "
                             + juce::String (expectedScalePercent) + " % (" + expected.toString() + ")");
    }

    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    editor->toFront (true);
    // The dispatch loop must run before the peer and the screen contents are read, or the window
    // may not exist or be painted yet.
    runMessageLoop (settleMilliseconds);

    auto* peer = editor->getPeer();
    if (peer == nullptr)
    {
        failures.lines.add ("the editor has no desktop window");
        return;
    }

    const auto area = ScreenGrab::clientAreaOnScreen (peer->getNativeHandle());
    std::printf ("Editor: %d x %d (window %s on screen)\n", editor->getWidth(), editor->getHeight(),
                 area.toString().toRawUTF8());
    // An empty area is recorded as a failure but not returned on, so grab is still called; it
    // returns a null image for an empty area, which adds the grab failure below.
    failures.expect (! area.isEmpty(), "the editor's window has no area on screen");

    const auto image = ScreenGrab::grab (area);
    if (image.isNull())
    {
        failures.lines.add ("could not grab the screen");
    }
    else
    {
        failures.expect (showsSomething (image), "the editor's area on screen is one plain colour");

        // The old screenshot is removed first, because a FileOutputStream on an existing file
        // writes at its end instead of replacing it.
        screenshot.deleteFile();
        juce::FileOutputStream out (screenshot);
        juce::PNGImageFormat png;
        failures.expect (out.openedOk() && png.writeImageToStream (image, out),
                         "could not write " + screenshot.getFullPathName());
    }

    editor->setVisible (false);
    editor->removeFromDesktop();
    // The editor is destroyed here while the plug-in instance still exists, and the short loop
    // that follows lets the pending window messages run.
    editor.reset();
    runMessageLoop (200);
}
}
