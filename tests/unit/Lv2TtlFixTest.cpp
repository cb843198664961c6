/*
 * Checks Lv2TtlFix's three mending functions on hand-written Turtle paragraphs by searching the
 * output for exact substrings, so tabs, spaces and newlines in the expected text all matter.
 * fixDsp gets one document joining an enumerated choice, an offset-range parameter, a continuous
 * parameter and the plug-in paragraph. fixUi gets a UI paragraph, and fixManifest gets one preset.
 * The last test feeds each function its own output and expects no further change.
 */
#include "Lv2TtlFix.h"

#include <gtest/gtest.h>

// The mend of the LV2 description, on paragraphs shaped as the framework's
// helper writes them.

namespace
{
    // Scale point values here run from 0 to 1 in thirds over a range of 0 to 3. The tests expect
    // min + value * (max - min), so 0.333333 becomes 1 and 0.666667 becomes 2. The "\t ;" after
    // the maximum is kept as written.
    const std::string choice = "plug:waveform\n"
                               "\ta lv2:Parameter ;\n"
                               "\trdfs:label \"Waveform\" ;\n"
                               "\tlv2:default 0 ;\n"
                               "\tlv2:minimum 0 ;\n"
                               "\tlv2:maximum 3\t ;\n"
                               "\tlv2:portProperty lv2:enumeration ;\n"
                               "\tlv2:scalePoint [\n\t\trdfs:label \"Saw\" ;\n\t\trdf:value 0 ;\n"
                               "\t], [\n\t\trdfs:label \"Square\" ;\n\t\trdf:value 0.333333 ;\n"
                               "\t], [\n\t\trdfs:label \"Sine\" ;\n\t\trdf:value 0.666667 ;\n"
                               "\t], [\n\t\trdfs:label \"Triangle\" ;\n\t\trdf:value 1 ;\n\t] .";

    // A range of -2 to 2 with no default line. Quarter steps map through -2 + value * 4, so 0.25
    // becomes -1 and 0.5 becomes 0.
    const std::string offsetRange = "plug:octave\n"
                                    "\ta lv2:Parameter ;\n"
                                    "\tlv2:minimum -2 ;\n"
                                    "\tlv2:maximum 2\t ;\n"
                                    "\tlv2:scalePoint [\n\t\trdfs:label \"-2\" ;\n\t\trdf:value 0 ;\n"
                                    "\t], [\n\t\trdfs:label \"-1\" ;\n\t\trdf:value 0.25 ;\n"
                                    "\t], [\n\t\trdfs:label \"0\" ;\n\t\trdf:value 0.5 ;\n"
                                    "\t], [\n\t\trdfs:label \"1\" ;\n\t\trdf:value 0.75 ;\n"
                                    "\t], [\n\t\trdfs:label \"2\" ;\n\t\trdf:value 1 ;\n\t] .";

    // Has no scale points, and the test at the bottom of the first case expects it back word for
    // word.
    const std::string continuous = "plug:tune\n\ta lv2:Parameter ;\n\tlv2:default 0 ;\n\tlv2:minimum -12 ;\n\tlv2:maximum 12 .";

    // The maintainer's address is a bare IRI with no scheme, and the type list holds only
    // lv2:InstrumentPlugin.
    const std::string plugin = "<https://example.test/synth>\n"
                               "\ta lv2:InstrumentPlugin ;\n"
                               "\tdoap:maintainer [\n\t\ta foaf:Person ;\n\t\tfoaf:mbox <support@example.test> ;\n\t] ;\n"
                               "\tlv2:optionalFeature\n\t\tlv2:hardRTCapable .\n";

    // ui:noUserResize and opts:interface each appear under both extensionData and optionalFeature.
    // The fix keeps each only where the expected strings below show it.
    const std::string ui = "<https://example.test/synth:UI>\n"
                           "\tlv2:extensionData\n\t\tui:idleInterface ,\n\t\topts:interface ,\n\t\tui:noUserResize ,\n\t\tui:resize ;\n\n"
                           "\tlv2:requiredFeature\n\t\turid:map ,\n\t\t<http://lv2plug.in/ns/ext/instance-access> ;\n\n"
                           "\tlv2:optionalFeature\n\t\tui:noUserResize ,\n\t\topts:interface ,\n\t\topts:options ;\n\n"
                           "\topts:supportedOption\n\t\tui:scaleFactor .\n";

