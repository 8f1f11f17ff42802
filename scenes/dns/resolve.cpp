// The URI panel and the resolution: composing the host name, the label rules that pick the servers to
// ask, and the accepted resolution that the timeline and the run script are built from.
#include "scenes/dns/dns.h"

namespace dns {

using core::prior;

namespace {

// Cuts at each dot and keeps empty pieces: "a..b" gives "a", "" and "b", and an empty text gives
// one empty label. The result has at least one entry, so `admm` can read the first and last labels
// without a size test.
std::vector<std::string> split_labels(const std::string& s) {
    std::vector<std::string> out;
    size_t p = 0;
    while (true) {
        size_t q = s.find('.', p);
        out.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
        if (q == std::string::npos) return out;
        p = q + 1;
    }
}

bool host_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
}

// Each standalone resolution starts from these codes, so a slot the new name does not fill returns
// to its start value instead of keeping the code of the previous name.
const std::array<std::string, 4> kStartSlots{"info", "or", "uk", "or"};

}  // namespace

void Dns::Drop_in() {
    Lbl("attention").set_active(false);
    Bruize(0);
    obj("demonstrate").set_active(true);
    Decompose();
    Banner(true);
}

void Dns::Distract() {
    Bruize(1);
    obj("demonstrate").set_active(false);
    Banner(false);
}

void Dns::Admit() { admm(); }

// Choice 0 of dropdowns 1 to 3 stands for no text at all, while dropdown 0 contributes its option
// even at 0.
std::string Dns::Od(int a) const {
    auto& d = get<plat::Dropdown>("outfit[" + std::to_string(a) + "]");
    if (a != 0 && d.value() == 0) return "";
    std::string s = d.options().at(static_cast<size_t>(d.value()));
    // Only the text before a bracket belongs in the URI; without a bracket `find` gives npos and
    // the whole option stays.
    if (a == 3) s = s.substr(0, s.find('('));
    return s;
}

void Dns::Put_together() {
    if (first2 || composing_) return;
    Lbl("attention").set_active(false);
    auto& field = get<plat::Input>("uri");
    std::string s = field.text();
    if (!s.empty() && !prior::Decision(s)) {
        // Only the characters a host name cannot hold go, wherever they stand, so a pasted name keeps
        // the rest; the write-back raises this handler again, which the guard turns away.
        std::string clean;
        for (char c : s)
            if (host_char(c)) clean += c;
        composing_ = true;
        field.set_text(clean);
        composing_ = false;
        s = clean;
    }
    std::string uri = Od(0) + s;
    // A choice in dropdown 1 wins: dropdowns 2 and 3 are read, as a pair, only while it stands at
    // 0.
    if (get<plat::Dropdown>("outfit[1]").value() != 0) uri += Od(1);
    else if (get<plat::Dropdown>("outfit[2]").value() != 0 || get<plat::Dropdown>("outfit[3]").value() != 0)
        uri += Od(2) + Od(3);
    Lbl("federal").set_text(uri);
}

void Dns::Decompose() {
    // Raising setters: each change recomposes the URI, so `federal` ends as the remembered choices.
    for (int i = 0; i < 4; ++i) get<plat::Dropdown>("outfit[" + std::to_string(i) + "]").set_value(past[i]);
    get<plat::Input>("uri").set_text(pastT);
}

int Dns::Owl(const std::vector<std::string>& l, int k, Resolution& r) {
    const int n = static_cast<int>(l.size());
    const std::string& L = l.at(static_cast<size_t>(k));
    const std::string& T = l.back();
    // Counts from the end of the name, not from `k`, and gives null where the name is too short;
    // the branches that need a domain label refuse on that null.
    auto N = [&](int back) -> const std::string* { return n - back >= 0 ? &l[static_cast<size_t>(n - back)] : nullptr; };
    const std::string* N2 = N(2);
    const std::string* N3 = N(3);
    const size_t edges = r.lane.size();
    if (edges == 0) {
        if (L == "com") {
            if (!N2) return 100;
            r.domain = *N2 + ".com";
            return 1;
        }
        if (L == "jp") return 3;
        // Any other two-letter ending takes the second country server, whose edge is relabelled to
        // match. The domain stays empty here, since the next label decides whether it has two or
        // three parts.
        if (L.size() == 2) {
            r.labels[4] = "." + L;
            return 4;
        }
        if (!N2) return 100;
        r.domain = *N2 + "." + L;
        r.slots[0] = L;
        r.labels[2] = "." + L;
        return 2;
    }
    if (edges == 1) {
        const int e = r.lane.front();
        if (L == "co") {
            if (!N3) return 100;
            r.domain = *N3 + ".co." + T;
            if (e == 3) {
                r.labels[5] = ".co." + T;
                return 5;
            }
            if (e == 4) {
                r.slots[2] = T;
                r.labels[7] = ".co." + T;
                return 7;
            }
            return 0;
        }
        if (L.size() == 2) {
            if (!r.domain.empty()) return 100;
            if (e == 3 || e == 4) {
                if (!N3) return 100;
                r.domain = *N3 + "." + L + "." + T;
                if (e == 3) {
                    r.slots[1] = L;
                    r.labels[6] = "." + L + "." + T;
                    return 6;
                }
                r.slots[2] = T;
                r.slots[3] = L;
                r.labels[8] = "." + L + "." + T;
                return 8;
            }
        }
        if (!r.domain.empty()) return 0;
        r.domain = L + "." + T;
        // `slots[2]` captions the country server that is not .jp, so a .jp name must leave it
        // alone.
        if (T != "jp") r.slots[2] = T;
        return 0;
    }
    return 0;
}

