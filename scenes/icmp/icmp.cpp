// Set-up, the panels and their buttons, Execute and restart, the run scripts and the log.
#include "scenes/icmp/icmp.h"

#include <tuple>

#include "core/fields.h"
#include "platform/runtime.h"

namespace icmp {

// Other code picks these by index, so their order matters: Ally_des takes 0 for the home network
// and 4 for E's, and RoutingTable titles the five tables with 0, 1, 6, 7 and 5.
const std::array<plat::Color, 8> icmp::co{{{1, 0, 0, 1},
                                          {1, 0.2f, 0.8f, 1},
                                          {0.3f, 0.7f, 0.8f, 1},
                                          {0.14f, 0.7f, 0.14f, 1},
                                          {0.6f, 0.45f, 0.1f, 1},
                                          {0.95f, 0.8f, 0.1f, 1},
                                          {0.35f, 0.95f, 1, 1},
                                          {0.2f, 1, 0.2f, 1}}};

// English texts are loaded first, so the strings are filled before start runs and Bilingual lays
// the current language over them.
icmp::icmp(plat::Runtime& rt, plat::Node& root) : Lesson(rt, root, Config{.base = "icmp", .jump_sets_chapter = false}) {
    Texts(plat::load_catalogue(G::platform(), "us", "icmp"));

    // Each control's event name is tied to a method; n and f are copied into the handler because
    // the list is gone after the loop. Suspend is inherited from the lesson base.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (icmp::*)()>>{
             {"Exposure", &icmp::Exposure},   {"Retraction", &icmp::Retraction}, {"Variety", &icmp::Variety},
             {"Admission", &icmp::Admission}, {"Suspension", &icmp::Suspend}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    fields["model"] = core::int_field(model);
    fields["iphome"] = core::text_field(iphome);
    fields["lno"] = core::int_field(lno);
    fields["now"] = core::int_field(now);
    BuildHops();
    BuildV4();
    BuildV6();
}

// The list that declares the text members is walked again here, so the catalogue key is the
// member's own name and a new text needs one entry in ICMP_TEXTS. The vectors are outside that
// list and carry their sizes here.
void icmp::Texts(const plat::Catalogue& c) {
#define ICMP_APPLY_TEXT(n) c.apply(#n, n);
    ICMP_TEXTS(ICMP_APPLY_TEXT)
#undef ICMP_APPLY_TEXT
    for (auto [key, list, count] : {std::tuple{"morale", &morale, 6}, {"uw", &uw, 6}, {"damp", &damp, 7}, {"peel", &peel, 8}})
        c.apply(key, *list, static_cast<size_t>(count));
}

// Without a table of its own the language keeps the texts already loaded. The two overrides come
// last because Texts would overwrite them.
void icmp::Bilingual() {
    if (auto c = G::own_table("icmp")) Texts(*c);
    // The metric caption is the same word in every language.
    he10 = "metric";
    damp.at(5) = G::uc12;
}

void icmp::start() {
    Banner(false);
    G::Drudgery(obj("pc1"), pc1v);
    G::Drudgery(obj("ser"), serv);
    Img("pc1").color = cpc;
    Img("ser").color = cser;
    for (int i = 0; i < 5; ++i) {
        G::Drudgery(obj("rou[" + std::to_string(i) + "]"), rov[i]);
        // RoutingTable puts the panel here, offset from its router by 45 scaled units on both
        // axes. With toil at 2, a router at (100, 200) gets its table at (190, 110).
        tav[i] = {rov[i].x + 45 * G::toil, rov[i].y - 45 * G::toil, rov[i].z};
    }
    // Cleared so that a second start does not add ten more figures. The train is built from sa, so
    // it must come after the loop has filled it.
    digit.clear();
    sa.clear();
    sa.reserve(10);
    for (int k = 0; k < 10; ++k) {
        digit.push_back(&Img("digit[" + std::to_string(k) + "]"));
        sa.emplace_back(*digit.back(), k);
    }
    train_.emplace(sa, core::Train::Leave::After, dv);
    balloon_.emplace(obj("thereby"), std::vector<plat::Node*>{&obj("upside[0]"), &obj("upside[1]"), &obj("upside[2]")});

    enabled = false;
    obj("standstill").set_active(false);
    // Restart and the chapter buttons wait for the first Execute: there is no stage to play yet.
    first = true;
    Beginning();
    ResetStage(Reset::Full);

    obj("carry_out").set_active(false);
    obj("retract").set_active(false);
    obj("forgive").set_active(true);
    obj("elect").set_active(true);
    // Has to precede the captions below and Lay, since both take copies of the strings as they are
    // at that moment.
    Bilingual();
    get<plat::Dropdown>("motif").set_options(morale);
    Lbl("account").set_text(uc40);
    Lbl("annotation").set_text(uw.at(0));
    for (int i = 0; i < 5; ++i) Name(i).set_text(damp.at(static_cast<size_t>(i)));
    Head0();
    Lbl("articulate").set_text("IP " + G::u18);
    obj("conduct").set_active(true);
    obj("all_the_way").set_active(false);
    obj("header").set_active(false);
    obj("header6").set_active(false);
    Lbl("dewh").set_text("");
    StandardCaptions("IP");
    Lbl("stipulate").set_text(aware_of);
    bribe = false;
    Lbl("pharmacy0").set_text(G::u30);
    Lbl("vaccine0").set_text(G::u31);
    Lay();
    Comprehension();
    Lbl("r0").set_text(he8);
    Lbl("n0").set_text(he9);
    Lbl("m0").set_text(he10);
    Ubiquitous();
}

void icmp::Ubiquitous() {
    for (const char* n : {"annotation", "pharmacy0", "vaccine0", "notice", "thus", "dew1n", "dew2n", "dewh", "dewr", "n0",
                          "r0", "m0", "phase", "prompt", "ip1", "ip2", "len", "check"})
        G::Widespread(Lbl(n), 1);
    // The five router names are handed over as one group, unlike the labels above, which go one at
    // a time.
    std::vector<plat::Label*> names;
    for (int i = 0; i < 5; ++i) names.push_back(&Name(i));
    G::Widespread(names, 5);
    G::Widespread(Lbl("stipulate"), G::scrape == G::es ? 0.95f : 0.9f);
}

// stack is indexed by model: 0 to 2 are the IPv4 runs and 3 to 5 the IPv6 ones, the split V4()
// tests, each in the order normal, loop, router down. The log is composed from these lists and not
// from what was spoken, so a message changed in a run's rows must be changed here as well.
void icmp::Lay() {
    // The speaker numbers index peel and are not Device values: 1 is the server and 2 to 6 are
    // routers A to E, whereas Device has RouterA at 1 and Server at 6. Speaker 4 is absent from
    // the IPv6 runs because router C has no IPv6 and is crossed by a tunnel.
    stack = {
        {{0, ucv4}, {2, uc06}, {2, uc07}, {2, uc8}, {2, uc3}, {2, uc9}, {3, uc2}, {3, uc3}, {3, uc9}, {4, uc8},
         {4, uc3}, {4, uc9}, {5, uc2}, {5, uc10}, {5, uc9}, {6, uc110}, {6, uc12}, {1, uc15}, {1, uz7v4}, {6, uc600},
         {6, uc8}, {6, uc3}, {6, uc9}, {5, uc2}, {5, uc3}, {5, uc9}, {4, uc8}, {4, uc3}, {4, uc9}, {3, uc2},
         {3, uc10}, {3, uc9}, {2, uc11}, {2, uc12}, {0, G::upa5}},
        {{1, uz7v4}, {6, uc600}, {6, uc8}, {6, uc3}, {6, uc9}, {5, uc2}, {5, uc3}, {5, uc9}, {4, uc8}, {4, uc19},
         {4, uc3}, {4, uc9}, {4, uc20}, {5, uc21}, {5, uc22}, {1, uc25}, {1, uc26}, {1, uc27}},
        {{1, uz7v4}, {6, uc600}, {6, uc8}, {6, uc3}, {6, uc9}, {5, uc30}, {6, uc31}, {5, uc30}, {6, uc31},
         {6, uc32 + uc22}, {1, uc39}, {1, uc26}, {1, uc27}},
        {{0, ucv6}, {0, uc34}, {2, uc33}, {2, uc8}, {2, uc3}, {2, uc35}, {3, uc8}, {3, uc36}, {3, uc37}, {5, uc2},
         {5, uc10}, {5, uc9}, {6, uc38}, {6, uc12}, {1, uc15}, {1, uz7v6}, {6, uc33}, {6, uc8}, {6, uc3}, {6, uc9},
         {5, uc8}, {5, uc36}, {5, uc37}, {3, uc2}, {3, uc10}, {3, uc9}, {2, uc38}, {2, uc12}, {0, G::upa5}},
        {{1, uz7v6}, {6, uc33}, {6, uc8}, {6, uc3}, {6, uc9}, {5, uc8}, {5, uc36}, {5, uc37}, {3, uc8}, {3, uc19},
         {3, uc3}, {3, uc9}, {3, uc200}, {5, uc121}, {5, uc122}, {1, uc125}, {1, uc26}, {1, uc27}},
        {{1, uz7v6}, {6, uc33}, {6, uc8}, {6, uc3}, {6, uc9}, {5, uc30}, {6, uc31}, {5, uc30}, {6, uc31},
         {6, uc32 + uc022}, {1, uc139}, {1, uc26}, {1, uc27}},
    };
}

std::string icmp::ComposeLog() {
    Script named;
    for (auto& [speaker, message] : stack.at(static_cast<size_t>(model)))
        named.emplace_back(peel.at(static_cast<size_t>(speaker)), message);
    // The labels carry their own separator, and the log keeps its blanks in every language.
    return ScriptedLogText(named, false, "");
}

void icmp::Exposure() {
    Bruize(0);
    // The list returns to the model in force, so a choice abandoned earlier with Retraction does
    // not linger.
    get<plat::Dropdown>("motif").set_value(model);
    obj("annotation").set_active(true);
    obj("carry_out").set_active(true);
    obj("retract").set_active(true);
    obj("forgive").set_active(false);
    obj("elect").set_active(true);
    Banner(true);
}

void icmp::Retraction() {
    Bruize(1);
    obj("elect").set_active(false);
    Banner(false);
}

// Previews the description of the highlighted entry; model stays as it is until Admission. uw and
// morale must therefore keep the same order.
void icmp::Variety() { Lbl("annotation").set_text(uw.at(static_cast<size_t>(get<plat::Dropdown>("motif").value()))); }

void icmp::ShowHeaderOf(bool v4) {
    obj("header").set_active(v4);
    obj("header6").set_active(!v4);
    Lbl("dewh").set_text(v4 ? he0 : he06);
}

// Turns the choice into a run. model is set before anything else because V4() is derived from it,
// and the tables, header panel and captions below all depend on that answer.
void icmp::Admission() {
    Mortgage([&] {
        auto& motif = get<plat::Dropdown>("motif");
        model = motif.value();
        Run();
        obj("elect").set_active(false);
        Banner(false);
        first = false;
        scar = 1;
        Beginning();
        ResetStage(Reset::Full);
        Lbl("subject").set_text(motif.options().at(static_cast<size_t>(model)));
        lno = 10;
        Lbl("dew1n").set_text(damp.at(5));
        Lbl("dew2n").set_text(damp.at(6));
        // Adding 1 keeps a drawn 0 from giving host 0; a drawn 41 gives 124.140.196.42. It must be
        // set before RTset, which copies it into the IPv4 tables as the home route.
        iphome = "124.140.196." + std::to_string(G::Ran(250) + 1);
        if (V4()) {
            Lbl("dew1ip").set_text(private_tag + kPcPrivate);
            Lbl("dew2ip").set_text(kServerGlobal);
            Lbl("dew1ipr").set_text(iphome);
            Lbl("dew2ipr").set_text("198.51.100.0/24");
        } else {
            // An address reads from the left even when its omitted groups are an Arabic word: each line is
            // set as a left-to-right island, since a line break ends one.
            auto address = [](const std::string& a) {
                // For Arabic each line gets its own pair of marks: "a\nb" becomes open a close,
                // newline, open b close. Going byte by byte is sound, as a newline byte does not
                // occur inside a multi-byte UTF-8 character.
                if (G::scrape != G::ar) return a;
                std::string out = "\u2066";
                for (char c : a) out += c == '\n' ? std::string("\u2069\n\u2066") : std::string(1, c);
                return out + "\u2069";
            };
            Lbl("dew1ip").set_text(address("2340:34d:(" + he100 + "):173"));
            Lbl("dew2ip").set_text(address("b64a:b6eb:(" + he100 + "):1a1d"));
            Lbl("dew1ipr").set_text(address("2340:34d:\n(" + he100 + ")/64"));
            Lbl("dew2ipr").set_text(address("b64a:b6eb:\n(" + he100 + ")/64"));
        }
        RTset(V4());
        ShowHeaderOf(V4());
        Lbl("dewr").set_text(he7);
        RouterDColour(G::whi);
        Tint(0);
        Protocol("TCP");
        Lbl("pharmacy1").set_text(G::Listed({"DHCP", "DNS", G::flu17}));
        Lbl("articulate").set_text("IP " + G::u18);
        Head0();
        scrap = true;
        // MessagesBefore returns pile, so a new run starts with no earlier messages counted.
        pile = 0;
    });
}

// Resets what a run alters and leaves the choice alone: model, iphome and the address labels stay,
// so a restart replays the same contents with the same home address.
void icmp::AfterRestart() {
    lno = 10;
    RTset(V4());
    ShowHeaderOf(V4());
    RouterDColour(G::whi);
    Tint(0);
    Protocol("TCP");
    Head0();
}

void icmp::EndRun() {
    enabled = false;
    obj("standstill").set_active(false);
}

void install(plat::Runtime& rt) {
    rt.register_scene("icmp", [](auto& r, auto& n) { return std::make_unique<icmp>(r, n); });
}

}  // namespace icmp
