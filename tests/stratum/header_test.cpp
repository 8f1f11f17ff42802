/*
 * Checks the values a header panel shows for a given mode, tick and header kind. Most tests call
 * layer::HeaderAt directly with a tick table and a set of labels, so no run has to be played and
 * any tick can be asked for on its own. The last test drives a Stage instead: it sets the tick,
 * opens the panel and changes the drop-down, which ties the same values to the widgets and to the
 * halting of the run.
 */
#include <gtest/gtest.h>

#include "tests/stratum/stratum_fixture.h"

using namespace stratumtest;

namespace {

// Ascending ticks for the web run. The window edges expected below lie at or near these entries:
// the request's TCP values start at 4100, which is kWeb[4] + 300, and its Ethernet values end at
// 13800, which is kWeb[11] - 200. Changing an entry means working out those edges again.
const std::vector<int> kWeb{0,     600,   1100,  2800,  3800,  4900,  6100,  7200,  8300,  10100, 12100,
                            14000, 14900, 16700, 17800, 19000, 20100, 21100, 22100, 24200, 26100};
// The mail edges sit at the same indices and offsets as the web request's: TCP starts at 4400,
// kMail[4] + 300, and Ethernet ends at 14100, kMail[11] - 200.
const std::vector<int> kMail{0, 800, 1400, 3100, 4100, 5200, 6400, 7500, 8600, 10400, 12400, 14300, 15200};

layer::HeaderLabels English() {
    layer::HeaderLabels l;
    // The first title says HTTP, yet the Mail case expects SMTP from these same labels, so that
    // word is changed inside HeaderAt.
    l.zenith = {"HTTP header of current packet", "TCP header of current packet (4 bytes * 6)",
                "IPv4 header of current packet (4 bytes * 6)", "Ethernet header of current packet (14 bytes)",
                "Destination MAC address", "Source MAC address"};
    // Values are appended straight to a label, so "Sequence No. " needs its trailing space to give
    // "Sequence No. 2000", while "Window:" gives "Window:9000".
    l.curb = {"Source Port:", "Destination Port:", "Checksum:", "Sequence No. ", "Window:", "ACK No. "};
    // The space before the @ is part of the expected text: the To line of the MIME sample must
    // carry this string unchanged.
    l.mail_to = "info @mail.test";
    l.he = {"Source IP Address:", "Destination IP Address:", "Time to live:", "Total Length:", "Header Checksum:"};
    return l;
}

// Looks a view's text up by name so that the cases can be a plain table. The pairs hold pointers
// into v, and the result is a copy.
std::string Field(const layer::HeaderView& v, const std::string& f) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"title", &v.title}, {"hhead", &v.hhead}, {"port1", &v.port1}, {"port2", &v.port2}, {"chs", &v.chs},
        {"sequent", &v.sequent}, {"ack", &v.ack}, {"bits", &v.bits}, {"window", &v.window}, {"mss", &v.mss},
        {"ip1", &v.ip1}, {"ip2", &v.ip2}, {"live", &v.live}, {"len", &v.len}, {"check", &v.check},
        {"eh1", &v.eh1}, {"eh2", &v.eh2}, {"eh3", &v.eh3}};
    for (auto [n, p] : fields)
        if (f == n) return *p;
    // No case wants "?", so a misspelt field name fails its case and doesn't pass unnoticed.
    return "?";
}

// Only the openings of the three long samples are compared; their later text can change without
// touching the window cases.
const char* kRequestStart = "GET / HTTP/1.1\nUpgrade";
const char* kResponseStart = "HTTP/1.1 200 OK\nContent - Type";
const char* kMimeStart = "MIME-Version: 1.0\nDate";

}  // namespace

