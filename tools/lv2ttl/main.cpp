#include "Lv2TtlFix.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

// Run by the build after the framework's helper has written the LV2 bundle's
// description: mends dsp.ttl, ui.ttl and manifest.ttl in place.
// Usage: orvenq_lv2_ttl_fix BUNDLE_DIR

namespace
{
    bool rewrite (const std::string& path, std::string (*fix) (const std::string&))
    {
        std::ifstream in (path, std::ios::binary);
        if (! in)
        {
            std::cerr << "orvenq_lv2_ttl_fix: cannot read " << path << "\n";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        in.close();

        // Written beside the file and renamed over it, so a failure never leaves half a file.
        const auto temporary = path + ".tmp";
        std::ofstream out (temporary, std::ios::binary);
        out << fix (text.str());
        out.close();
        if (! out || std::rename (temporary.c_str(), path.c_str()) != 0)
        {
            std::cerr << "orvenq_lv2_ttl_fix: cannot write " << path << "\n";
            std::remove (temporary.c_str());
            return false;
        }
        return true;
    }
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: orvenq_lv2_ttl_fix BUNDLE_DIR\n";
        return 2;
    }

    const std::string bundle = argv[1];
    const bool ok = rewrite (bundle + "/dsp.ttl", Lv2TtlFix::fixDsp)
                    && rewrite (bundle + "/ui.ttl", Lv2TtlFix::fixUi)
                    && rewrite (bundle + "/manifest.ttl", Lv2TtlFix::fixManifest);
    return ok ? 0 : 1;
}
