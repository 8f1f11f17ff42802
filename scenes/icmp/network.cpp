// The routers' tables for both IP versions, the routing-table panel beside a router, and the header
// panel's lines.
#include "scenes/icmp/icmp.h"

namespace icmp {

namespace {

// Characters of a UTF-8 text: every byte that does not continue a character.
size_t characters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void icmp::RTset(bool v4) {
    const std::string& home = iphome;
    if (v4) {
        tinfo = {{
            {{{"33.118.28.0/24", "30.89.222.100", "8"}, {"198.51.100.0/24", "130.15.2.30", "3"},
              {"88.110.156.0/16", "132.89.22.99", "6"}}},
            {{{home, "---", "0"}, {"198.51.100.0/24", "230.115.111.64", "2"}, {"88.110.156.0/16", "132.89.22.99", "6"}}},
            {{{home, "130.15.2.30", "1"}, {"198.51.100.0/24", "62.150.14.220", "1"},
              {"88.110.156.0/16", "32.55.140.26", "8"}}},
            {{{home, "230.115.111.64", "2"}, {"198.51.100.0/24", "---", "0"}, {"88.110.156.0/16", "32.55.140.26", "8"}}},
            {{{home, "62.150.14.220", "3"}, {"33.118.28.0/24", "171.89.22.92", "5"},
              {"88.110.156.0/16", "32.55.140.26", "8"}}},
        }};
        Lbl("soy").set_text("");
        return;
    }
    // The word for the omitted groups stands in the cells only while it is short; a longer one goes to the
    // footnote. Its length counts characters, not bytes.
    const bool short_word = characters(he100) <= 4;
    const std::string w = short_word ? he100 : "....";
    Lbl("soy").set_text(short_word ? "" : "*(....)" + he100);
    auto net = [&](const char* groups) { return std::string(groups) + "(" + w + ")/64"; };
    auto hop = [&](const char* groups) { return std::string(groups) + "(" + w + ")"; };
    tinfo[0] = {{{net("811a:536b:"), hop("89ec:"), "8"}, {net("b64a:b6eb:"), hop("3015:"), "2"},
                 {net("c347:c30c:"), hop("5c7:"), "6"}}};
    tinfo[1] = {{{net("2340:34d:"), "---", "0"}, {net("b64a:b6eb:"), hop("6c2d:"), "1"},
                 {net("c347:c30c:"), hop("5c7:"), "6"}}};
    // Router C has no IPv6: only its networks are written, the rest keeps what it held.
    tinfo[2][0][0] = net("2340:34d:");
    tinfo[2][1][0] = net("b64a:b6eb:");
    tinfo[2][2][0] = net("c347:c30c:");
    tinfo[3] = {{{net("2340:34d:"), hop("3015:"), "1"}, {net("b64a:b6eb:"), "---", "0"},
                 {net("c347:c30c:"), hop("1eac:"), "8"}}};
    tinfo[4] = {{{net("2340:34d:"), hop("6c2d:"), "2"}, {net("531a:874b:"), hop("b171:"), "5"},
                 {net("c347:c30c:"), hop("1eac:"), "8"}}};
}

void icmp::Ally_des0() {
    for (int i = 0; i < 9; ++i) {
        Cell(i).set_text("");
        Cell(i).set_active(true);
    }
    for (int i : {0, 1, 3, 4}) Cell(i).color = G::dim;
}

void icmp::Ally_des(int a) {
    auto& table = tinfo.at(static_cast<size_t>(a));
    for (int i = 0; i < 9; ++i) Cell(i).set_text(table.at(static_cast<size_t>(i / 3)).at(static_cast<size_t>(i % 3)));
    const plat::Color d = G::dim;
    // Cells 0, 1, 3 and 4: the home network red, E's network brown, each next router in its router's colour.
    const std::array<std::array<plat::Color, 4>, 5> colours{{
        {d, d, co[4], co[1]},
        {co[0], co[0], co[4], V4() ? co[2] : co[3]},
        {co[0], co[1], co[4], co[3]},
        {co[0], V4() ? co[2] : co[1], co[4], d},
        {co[0], co[3], d, d},
    }};
    const auto& c = colours.at(static_cast<size_t>(a));
    Cell(0).color = c[0];
    Cell(1).color = c[1];
    Cell(3).color = c[2];
    Cell(4).color = c[3];
}

void icmp::RoutingTable(int a) {
    auto& table = obj("table");
    table.set_active(true);
    table.set_position(tav.at(static_cast<size_t>(a)));
    obj("rtable").set_active(true);
    static constexpr std::array<int, 5> title{0, 1, 6, 7, 5};
    auto& dewr = Lbl("dewr");
    dewr.color = co.at(static_cast<size_t>(title.at(static_cast<size_t>(a))));
    dewr.set_active(true);
    Ally_des(a);
}

void icmp::Head0() {
    if (V4()) {
        Lbl("ip1").set_text(G::he1);
        Lbl("ip2").set_text(G::he2);
        Lbl("live").set_text(G::he3);
        Lbl("len").set_text(G::he4);
        Lbl("check").set_text(G::he5);
        Lbl("ip1").color = G::dim;
        Lbl("ip2").color = G::dim;
    } else {
        Lbl("ip16").set_text(G::he1);
        Lbl("ip26").set_text(G::he2);
        Lbl("live6").set_text(he36);
        Lbl("ip16").color = G::dim;
        Lbl("ip26").color = G::dim;
    }
}

void icmp::Hdef() {
    for (const char* n : V4() ? std::array{"ip1", "ip2", "live"} : std::array{"ip16", "ip26", "live6"})
        obj(n).set_active(true);
}

void icmp::Source(const std::string& v) {
    if (V4()) Lbl("ip1").set_text(G::he1 + v);
    else Lbl("ip16").set_text(G::he1 + "\n" + v);
}

void icmp::Destination(const std::string& v) {
    if (V4()) Lbl("ip2").set_text(G::he2 + v);
    else Lbl("ip26").set_text(G::he2 + "\n" + v);
}

void icmp::Length(const std::string& v) { Lbl("len").set_text(G::he4 + v); }

void icmp::AddressColours(int source, int destination) {
    Lbl(V4() ? "ip1" : "ip16").color = co.at(static_cast<size_t>(source));
    Lbl(V4() ? "ip2" : "ip26").color = co.at(static_cast<size_t>(destination));
}

}  // namespace icmp