// Every window edge of the panel: the last tick before a window, its first tick, its last, the tick after.
TEST(StratumHeader, ValuesFollowTheRunsWindows) {
    // Kind 0 is the application header, 1 TCP, 2 IP and 3 Ethernet. The wanted text includes the
    // label, because outside its window a labelled field keeps the label and loses only the value.
    struct Case {
        int mode, t, kind;
        const char* field;
        std::string want;  // a prefix of the value for the long samples, the exact value otherwise
        bool prefix = false;
    };
    // The windows nest as the layers do. The web request's headers fill in at 2800, 4100, 5300 and
    // 6500 from application to Ethernet, and empty in reverse at 13800, 14000, 14400 and 14900.
    // The response repeats this from 15700 to 27000; mail has no response, so its fields stay
    // blank at 17000 and 18200. Time to live falls from 10 to 7 in three steps each way. Outbound,
    // the source address changes at 10100 together with the first step; on the way back the
    // destination changes only at 23300, after the second.
    const Case cases[] = {
        // Application header
        {Web, 2799, 0, "hhead", ""},
        {Web, 2800, 0, "hhead", kRequestStart, true},
        {Web, 14899, 0, "hhead", kRequestStart, true},
        {Web, 14900, 0, "hhead", ""},
        {Web, 15699, 0, "hhead", ""},
        {Web, 15700, 0, "hhead", kResponseStart, true},
        {Web, 26999, 0, "hhead", kResponseStart, true},
        {Web, 27000, 0, "hhead", ""},
        {Web, 5000, 0, "title", "HTTP header of current packet"},
        {Mail, 3099, 0, "hhead", ""},
        {Mail, 3100, 0, "hhead", kMimeStart, true},
        {Mail, 15199, 0, "hhead", kMimeStart, true},
        {Mail, 15200, 0, "hhead", ""},
        {Mail, 0, 0, "title", "SMTP header of current packet"},
        // TCP header
        {Web, 4099, 1, "port1", "Source Port:"},
        {Web, 4099, 1, "mss", "MSS:"},
        {Web, 4099, 1, "bits", ""},
        {Web, 4100, 1, "port1", "Source Port:45000"},
        {Web, 4100, 1, "port2", "Destination Port:80"},
        {Web, 4100, 1, "chs", "Checksum:256"},
        {Web, 4100, 1, "sequent", "Sequence No. 2000"},
        {Web, 4100, 1, "ack", "ACK No. 8001"},
        {Web, 4100, 1, "bits", "ACK1,PSH1"},
        {Web, 4100, 1, "window", "Window:9000"},
        {Web, 4100, 1, "mss", "MSS:1000"},
        {Web, 14399, 1, "port1", "Source Port:45000"},
        {Web, 14400, 1, "port1", "Source Port:"},
        {Web, 16999, 1, "port2", "Destination Port:"},
        {Web, 17000, 1, "port1", "Source Port:80"},
        {Web, 17000, 1, "port2", "Destination Port:45000"},
        {Web, 17000, 1, "chs", "Checksum:512"},
        {Web, 17000, 1, "sequent", "Sequence No. 8001"},
        {Web, 17000, 1, "ack", "ACK No. 2901"},
        {Web, 26499, 1, "ack", "ACK No. 2901"},
        {Web, 26500, 1, "ack", "ACK No. "},
        {Mail, 4400, 1, "port2", "Destination Port:25"},
        {Mail, 14699, 1, "port2", "Destination Port:25"},
        {Mail, 14700, 1, "port2", "Destination Port:"},
        {Mail, 17000, 1, "port1", "Source Port:"},
        // IP header
        {Web, 5299, 2, "ip1", "Source IP Address:"},
        {Web, 5299, 2, "check", "Header Checksum:"},
        {Web, 5300, 2, "ip1", "Source IP Address:192.168.0.2"},
        {Web, 5300, 2, "ip2", "Destination IP Address:202.23.21.23"},
        {Web, 5300, 2, "len", "Total Length:256"},
        {Web, 5300, 2, "live", "Time to live:10"},
        {Web, 10099, 2, "ip1", "Source IP Address:192.168.0.2"},
        {Web, 10100, 2, "ip1", "Source IP Address:162.54.14.180"},
        {Web, 10100, 2, "live", "Time to live:9"},
        {Web, 10999, 2, "live", "Time to live:9"},
        {Web, 11000, 2, "live", "Time to live:8"},
        {Web, 12100, 2, "live", "Time to live:7"},
        {Web, 13999, 2, "live", "Time to live:7"},
        {Web, 14000, 2, "live", "Time to live:"},
        {Web, 18199, 2, "ip1", "Source IP Address:"},
        {Web, 18200, 2, "ip1", "Source IP Address:202.23.21.23"},
        {Web, 18200, 2, "ip2", "Destination IP Address:162.54.14.180"},
        {Web, 18200, 2, "len", "Total Length:57000"},
        {Web, 18200, 2, "live", "Time to live:10"},
        {Web, 22100, 2, "live", "Time to live:9"},
        {Web, 23000, 2, "live", "Time to live:8"},
        {Web, 23299, 2, "ip2", "Destination IP Address:162.54.14.180"},
        {Web, 23300, 2, "ip2", "Destination IP Address:192.168.0.2"},
        {Web, 24200, 2, "live", "Time to live:7"},
        {Web, 26099, 2, "live", "Time to live:7"},
        {Web, 26100, 2, "live", "Time to live:"},
        {Mail, 14299, 2, "live", "Time to live:7"},
        {Mail, 14300, 2, "ip1", "Source IP Address:"},
        {Mail, 18200, 2, "ip1", "Source IP Address:"},
        // Ethernet header
        {Web, 6499, 3, "eh1", "Destination MAC address:\n"},
        {Web, 6500, 3, "eh1", "Destination MAC address:\n71-08-7e-7f-3f-ba (C)"},
        {Web, 6500, 3, "eh2", "Source MAC address:\n1c-67-5d-98-40-0e (PC A)"},
        {Web, 10399, 3, "eh1", "Destination MAC address:\n71-08-7e-7f-3f-ba (C)"},
        {Web, 10400, 3, "eh1", "Destination MAC address:\n21-77-56-37-5a-42 (D)"},
        {Web, 10400, 3, "eh2", "Source MAC address:\n71-08-7e-7f-3f-ba (C)"},
        {Web, 11300, 3, "eh1", "Destination MAC address:\n94-59-37-7b-48-7c (Server B)"},
        {Web, 11300, 3, "eh2", "Source MAC address:\n21-77-56-37-5a-42 (D)"},
        {Web, 13799, 3, "eh1", "Destination MAC address:\n94-59-37-7b-48-7c (Server B)"},
        {Web, 13800, 3, "eh1", "Destination MAC address:\n"},
        {Web, 19399, 3, "eh2", "Source MAC address:\n"},
        {Web, 19400, 3, "eh1", "Destination MAC address:\n21-77-56-37-5a-42 (D)"},
        {Web, 19400, 3, "eh2", "Source MAC address:\n94-59-37-7b-48-7c (Server B)"},
        {Web, 22400, 3, "eh1", "Destination MAC address:\n71-08-7e-7f-3f-ba (C)"},
        {Web, 23300, 3, "eh1", "Destination MAC address:\n1c-67-5d-98-40-0e (PC A)"},
        {Web, 23300, 3, "eh2", "Source MAC address:\n71-08-7e-7f-3f-ba (C)"},
        {Web, 25899, 3, "eh1", "Destination MAC address:\n1c-67-5d-98-40-0e (PC A)"},
        {Web, 25900, 3, "eh1", "Destination MAC address:\n"},
        {Web, 25900, 3, "eh3", ""},
        {Mail, 14099, 3, "eh1", "Destination MAC address:\n94-59-37-7b-48-7c (Server B)"},
        {Mail, 14100, 3, "eh1", "Destination MAC address:\n"},
        {Mail, 20000, 3, "eh2", "Source MAC address:\n"},
    };
    const auto labels = English();
    for (auto& c : cases) {
        const auto v = layer::HeaderAt(c.mode, c.t, c.mode == Web ? kWeb : kMail, c.kind, labels);
        SCOPED_TRACE(std::to_string(c.mode) + " t " + std::to_string(c.t) + " kind " + std::to_string(c.kind) + " " +
                     c.field);
        // The kind is reported as shown even at ticks where its values are blank.
        EXPECT_EQ(v.shown, c.kind);
        const std::string got = Field(v, c.field);
        // substr stops at the end of a short string, so an empty value fails the comparison here
        // and does not throw.
        if (c.prefix) EXPECT_EQ(got.substr(0, c.want.size()), c.want);
        else EXPECT_EQ(got, c.want);
    }
}

