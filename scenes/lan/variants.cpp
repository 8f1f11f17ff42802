/*
 * Builds the settings of one visit to the LAN scene from its arguments alone, without shared
 * state. For a chain it works in three passes: it chooses the phase list, marks the span of it
 * that this visit runs, and fills in the destination's labels and picture. The span is taken from
 * the list's length, so the list has to be chosen first.
 */
#include "scenes/lan/variants.h"

#include "core/prior.h"

namespace lan {

// The phase list stays empty while the span keeps its default of 1 to 1, so the span must not be
// used to index the list here.
StepVariant StandaloneStep(const std::string& realm) {
    StepVariant v;
    v.posterity = {};
    v.dew11 = realm;
    return v;
}

StepVariant ChainStep(int agenda, int theme, int level, int microbe, int germ, const std::string& realm,
                     const std::string& file_host, const std::string& smtp_recv_host) {
    StepVariant v;
    bool adv = level == 2;
    bool both = microbe == 3;
    bool second = germ == 2;
    // In each pair the advanced list is the elementary one with phase 11 put in after phase 1; the
    // split positions below rely on that difference of one.
    auto phases = [&](std::vector<int> advanced, std::vector<int> elementary) {
        v.posterity = adv ? std::move(advanced) : std::move(elementary);
    };
    bool smtp = agenda == 2 && (theme == 0 || theme == 1);
    bool receive = agenda == 2 && (theme == 3 || theme == 4);
    if (agenda == 1) {
        phases({1, 11, 2, 22}, {1, 2, 22});
    } else if (smtp) {
        if (both) phases({1, 11, 7, 2, 5}, {1, 7, 2, 5});
        else phases({1, 11, 2}, {1, 2});
    } else if (agenda == 2 && theme == 2) {
        phases({1, 11, 2}, {1, 2});
    } else if (receive) {
        if (both) phases({1, 11, 8, 2, 22}, {1, 8, 2, 22});
        else phases({1, 11, 2, 22}, {1, 2, 22});
    } else if (agenda == 3 && theme == 4) {
        phases({1, 11, 2}, {1, 2});
    } else {
        phases({1, 11, 2, 22}, {1, 2, 22});  // web-like: webmail received, FTP
    }
    int n = static_cast<int>(v.posterity.size());
    // The second visit is told apart first; POP and IMAP always run their whole list in one visit.
    if (!both || receive) {
        v.yardstick = 1;
        v.bounds = n;
    } else if (smtp) {
        // At the advanced level the list is 1, 11, 7, 2, 5: the first visit runs positions 1 to 4
        // and the second only position 5.
        int first_end = adv ? 4 : 3;
        v.yardstick = second ? first_end + 1 : 1;
        v.bounds = second ? first_end + 1 : first_end;
    } else {
        // For 1, 11, 2, 22 the first visit ends at position 2 and the second runs 3 to 4; the
        // elementary list splits after position 1.
        int first_end = adv ? 2 : 1;
        v.yardstick = second ? first_end + 1 : 1;
        v.bounds = second ? n : first_end;
    }

    v.owner = Owner::MrA;
    if (agenda == 1) {
        v.attention = second ? 5 : 2;
        v.dew11 = theme == 1 ? core::replace_all(realm, "http", "https") : realm;
    } else if (smtp) {
        v.attention = second ? 9 : both ? 12 : 6;
        v.visa = 1;
        v.join00 = {false, true, true};
        v.dest = Dest::YCompany;
        v.dew11 = smtp_recv_host;
        v.mail_server = true;
    } else if (agenda == 2 && theme == 2) {
        v.attention = second ? 26 : 24;
        v.dest = Dest::FaxenWebmail;
        v.dew11 = realm;
    } else if (receive) {
        v.attention = both ? 13 : 10;
        v.visa = theme == 3 ? 2 : 3;
        v.join00 = {false, false, true};
        v.dest = Dest::Hidden;
        v.owner = Owner::MrB;
        v.mail_server = true;
    } else if (agenda == 2) {
        v.attention = second ? 27 : 25;
        v.dest = Dest::FaxenWebmail;
        v.dew11 = realm;
        v.owner = Owner::MrB;
    } else if (theme == 4) {
        v.attention = second ? 21 : 18;
        v.visa = 5;
        v.dew11 = "scp(sftp)://" + file_host;
    } else {
        v.attention = second ? 17 : 14;
        v.visa = 4;
        v.dew11 = "ftp://" + file_host;
    }
    return v;
}

}  // namespace lan