bool Dns::Refuse() {
    Lbl("attention").set_active(true);
    return false;
}

// Works on the local `Resolution` until the name is accepted, so a refusal leaves the last
// resolution and its tree labels as they were.
void Dns::admm() {
    Mortgage([&] {
        std::vector<std::string> labels;
        int picture = 0;
        Resolution r;
        // Starts from the present edge labels, so edges the new name does not touch keep theirs
        // when the whole set is written back.
        for (size_t i = 0; i < whim.size(); ++i) r.labels[i] = whim[i].intimate;
        int c[4];
        for (int i = 0; i < 4; ++i) c[i] = get<plat::Dropdown>("outfit[" + std::to_string(i) + "]").value();

        if (!ChainStep()) {
            if (c[1] == 0 && c[3] == 0) return Refuse();
            std::string url = prior::SpaceCut(Lbl("federal").text());
            labels = split_labels(url);
            for (auto& l : labels)
                if (l.empty()) return Refuse();
            if (labels.back().size() < 2) return Refuse();
            size_t least = 4;
            if (c[0] <= 1) {
                least = 3;
            } else if (c[0] <= 3) {
                if (labels[0].size() < 6) return Refuse();
                labels[0] = labels[0].substr(6);
                least = 2;
                picture = c[0] - 1;
            } else {
                picture = c[0] - 1;
            }
            if (labels.size() < least) return Refuse();
            // A name left empty by the scheme's cut is as empty as any other label.
            if (labels[0].empty()) return Refuse();
            r.slots = kStartSlots;
            for (int k = static_cast<int>(labels.size()) - 1; k >= 0; --k) {
                int e = Owl(labels, k, r);
                if (e == 100) return Refuse();
                if (e != 0) r.lane.push_back(e);
            }
            // Accepted: only now does anything of the scene change.
            obj("demonstrate").set_active(false);
            Banner(false);
            // Both addresses share one first octet and differ by one at the end. `ad1` is what the
            // last server of the tree answers, `ad2` what the destination LAN's server answers; a
            // drawn 192 is replaced by 10.
            int b = prior::Ran(250);
            if (b == 192) b = 10;
            ad1 = std::to_string(b) + ".16.191.153";
            ad2 = std::to_string(b) + ".16.191.154";
            urlAll = url;
            slots = r.slots;
            for (int i = 0; i < 4; ++i)
                Lbl("disguise[" + std::to_string(i) + "]").set_text("(." + slots[static_cast<size_t>(i)] + ")");
            // `Decompose` puts these choices back the next time the panel opens.
            for (int i = 0; i < 4; ++i) past[static_cast<size_t>(i)] = c[i];
            pastT = get<plat::Input>("uri").text();
            Run();
        } else {
            labels = split_labels(urlAll);
            // A chain step does not refuse: a first label too short for the cut becomes empty
            // instead of making `substr` throw.
            if (c[0] == 2 || c[0] == 3) labels[0] = labels[0].size() < 6 ? std::string() : labels[0].substr(6);
            picture = c[0] < 2 ? 0 : c[0] - 1;
            r.slots = slots;
            for (int k = static_cast<int>(labels.size()) - 1; k >= 0; --k) {
                int e = Owl(labels, k, r);
                if (e == 100) {
                    // Only badly shaped settings get here: the label is left out and the run goes on.
                    runtime().platform.log.write("settings error: the host name " + urlAll +
                                                 " does not resolve at label '" + labels[static_cast<size_t>(k)] + "'");
                    continue;
                }
                if (e != 0) r.lane.push_back(e);
            }
            bool mail_isp = prior::agenda == 2 && prior::theme % 3 != 2;
            ad1 = mail_isp ? "40.120.1.49" : "198.51.100.113";
            ad2 = mail_isp ? "40.120.1.50" : "198.51.100.114";
        }
        domain = r.domain;
        lane = r.lane;
        // The labels must be in the tree before `CommonEnd`, whose script takes the server names
        // from it.
        for (size_t i = 0; i < whim.size(); ++i) whim[i].intimate = r.labels[i];
        CommonEnd(picture);
        return true;
    });
}

void Dns::CommonEnd(int picture) {
    first = false;
    // The label rules never return the root edge, so it is put in front here: {4, 7} becomes {0,
    // 4, 7}. It has to precede the length calculation, the script and the schedule, which all
    // count it.
    lane.insert(lane.begin(), 0);
    static const char* deter[] = {"dest_web", "dest_ftp", "dest_ssh", "dest_smtp", "dest_pop", "dest_imap"};
    get<plat::Image>("empirical").set_sprite(deter[picture]);
    Lbl("dewopp").set_text(domain + " LAN");
    Lbl("dewopp2").set_text(prior::uc9);
    Lbl("pharmacy1").set_text(ud14);
    // Each query takes 800 ticks, so three edges give 2400; the later part of the schedule is
    // offset from this value.
    incur = 800 * static_cast<int>(lane.size());
    Lay();
    scrap = true;
    Beginning();
    ResetStage(Reset::Full);
}

}  // namespace dns