TEST(StratumHeader, AddressColoursAndTheMimeSample) {
    const auto labels = English();
    // A colour belongs to an end of the connection, not to a row: a marks the PC's side, b the
    // server's. The response swaps source and destination, so the two rows swap colours; dim is
    // for rows without an address.
    const plat::Color a{0.35f, 0.25f, 0.05f, 1}, b{0, 0, 1, 1}, dim{0.2f, 0.2f, 0.2f, 1};
    auto out = layer::HeaderAt(Web, 5300, kWeb, 2, labels);
    EXPECT_EQ(out.ip1_color, a);
    EXPECT_EQ(out.ip2_color, b);
    auto back = layer::HeaderAt(Web, 18200, kWeb, 2, labels);
    EXPECT_EQ(back.ip1_color, b);
    EXPECT_EQ(back.ip2_color, a);
    auto none = layer::HeaderAt(Web, 100, kWeb, 2, labels);
    EXPECT_EQ(none.ip1_color, dim);
    EXPECT_EQ(none.ip2_color, dim);
    // The title has its colour at tick 0, before any Ethernet value appears. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(layer::HeaderAt(Web, 0, kWeb, 3, labels).title_color, (plat::Color{0.2f, 0.5f, 0.25f, 1}));
    const std::string mime = layer::HeaderAt(Mail, 5000, kMail, 0, labels).hhead;
    // The wanted ending is six characters long, four for 7bit and two line breaks. A sample
    // shorter than that would make the subtraction wrap and substr throw.
    EXPECT_EQ(mime.substr(mime.size() - 6), "7bit\n\n");
    EXPECT_NE(mime.find("\nTo: "), std::string::npos);
    EXPECT_NE(mime.find("\nTo: info @mail.test\n"), std::string::npos);
    // A part separator must follow an empty line and start with two dashes, as MIME requires, so
    // the line breaks matter as much as the text.
    EXPECT_NE(mime.find("0d9\n\n--14dae9d7149c5948f504b1ffd0d9\n"), std::string::npos);
}

