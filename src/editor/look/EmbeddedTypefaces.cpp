/*
 * Builds the process-wide typeface singleton: each face is made once from font bytes compiled into
 * the binary, and the destructor clears the singleton pointer so a later getInstance builds a
 * fresh one.
 */
#include "editor/look/EmbeddedTypefaces.h"

#include "BinaryData.h"

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)

EmbeddedTypefaces::EmbeddedTypefaces()
    : regular (juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoCondensedRegular_ttf,
                                                        (size_t) BinaryData::RobotoCondensedRegular_ttfSize)),
      bold (juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoCondensedBold_ttf,
                                                     (size_t) BinaryData::RobotoCondensedBold_ttfSize))
{
}

EmbeddedTypefaces::~EmbeddedTypefaces()
{
    clearSingletonInstance();
}
