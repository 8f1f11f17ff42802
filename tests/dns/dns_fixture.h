// A DNS lesson driven as a user drives it: the URI panel's choices, Execute, the run and its log.
#pragma once

#include <string>

#include "scenes/dns/dns.h"
#include "tests/support/harness.h"
#include "tests/support/stage.h"

namespace dnstest {

inline test::Options screen(int w = 2160, int h = 1080, const std::string& locale = "en_US.UTF-8",
                            uint64_t seed = 1) {
    test::Options o;
    o.width = w;
    o.height = h;
    o.locale = locale;
    o.seed = seed;
    return o;
}

// The panel's option indices as the layout offers them.
enum Scheme { Http, Https, Ftp, Scp, Smtp, Pop, Imap };
enum Gtld { NoGtld, Com, Net, Org, Info, Biz };
enum Sld { NoSld, Ne, Co, Or, Ac, Go };
// Country rows of the table that the cases use.
enum Country { NoCountry = 0, De = 16, Fr = 23, Jp = 36, Uk = 56 };

struct Stage : test::Stage<dns::Dns> {
    explicit Stage(test::Options o = screen(), const std::string& name = "dns") : test::Stage<dns::Dns>(o, 6, name) {}

    // What the user picks in the URI panel, in the panel's order; the name is typed last.
    void choose(int scheme, int gtld, int sld, int country, const std::string& name) {
        h.select("outfit[0]", scheme);
        h.select("outfit[1]", gtld);
        h.select("outfit[2]", sld);
        h.select("outfit[3]", country);
        h.type("uri", name);
    }
    // Closes the explanation (when open) and presses Execute of the URI panel.
    void execute() {
        h.click("consign");
        h.click("carry_out");
    }
    void resolve(int scheme, int gtld, int sld, int country, const std::string& name) {
        open_contents("demonstrate", "drop_in");
        choose(scheme, gtld, sld, country, name);
        h.click("carry_out");
    }
};

inline std::string setting(const char* key) { return core::prior::platform().settings.at(key); }

}  // namespace dnstest
