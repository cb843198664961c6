#pragma once

#include <string>

// Mends the LV2 description that the framework's helper writes for the
// plug-in bundle, text to text, so the build can run it right after the
// helper. Each function leaves text that is already right as it is, so it can
// run any number of times.
namespace Lv2TtlFix
{
    /** dsp.ttl: menu values (lv2:scalePoint) become the plain values the host
        sends, min + i * (max - min) / (n - 1), instead of the normalised i / (n - 1)
        that would select the wrong entry; the maintainer's e-mail gets its
        "mailto:"; the plug-in is also typed doap:Project, the class its doap
        properties belong to. */
    std::string fixDsp (const std::string& ttl);

    /** ui.ttl: ui:noUserResize is a feature, not extension data, and
        opts:interface is extension data, not a feature. */
    std::string fixUi (const std::string& ttl);

    /** manifest.ttl: the property that the default preset's state uses gets
        a definition and a label. */
    std::string fixManifest (const std::string& ttl);
}