// A kind outside the four hides every background and leaves the title empty.
TEST(StratumHeader, AnUnknownKindShowsNothing) {
    // These are the nearest values on either side of the valid range 0 to 3.
    for (int kind : {-1, 4}) {
        const auto v = layer::HeaderAt(Web, 5000, kWeb, kind, English());
        EXPECT_EQ(v.shown, -1);
        EXPECT_EQ(v.title, "");
    }
}

// The panel opens halted over the run with the values of its tick, and follows the drop-down.
TEST(StratumHeader, ThePanelShowsTheChosenHeaderOfTheMoment) {
    Stage st;
    st.execute(Web);
    // Tick 5300 is the first of the IP window and also lies inside the application window that
    // opened at 2800, so both kinds looked at below have values.
    st.h.set("t", "5300");
    st.h.click("as_to");
    EXPECT_TRUE(st.shown("as_regards"));
    EXPECT_EQ(st.h.field("enabled"), "false");
    EXPECT_TRUE(st.shown("headers[0]"));
    EXPECT_EQ(st.text("saying"), "HTTP header of current packet");
    EXPECT_EQ(st.h.get("saying.color"), "0,0,1,1");
    EXPECT_EQ(st.text("hhead").substr(0, 14), "GET / HTTP/1.1");
    // The run is halted, so the tick is still 5300 and only the kind changes. The IP row then
    // takes the PC side's colour, as HeaderAt gives it for that tick.
    st.h.select("with_respect_to", 2);
    EXPECT_FALSE(st.shown("headers[0]"));
    EXPECT_TRUE(st.shown("headers[2]"));
    EXPECT_EQ(st.text("ip1"), "Source IP Address:192.168.0.2");
    EXPECT_EQ(st.h.get("ip1.color"), "0.35,0.25,0.05,1");
    // Closing the panel must also start the run again, since opening it was what halted it.
    st.h.click("withdraw");
    EXPECT_FALSE(st.shown("as_regards"));
    EXPECT_EQ(st.h.field("enabled"), "true");
}
