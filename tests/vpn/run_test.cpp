/*
 * Drives the VPN lesson through its contents panel and checks which choices it offers, what a run
 * shows at given ticks and which log lines it writes. Each test builds its own Lesson, picks kind,
 * source and destination by index, and steps the scene frame by frame. Lesson::through only moves
 * forward, so checks within one run go in rising tick order and an earlier tick needs a restart
 * first. Lesson::run_to_end returns only lines logged after it is called, each paired with the
 * tick whose step wrote it, while the scene's own log holds the run from its start.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/vpn/vpn_fixture.h"

namespace {

using vpntest::Lesson;
using vpntest::Timed;

// Speaker prefixes and sentences are joined to form whole log lines, so a changed blank or full
// stop in one of these constants breaks several expectations at once.
const std::string kMrB = "Mr. B's PC : ", kA = "A's router : ", kK = "K's router : ";
const std::string kPC1A = "PC1 in A Co. LAN : ";
const std::string kClient = "VPN client soft restores received data and removes special header. ";
const std::string kEncrypt = "This router uses IPsec and encrypts the received data and adds special header.";
const std::string kRestore = "This router uses IPsec and restores the received data and removes special header.";
const std::string kAdd = "This router adds MPLS header for IP-VPN.", kRemove = "This router removes MPLS header.";
// Colours are compared as the exact text the harness returns. kDim marks dots that travel
// encrypted or under an MPLS header, kWhite dots without either.
const std::string kDim = "0.2,0.2,0.2,1", kWhite = "1,1,1,1";

// The lists the contents panel offers for every kind and source.
TEST(VpnChoices, OptionListsPerKindAndSource) {
    struct Case {
        int kind, from;
        const char* sources;
        const char* destinations;
    };
    const char* internet = "Mr. B|PC1 in A Co. LAN|PC2 in A Co. LAN|PC1 in K Co. LAN|PC2 in K Co. LAN";
    const char* ip = "PC1 in A Co. LAN|PC2 in A Co. LAN|PC1 in K Co. LAN|PC2 in K Co. LAN";
    const char* to_a = "A Co.|PC1 in A Co. LAN|PC2 in A Co. LAN";
    // No row offers a destination in the source's own company. Mr. B exists only in the Internet
    // list, which shifts the other indexes: source 2 is PC2 of A Co. for kind 0 but PC1 of K Co.
    // for kind 1.
    const Case cases[] = {
        {0, 0, internet, to_a},
        {0, 1, internet, "Mr. B|K Co.|PC1 in K Co. LAN|PC2 in K Co. LAN"},
        {0, 2, internet, "Mr. B|K Co.|PC1 in K Co. LAN|PC2 in K Co. LAN"},
        {0, 3, internet, to_a},
        {0, 4, internet, to_a},
        {1, 0, ip, "K Co.|PC1 in K Co. LAN|PC2 in K Co. LAN"},
        {1, 1, ip, "K Co.|PC1 in K Co. LAN|PC2 in K Co. LAN"},
        {1, 2, ip, to_a},
        {1, 3, ip, to_a},
    };
    Lesson l;
    EXPECT_EQ(l.h.get("motif.options"), "Internet VPN|IP-VPN");
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.from));
        l.h.select("motif", c.kind);
        // Moves to a different source and to destination 1 first, so that selecting the wanted
        // source is a real change. Without this detour, the check that the destination falls back
        // to 0 could pass merely because it had never left 0.
        l.h.select("from", c.from == 0 ? 1 : 0);
        l.h.select("to", 1);
        l.h.select("from", c.from);
        EXPECT_EQ(l.h.get("from.options"), c.sources);
        EXPECT_EQ(l.h.get("to.options"), c.destinations);
        EXPECT_EQ(l.h.get("to.value"), "0");
    }
    l.h.select("motif", 1);
    EXPECT_EQ(l.h.get("annotation.text"), "The exclusive circuit ISP provides is used at this VPN.");
    l.h.select("motif", 0);
    EXPECT_EQ(l.h.get("annotation.text"), "Internet circuit is used at this VPN.");
}

// A source past the shorter list moves to its last entry and the destinations follow it; the run starts.
TEST(VpnChoices, KindChangeKeepsTheSourceInsideTheList) {
    Lesson l;
    l.h.select("motif", 0);
    l.h.select("from", 4);
    // Index 4 is the last of five Internet sources, while IP-VPN has four, so the selection must
    // land on 3. Both entries happen to name PC2 in K Co. LAN.
    l.h.select("motif", 1);
    EXPECT_EQ(l.h.get("from.value"), "3");
    EXPECT_EQ(l.h.get("from.text"), "PC2 in K Co. LAN");
    EXPECT_EQ(l.h.get("to.options"), "A Co.|PC1 in A Co. LAN|PC2 in A Co. LAN");
    l.h.click("carry_out");
    EXPECT_EQ(l.h.field("model"), "1");
    // The source at list index 3 is held as user 4: the IP-VPN list lacks Mr. B, so its indexes
    // lie one below the numbers the scene keeps.
    EXPECT_EQ(l.h.field("user"), "4");
    EXPECT_EQ(l.h.field("opp"), "1");
    EXPECT_EQ(l.h.field("enabled"), "true");
    l.through(2);
    EXPECT_EQ(l.s().log.back(), "PC2 in K Co. LAN : Requests TCP connection.");
    // The index is kept, so it may name another PC: index 1 is PC2 of A Co. in IP-VPN, PC1 in Internet VPN.
    l.h.click("drop_in");
    l.h.select("from", 1);
    l.h.select("motif", 0);
    EXPECT_EQ(l.h.get("from.text"), "PC1 in A Co. LAN");
}

// The refused access: one line without a speaker, the balloon at the source (above it, where PC2 stands in
// its side), nothing tinted or moving, and a restart that waits for an accepted Execute.
TEST(VpnRun, RefusedAccessFromTheCompanyToMrB) {
    Lesson l;
    l.execute(0, 1, 0);
    // Comparing the whole vector also proves that nothing else was logged and that the line has no
    // speaker prefix.
    ASSERT_EQ(l.s().log, std::vector<std::string>{"At internet VPN, this PC can't access the target PC."});
    EXPECT_EQ(l.h.get("note.text"), "At internet VPN, this PC can't access the target PC.");
    EXPECT_FLOAT_EQ(std::stof(l.h.get("thereby.y")), std::stof(l.h.get("apc[1].y")) + 300);
    auto num = [&](const std::string& q) { return std::stof(l.h.get(q)); };
    // Half of each height added together is the smallest distance between the two centres at which
    // the boxes do not overlap vertically.
    const float reach = num("thereby.h") / 2 + num("apc[2].h") / 2;
    EXPECT_GT(std::abs(num("thereby.y") - num("apc[2].y")), reach) << "the balloon hides PC2";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(l.h.get("upside[" + std::to_string(i) + "].visible"), i == 1 ? "true" : "false") << i;
    for (const char* p : {"apc[1]", "apc[2]", "kpc[1]", "bpc[1]"}) EXPECT_EQ(l.h.get(std::string(p) + ".color"), kWhite);
    EXPECT_EQ(l.h.get("tj.text"), "0");
    EXPECT_EQ(l.h.get("standstill.visible"), "false");
    EXPECT_EQ(l.h.field("first"), "true");
    EXPECT_EQ(l.h.get("elect.visible"), "false");
    // A refused run must not advance by itself, so the tick is still 0 after these frames; the
    // restart clicked below must not set it going either.
    l.h.frames(20);
    EXPECT_EQ(l.h.field("t"), "0");
    l.h.click("all_back");
    l.h.frames(5);
    EXPECT_EQ(l.h.field("t"), "0");
    EXPECT_EQ(l.s().log.size(), 1u);
    l.h.click("log");
    // The harness returns line breaks escaped, so the expected text holds a backslash and an n
    // rather than real newlines.
    EXPECT_EQ(l.h.get("chronicle.text"), "1.At internet VPN, this PC can't access the target PC.\\n\\n");
    l.h.click("closeL");
    // An accepted Execute arms the restart again.
    l.h.click("drop_in");
    // The source is still PC1 of A Co., so destination 1 is K Co., a route that is accepted.
    l.h.select("to", 1);
    l.h.click("carry_out");
    l.h.frames(30);
    // After 30 frames of a real run, restart puts the tick back to 0 and leaves the run enabled,
    // unlike after the refusal.
    l.h.click("all_back");
    EXPECT_EQ(l.h.field("t"), "0");
    EXPECT_EQ(l.h.field("enabled"), "true");
}

// Mr. B's client software encrypts on his PC; A's router restores and encrypts; nothing restores on his side.
TEST(VpnRun, MrBToACoOverTheInternet) {
    Lesson l;
    l.execute(0, 0, 0);
    EXPECT_EQ(l.h.get("subject.text"), "Internet VPN");
    // The dots are followed through one exchange: encrypted from tick 1, plain inside A Co. from
    // 601, and encrypted again from 901 on the way back.
    l.through(1);
    EXPECT_EQ(l.h.get("digit[0].color"), kDim);
    EXPECT_EQ(l.h.get("vaccine1.text"), "TCP+IPsec");
    EXPECT_EQ(l.h.get("bpc[1].color"), "0.6,1,1,1");
    EXPECT_EQ(l.h.get("apc[3].color"), "1,0.92,0.016,1");
    l.through(601);
    EXPECT_EQ(l.h.get("digit[0].color"), kWhite);
    EXPECT_EQ(l.h.get("vaccine1.text"), "TCP");
    l.through(901);
    EXPECT_EQ(l.h.get("digit[0].color"), kDim);
    EXPECT_EQ(l.h.get("vaccine1.text"), "TCP+IPsec");
    // Stops one tick short of the message at 1500, so that run_to_end, which skips lines already
    // logged, reports it as its first.
    l.through(1499);
    EXPECT_EQ(l.h.get("digit[0].color"), kDim);  // the dots reach Mr. B dimmed
    auto lines = l.run_to_end();
    // The second command repeats the first one 1500 ticks later, for example 2301 and 3801 or 2450
    // and 3950. The closing line breaks the pattern by one tick, at 4700 instead of 4701.
    const std::vector<Timed> expected = {
        {1500, kMrB + kClient + "Connection OK. The user can login and manipulate it."},
        {1701, kMrB + "The entered command is encrypted and added special header, by VPN client soft with IPsec."},
        {2301, kA + kRestore},
        {2450, "A Co. : Sends the response."},
        {2601, kA + kEncrypt},
        {3201, kMrB + "Restores the response, encrypts new command and adds special header, by VPN client soft with IPsec."},
        {3801, kA + kRestore},
        {3950, "A Co. : Sends the response."},
        {4101, kA + kEncrypt},
        {4700, kMrB + kClient + "Inputs the next command. ... "},
    };
    EXPECT_EQ(lines, expected);
    const std::vector<std::string> opening = {
        kMrB + "The request for TCP connection is encrypted and added special header, by VPN client soft with IPsec.",
        kA + kRestore, "A Co. : Sends the response.", kA + kEncrypt};
    // Four opening lines plus the ten timed ones above. The assertion is fatal because the next
    // line takes iterators to the first four.
    ASSERT_EQ(l.s().log.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(l.s().log.begin(), l.s().log.begin() + 4), opening);
    // The counter already stands one past the step that wrote the last line, at 4700.
    EXPECT_EQ(l.h.field("t"), "4701");
    EXPECT_EQ(l.h.field("enabled"), "false");
    EXPECT_EQ(l.h.get("standstill.visible"), "false");
}

// Company to company over the Internet: each router encrypts what leaves its LAN and restores what enters.
TEST(VpnRun, CompanyToCompanyOverTheInternet) {
    Lesson l;
    l.execute(0, 1, 1);
    // Only the step of tick 0 runs here, so the request logged at tick 1 is still ahead and
    // run_to_end can time it.
    l.through(0);
    EXPECT_EQ(l.h.field("end"), "1500");
    auto lines = l.run_to_end();
    // Fatal, since copying the first seven entries below needs at least that many.
    ASSERT_GE(lines.size(), 7u);
    const std::vector<Timed> pass = {
        {1, kPC1A + "Requests TCP connection."},  {151, kA + kEncrypt}, {601, kK + kRestore},
        {750, "K Co. : Sends the response."},      {901, kK + kEncrypt}, {1351, kA + kRestore},
        {1500, kPC1A + "Connection OK. The user can login and manipulate it."},
    };
    EXPECT_EQ(std::vector<Timed>(lines.begin(), lines.begin() + 7), pass);
    EXPECT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.back(), (Timed{4700, kPC1A + "Inputs the next command. ... "}));
    EXPECT_EQ(l.h.get("circuit.visible"), "false");
}

// IP-VPN: MPLS on the circuit hop only, the slow four-dot hop under MPLS with its tag, TCP throughout.
TEST(VpnRun, IpVpnFromPc1OfACoToPc2OfKCo) {
    Lesson l;
    // The company routers stand 800 pixels apart, so every step of the circuit hop is exact.
    ASSERT_EQ(std::stof(l.h.get("kpc[0].x")) - std::stof(l.h.get("apc[0].x")), 800.f);
    l.execute(1, 0, 2);
    EXPECT_EQ(l.h.get("circuit.visible"), "true");
    EXPECT_EQ(l.h.get("cir2.text"), "exclusive circuit provided by ISP X Co.");
    l.through(151);
    EXPECT_EQ(l.h.field("MPLS"), "true");
    EXPECT_EQ(l.h.get("digit[0].color"), kDim);
    l.through(200);
    EXPECT_EQ(l.h.get("codebits.visible"), "true");
    // The tag keeps 60 pixels to the left of the leading dot and at the same height; both
    // positions are read in the same frame.
    EXPECT_FLOAT_EQ(std::stof(l.h.get("codebits.x")), std::stof(l.h.get("digit[0].x")) - 60);
    EXPECT_EQ(l.h.get("codebits.y"), l.h.get("digit[0].y"));
    l.through(301);
    EXPECT_EQ(l.h.field("MPLS"), "false");
    EXPECT_EQ(l.h.get("codebits.visible"), "false");
    EXPECT_EQ(l.h.get("digit[0].color"), kWhite);
    // The last dot of the circuit hop: four dots take 100 ticks under MPLS (the hop starts at 151), ten
    // dots take 50 even under MPLS (it starts at 1251).
    struct Seen {
        // After the step of the given tick has run, the dot with this index must be visible or
        // hidden as stated.
        int tick, dot;
        bool visible;
    };
    // The run has passed tick 301 and through never goes back, so the restart is needed before
    // tick 181 can be looked at.
    l.h.click("all_back");
    // Each pair brackets an edge to the tick. Dot 3 is visible from 182 to 281, which is 100
    // ticks, and dot 9 from 1342 to 1391, which is 50. The starts, 31 and 91 ticks into their
    // hops, fit dots that leave 10 ticks apart.
    for (auto s : {Seen{181, 3, false}, Seen{182, 3, true}, Seen{281, 3, true}, Seen{282, 3, false},
                   Seen{1251 + 90, 9, false}, Seen{1251 + 91, 9, true}, Seen{1251 + 140, 9, true},
                   Seen{1251 + 141, 9, false}}) {
        l.through(s.tick);
        EXPECT_EQ(l.h.get("digit[" + std::to_string(s.dot) + "].visible"), s.visible ? "true" : "false") << s.tick;
    }
    EXPECT_EQ(l.h.get("vaccine1.text"), "TCP");
    l.h.frames(1);
    auto rest = l.run_to_end();
    const std::string p2k = "PC2 in K Co. LAN : ";
    const std::vector<std::string> expected = {
        kPC1A + "Requests TCP connection.", kA + kAdd, kK + kRemove, p2k + "Sends the response.", kK + kAdd,
        kA + kRemove, kPC1A + "Connection OK. The user can login and manipulate it.",
        kPC1A + "Sends command with keyboard.", kA + kAdd, kK + kRemove, p2k + "Sends the response.", kK + kAdd,
        kA + kRemove, kPC1A + "Sends command with keyboard.", kA + kAdd, kK + kRemove, p2k + "Sends the response.",
        kK + kAdd, kA + kRemove, kPC1A + "Inputs the next command. ... "};
    // The full log is compared, not just the lines run_to_end returned, because the earlier ones
    // were written while stepping through the dot checks. It also shows that the restart emptied
    // the log of the first attempt.
    EXPECT_EQ(l.s().log, expected);
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back().first, 2900);
    EXPECT_EQ(l.h.get("vaccine1.text"), "TCP");
}

// Every kind, source and destination the panel offers runs to its end or is refused, in three languages.
TEST(VpnRun, EveryOfferedChoiceRunsToItsEnd) {
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8"}) {
        Lesson l(vpntest::sized(2160, 1080, locale));
        for (int kind = 0; kind < 2; ++kind)
            for (int from = 0; from < (kind == 0 ? 5 : 4); ++from) {
                l.h.select("motif", kind);
                l.h.select("from", from);
                std::string offered = l.h.get("to.options");
                // Entries are joined by a bar, so there is one more entry than bars: "A Co.|PC1 in
                // A Co. LAN|PC2 in A Co. LAN" has two bars and gives 3.
                int destinations = static_cast<int>(std::count(offered.begin(), offered.end(), '|')) + 1;
                for (int to = 0; to < destinations; ++to) {
                    SCOPED_TRACE(std::string(locale) + " " + std::to_string(kind) + "/" + std::to_string(from) + "/" +
                                 std::to_string(to));
                    // The panel is open after loading but closes on Execute, so it has to be
                    // reopened before every further choice.
                    if (l.h.get("elect.visible") == "false") l.h.click("drop_in");
                    l.execute(kind, from, to);
                    // This flag stays true when the access is refused and tells the two outcomes
                    // apart for the counts below.
                    bool refused = l.h.field("first") == "true";
                    l.run_to_end();
                    // run_to_end gives up after its frame limit, so a run that never finished
                    // would still be enabled and fail here.
                    EXPECT_EQ(l.h.field("enabled"), "false");
                    // A refusal logs one line. Mr. B as source gives 14, because his client
                    // software covers in one line what a PC and its router say separately; the
                    // other routes give 20.
                    EXPECT_EQ(l.s().log.size(), refused ? 1u : (kind == 0 ? (from == 0 ? 14u : 20u) : 20u));
                    EXPECT_EQ(l.h.field("t"), refused ? "0" : kind == 0 ? "4701" : "2901");
                }
            }
    }
}

}  // namespace
