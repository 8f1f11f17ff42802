// The header panel: the header of the current packet, with the values of the moment the run was halted.
#include "core/prior.h"
#include "scenes/stratum/stratum.h"

namespace layer {

namespace {

using G = core::prior;

// Literal newlines split this into the lines shown in the hhead label. HeaderAt copies it whole,
// so the spacing here is exactly what appears on screen.
const char* kRequest =
    "GET / HTTP/1.1\nUpgrade - Insecure - Requests: 1\nUser - Agent: Mozilla / 5.0(Windows NT 10.0; Win64; x64) "
    "AppleWebKit / 537.36(KHTML, like Gecko) Chrome / 87.0.4280.141 Safari / 537.36";
const char* kResponse =
    "HTTP/1.1 200 OK\nContent - Type: text / html\nLast - Modified: Sat, 27 Apr 2019 07:04:24 GMT\nAccept - Ranges: "
    "bytes\nETag: '04ce371c7fcd41:0'\nServer: Microsoft - IIS / 10.0\nX - Powered - By: ASP.NET\nDate: Tue, 26 Jan "
    "2021 09:13:41 GMT\nContent - Length: 8140";

// Builds the mail header text by joining the list with a newline after every entry. The two empty
// entries therefore become blank lines: one closes the message header, the other closes the header
// of the first part. The boundary named in the multipart line must stay equal to the delimiter
// line, which repeats it after two dashes.
std::string Mime(const std::string& to) {
    std::string s;
    for (const std::string& line :
         {std::string("MIME-Version: 1.0"), std::string("Date: Sun, 18 Feb 2021 08:30:44 + 0900"),
          std::string("Subject: =?ISO-2022-JP?B?Gycoiies?="), "To: " + to,
          std::string("Content - Type: multipart / mixed; boundary = 14dae9d7149c5948f504b1ffd0d9"), std::string(),
          std::string("--14dae9d7149c5948f504b1ffd0d9"),
          std::string("Content - Type: text / plain; charset = ISO - 2022 - JP"),
          std::string("Content - Transfer - Encoding: 7bit"), std::string()})
        s += line + "\n";
    return s;
}

const char* kMacA = "1c-67-5d-98-40-0e (PC A)";
const char* kMacB = "94-59-37-7b-48-7c (Server B)";
const char* kMacC = "71-08-7e-7f-3f-ba (C)";
const char* kMacD = "21-77-56-37-5a-42 (D)";

constexpr plat::Color kA{0.35f, 0.25f, 0.05f, 1};
constexpr plat::Color kB{0, 0, 1, 1};

}  // namespace

// Works out the panel contents as a plain value, without touching the scene: the kind picks the
// header, and the tick t is compared with the chapter starts in ssc to decide which values are
// filled in. Outside those windows the captions remain without values. A kind outside 0 to 3
// returns the default view. Mode 1 needs at least 13 chapter starts.
HeaderView HeaderAt(int model, int t, const std::vector<int>& ssc, int kind, const HeaderLabels& labels) {
    HeaderView v;
    if (kind < 0 || kind > 3) return v;
    // Chapters are counted from 1, so S(10) reads ssc[9]. The checked access throws for a chapter
    // the table lacks, which is why the response windows test web before they call S with 14 or
    // more.
    auto S = [&](int k) { return ssc.at(static_cast<size_t>(k - 1)); };
    // The response windows exist only in the web mode, whose table has 21 chapters.
    const bool web = model == 0 && ssc.size() >= 21;
    // The start belongs to the window and the end does not, so two windows that meet at a tick
    // never both match.
    auto within = [&](int from, int to) { return from <= t && t < to; };
    v.shown = kind;
    v.title = labels.zenith.at(static_cast<size_t>(kind));
    v.title_color = stratum::coz.at(static_cast<size_t>(kind));
    const auto& curb = labels.curb;
    // A caption missing from the table becomes an empty string instead of an out-of-range read.
    auto c = [&](size_t i) { return i < curb.size() ? curb[i] : std::string(); };
    switch (kind) {
        case 0:
            if (model == 1) {
                // The e-mail lesson reuses the title of the web header, with the protocol name
                // swapped.
                v.title = core::replace_all(v.title, "HTTP", "SMTP");
                v.hhead = within(S(4), S(13)) ? Mime(labels.mail_to) : "";
            } else if (within(S(4), S(13))) {
                v.hhead = kRequest;
            } else if (web && within(S(13) + 800, S(21) + 900)) {
                v.hhead = kResponse;
            }
            break;
        case 1: {
            // With the web table this is tick 4100 up to 14400 (3800 + 300 and 14000 + 400). The
            // response window below runs from 17000 up to 26500, so the two never overlap there.
            const bool request = within(S(5) + 300, S(12) + 400);
            const bool response = web && within(S(14) + 300, S(21) + 400);
            v.port1 = c(0);
            v.port2 = c(1);
            v.chs = c(2);
            v.sequent = c(3);
            v.window = c(4);
            v.ack = c(5);
            v.mss = "MSS:";
            // The values are appended to the captions set above, so the captions have to be
            // assigned first. Source and destination ports change places between request and
            // response.
            if (request || response) {
                v.port1 += request ? "45000" : "80";
                v.port2 += request ? (model == 1 ? "25" : "80") : "45000";
                v.chs += request ? "256" : "512";
                v.sequent += request ? "2000" : "8001";
                v.ack += request ? "8001" : "2901";
                v.bits = "ACK1,PSH1";
                v.window += "9000";
                v.mss = "MSS:1000";
            }
            break;
        }
        case 2: {
            // The order of he is fixed by As_for: source, destination, lifetime, length, check.
            const auto& he = labels.he;
            v.check = he[4];
            v.ip1 = he[0];
            v.ip2 = he[1];
            v.len = he[3];
            v.live = he[2];
            v.ip1_color = v.ip2_color = G::dim;
            if (within(S(6) + 400, S(12))) {
                // The source address changes from the private to the public one when chapter 10
                // starts, as address translation does on the way out.
                v.ip1 += t < S(10) ? "192.168.0.2" : "162.54.14.180";
                v.ip2 += "202.23.21.23";
                v.ip1_color = kA;
                v.ip2_color = kB;
                v.len += "256";
                // The lifetime drops by one at every hop. In the web table it is 10 before tick
                // 10100, 9 before 11000, 8 before 12100, and 7 after that; at tick 10500 the panel
                // shows 9 beside the translated source.
                v.live += std::to_string(t < S(10) ? 10 : t < S(10) + 900 ? 9 : t < S(11) ? 8 : 7);
            } else if (web && within(S(15) + 400, S(20) + 1900)) {
                v.ip1 += "202.23.21.23";
                // On the way back the destination is the address that gets translated, 1200 ticks
                // into chapter 19 and thus after the lifetime has already fallen to 8.
                v.ip2 += t < S(19) + 1200 ? "162.54.14.180" : "192.168.0.2";
                v.ip1_color = kB;
                v.ip2_color = kA;
                v.len += "57000";
                v.live += std::to_string(t < S(19) ? 10 : t < S(19) + 900 ? 9 : t < S(20) ? 8 : 7);
            }
            break;
        }
        case 3: {
            std::string to, from;
            if (within(S(7) + 400, S(11) + 1700)) {
                // Unlike the IP addresses, the MAC pair is replaced on every link: A to C, C to D,
                // then D to B. In the web table the changes fall at ticks 10400 and 11300.
                if (t < S(10) + 300) to = kMacC, from = kMacA;
                else if (t < S(10) + 1200) to = kMacD, from = kMacC;
                else to = kMacB, from = kMacD;
            } else if (web && within(S(16) + 400, S(20) + 1700)) {
                // The same links in reverse order, B to D, D to C, C to A.
                if (t < S(19) + 300) to = kMacD, from = kMacB;
                else if (t < S(19) + 1200) to = kMacC, from = kMacD;
                else to = kMacA, from = kMacC;
            }
            // Outside both windows the two addresses are empty and the label ends after the colon
            // and line break.
            v.eh1 = labels.zenith[4] + ":\n" + to;
            v.eh2 = labels.zenith[5] + ":\n" + from;
            v.eh3 = "";
            break;
        }
        default: break;
    }
    return v;
}

// Fills the panel from the dropdown and the current tick. It runs as an event handler and also
// from With_regard_to before the panel is shown. The calculation is left to HeaderAt; this method
// gathers the texts and copies the result into labels.
void stratum::As_for() {
    HeaderLabels labels;
    for (size_t i = 0; i < 6 && i < zenith.size(); ++i) labels.zenith[i] = zenith[i];
    labels.curb = G::curb;
    labels.he = {G::he1, G::he2, G::he3, G::he4, G::he5};
    // The To line names a general address of the company's mail domain, written with a blank before the at.
    labels.mail_to = "info @" + G::setting("mail_domain");
    const int kind = get<plat::Dropdown>("with_respect_to").value();
    const HeaderView v = HeaderAt(model, t, ssc, kind, labels);
    // A negative shown matches no index, so every header block is hidden in that case.
    for (int i = 0; i < 4; ++i) obj("headers[" + std::to_string(i) + "]").set_active(i == v.shown);
    auto& title = Lbl("saying");
    title.set_text(v.title);
    if (v.shown < 0) return;
    title.color = v.title_color;
    auto set = [this](const char* n, const std::string& s) { Lbl(n).set_text(s); };
    // Just the labels of the chosen header are written; those of the hidden blocks keep their
    // former text.
    switch (v.shown) {
        case 0: set("hhead", v.hhead); break;
        case 1:
            set("port1", v.port1), set("port2", v.port2), set("chs", v.chs), set("sequent", v.sequent);
            set("ack", v.ack), set("bits", v.bits), set("window", v.window), set("mss", v.mss);
            break;
        case 2:
            set("ip1", v.ip1), set("ip2", v.ip2), set("live", v.live), set("len", v.len), set("check", v.check);
            Lbl("ip1").color = v.ip1_color;
            Lbl("ip2").color = v.ip2_color;
            break;
        case 3: set("eh1", v.eh1), set("eh2", v.eh2), set("eh3", v.eh3); break;
        default: break;
    }
}

}  // namespace layer
