/*
 * Finds a window's client area in screen coordinates and copies a rectangle of the screen into a
 * juce::Image through GDI. The copy goes into a 32-bit top-down DIB section, and each pixel is
 * then converted into JUCE's RGB format. Every GDI object it creates or obtains is released on
 * every path, including when the bitmap cannot be made or the copy fails.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "ScreenGrab.h"

namespace ScreenGrab
{
juce::Rectangle<int> clientAreaOnScreen (void* nativeWindow)
{
    auto* window = static_cast<HWND> (nativeWindow);
    RECT client {};
    // An empty rectangle for a null handle or a failed query lets callers test the result with
    // isEmpty.
    if (window == nullptr || ! GetClientRect (window, &client))
        return {};

    POINT origin { 0, 0 };
    // The client origin (0, 0) is converted to screen coordinates. The size comes from the client
    // RECT, whose left and top are 0.
    ClientToScreen (window, &origin);
    return { origin.x, origin.y, client.right - client.left, client.bottom - client.top };
}

juce::Image grab (juce::Rectangle<int> screenArea)
{
    if (screenArea.isEmpty())
        return {};

    const int width = screenArea.getWidth();
    const int height = screenArea.getHeight();

    HDC screen = GetDC (nullptr);
    HDC memory = CreateCompatibleDC (screen);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows, as juce::Image stores them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    juce::Image image;

    if (bitmap != nullptr && bits != nullptr)
    {
        auto* previous = SelectObject (memory, bitmap);
        // CAPTUREBLT also copies layered windows lying over the area.
        const bool copied = BitBlt (memory, 0, 0, width, height, screen, screenArea.getX(), screenArea.getY(),
                                    SRCCOPY | CAPTUREBLT) != 0;
        // Makes sure GDI has finished writing into the DIB's memory before that memory is read
        // directly.
        GdiFlush();

        if (copied)
        {
            // The image is not cleared, since the loop below writes every pixel.
            image = juce::Image (juce::Image::RGB, width, height, false);
            juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            const auto* source = static_cast<const juce::uint8*> (bits);

            // 32-bit DIB rows are B, G, R, unused.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    // At 32 bits a row is exactly width * 4 bytes, with no padding. For example,
                    // pixel (2, 1) of a grab 100 pixels wide starts at byte (100 + 2) * 4 = 408.
                    const auto* p = source + ((size_t) y * (size_t) width + (size_t) x) * 4;
                    pixels.setPixelColour (x, y, juce::Colour (p[2], p[1], p[0]));
                }
        }

        // The original bitmap is selected back so that the DIB section is no longer selected into
        // the memory DC when it is deleted.
        SelectObject (memory, previous);
    }

    if (bitmap != nullptr)
        DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return image;
}
}