    // The preset's state uses a property IRI that has no definition in this text.
    const std::string manifest = "<https://example.test/synth:preset1>\n"
                                 "\ta pset:Preset ;\n"
                                 "\tstate:state [ <https://example.test/synth:Program> \"0\"^^xsd:int ; ] .\n";

    // Paragraphs are separated by a blank line, with the plug-in paragraph last.
    std::string dsp() { return choice + "\n\n" + offsetRange + "\n\n" + continuous + "\n\n" + plugin; }
}

TEST (Lv2TtlFix, MenuValuesBecomeThePlainValuesHostsSend)
{
    const auto fixed = Lv2TtlFix::fixDsp (dsp());

    // Saw's value of 0 maps to 0 and must stay in the same layout as the other points.
    EXPECT_NE (fixed.find ("\"Saw\" ;\n\t\trdf:value 0 ;"), std::string::npos);
    EXPECT_NE (fixed.find ("\"Square\" ;\n\t\trdf:value 1 ;"), std::string::npos);
    EXPECT_NE (fixed.find ("\"Sine\" ;\n\t\trdf:value 2 ;"), std::string::npos);
    EXPECT_NE (fixed.find ("\"Triangle\" ;\n\t\trdf:value 3 ;"), std::string::npos);
    EXPECT_NE (fixed.find ("\"-2\" ;\n\t\trdf:value -2 ;"), std::string::npos);
    EXPECT_NE (fixed.find ("\"0\" ;\n\t\trdf:value 0 ;"), std::string::npos);
    EXPECT_NE (fixed.find ("\"2\" ;\n\t\trdf:value 2 ;"), std::string::npos);
    EXPECT_NE (fixed.find (continuous), std::string::npos);
}

TEST (Lv2TtlFix, TheMaintainersAddressIsAMailtoAndThePluginAProject)
{
    const auto fixed = Lv2TtlFix::fixDsp (dsp());

    EXPECT_NE (fixed.find ("foaf:mbox <mailto:support@example.test>"), std::string::npos);
    // Here doap:Project is appended to the existing type list rather than given a line of its own.
    EXPECT_NE (fixed.find ("\ta lv2:InstrumentPlugin , doap:Project ;"), std::string::npos);
    // Only the plug-in is a project, not its parameters.
    EXPECT_EQ (fixed.find ("doap:Project"), fixed.rfind ("doap:Project"));
}

TEST (Lv2TtlFix, UiFeaturesAndExtensionDataEachListOnlyTheirOwn)
{
    const auto fixed = Lv2TtlFix::fixUi (ui);

    // In extensionData, ui:noUserResize is gone but the order of the rest is kept.
    EXPECT_NE (fixed.find ("\tlv2:extensionData\n\t\tui:idleInterface ,\n\t\topts:interface ,\n\t\tui:resize ;"), std::string::npos);
    // In optionalFeature, opts:interface is gone while ui:noUserResize stays.
    EXPECT_NE (fixed.find ("\tlv2:optionalFeature\n\t\tui:noUserResize ,\n\t\topts:options ;"), std::string::npos);
    EXPECT_NE (fixed.find ("<http://lv2plug.in/ns/ext/instance-access> ;"), std::string::npos);
}

TEST (Lv2TtlFix, ThePresetStatePropertyIsDefinedWithALabel)
{
    const auto fixed = Lv2TtlFix::fixManifest (manifest);

    // The original manifest, minus its final newline, must start the output at position 0, so the
    // definition is only appended.
    EXPECT_EQ (fixed.find (manifest.substr (0, manifest.size() - 1)), 0u);
    EXPECT_NE (fixed.find ("\n<https://example.test/synth:Program>\n"
                           "\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;\n"
                           "\trdfs:label \"Program\" .\n"), std::string::npos);
}

TEST (Lv2TtlFix, MendingTwiceChangesNothingMore)
{
    const auto dspOnce = Lv2TtlFix::fixDsp (dsp());
    const auto uiOnce = Lv2TtlFix::fixUi (ui);
    const auto manifestOnce = Lv2TtlFix::fixManifest (manifest);

    // Re-running each function on its own output must leave it byte-identical, so fixes must not
    // stack, for example by mapping already plain menu values again.
    EXPECT_EQ (Lv2TtlFix::fixDsp (dspOnce), dspOnce);
    EXPECT_EQ (Lv2TtlFix::fixUi (uiOnce), uiOnce);
    EXPECT_EQ (Lv2TtlFix::fixManifest (manifestOnce), manifestOnce);
}
