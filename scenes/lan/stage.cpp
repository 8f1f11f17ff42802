// The balloon and the live log, the packet-train movers with the moving address label, and the Discard
// marks of a broadcast.
#include <algorithm>
#include <cmath>

#include "platform/layout.h"
#include "scenes/lan/lan.h"

namespace lan {

using core::prior;

namespace {

struct Voice {
    std::string name;
    float dx, dy;
    int tail;
};

}  // namespace

static Voice voice_of(const Lan& s, plat::Vec3 v) {
    if (v == s.serDv) return {"DHCP : ", 100, 300, 0};
    if (v == s.serFv) return {prior::uc6 + " : ", 0, 300, 0};
    if (v == s.faxenv) {
        if (prior::agenda == 2 && (prior::theme == 0 || prior::theme == 1))
            return {prior::platform().settings["mail_domain"] + " : ", 0, 300, 0};
        return {s.faxen_server + " : ", 0, 300, 0};
    }
    if (v == s.hacv) {
        float dx = s.hacv.x < s.serWv.x ? 100.f : s.hacv.x < s.serDv.x ? 50.f : 0.f;
        return {prior::uc15 + " : ", dx, 270, 0};
    }
    if (v == s.habitatv) return {"Web user : ", 0, 300, 0};
    if (v == s.serWv) return {"Web server : ", 100, 300, 0};
    if (v == s.smtpv) return {"ISP : ", 0, 300, 0};
    if (v == s.serProv) return {"Proxy : ", 0, 300, 0};
    if (s.coherent) {
        bool receive = prior::agenda == 2 && prior::theme >= 3 && prior::theme <= 5;
        return {std::string(receive ? "PC B" : "PC A") + " : ", 400, 200, 1};
    }
    if (v == s.pcv[0]) return {"PC1 : ", 400, 200, 1};
    if (v == s.pcv[1]) return {"PC2 : ", 50, 300, 0};
    if (v == s.pcv[2]) return {"PC3 : ", -50, 300, 0};
    return {"", 0, 300, 0};
}

void Lan::thuss(const std::string& s, Vec3 v, bool b, const std::function<void(plat::Label&)>& a) {
    Voice w = voice_of(*this, v);
    thus->set_text(s);
    balloon->place({v.x + w.dx * prior::toil, v.y + w.dy * prior::toil, 0}, v, runtime().platform.screen,
                   10 * prior::toil, BalloonKeepsClear());
    upside[0]->set_active(w.tail == 0);
    upside[1]->set_active(w.tail == 1);
    thereby->set_active(b);
    bool quiet = phase == 0 || phase == 10 || phase == 200;
    if (s == ul3 || s == ul02 || (b && !quiet)) log.push_back(w.name + s);
    if (a) a(*thus);
}

void Lan::Not_more_than(int tm, const std::string& s, Vec3 v) {
    if (t < tm) log.push_back(voice_of(*this, v).name + s);
}

void Lan::Tint(plat::Image& i, const std::function<void(plat::Image&)>& a) {
    if (i.color == prior::effective) i.color = prior::whi;
    if (a) a(i);
}

void Lan::Go_forward(float a, int n) {
    float now_t = static_cast<float>(t);
    for (int i = 0; i < 4; ++i) {
        if (!(now_t > a + 10.f * static_cast<float>(i))) continue;
        for (int lane = 0; lane < n / 4; ++lane) sa[i + 4 * lane].Transfer(core::MoveHide);
    }
}

void Lan::Make_for(float a, int v) {
    float now_t = static_cast<float>(t);
    for (int i = 0; i < v && i < 16; ++i)
        if (now_t > a + 10.f * static_cast<float>(i)) sa[i].Transfer(core::MoveHide);
}

void Lan::Go_through(float a, int v) {
    float now_t = static_cast<float>(t);
    for (int i = 0; i < v - 1 && i < 16; ++i)
        if (now_t > a + 10.f * static_cast<float>(i)) sa[i].Transfer(core::MoveHide);
    if (!(now_t > a + 10.f * static_cast<float>(v - 1))) return;
    plat::Image& backing = phase == 200 ? *ipGg2 : *ipGg;
    Vec3 p = ipG->pos, e = label_end;
    bool short_x = (p.x > e.x && xxf < 0) || (p.x < e.x && xxf > 0);
    bool short_y = (p.y > e.y && yyf < 0) || (p.y < e.y && yyf > 0);
    bool apart = std::fabs(p.x - e.x) > 0.01f || std::fabs(p.y - e.y) > 0.01f;
    if (apart && (short_x || short_y)) {
        backing.translate(xxf, yyf, 0);
        ipG->translate(xxf, yyf, 0);
    }
}

void Lan::Go_up(float a) {
    float e = static_cast<float>(eagerT);
    for (int i = 0; i < 4; ++i)
        if (e > a + 10.f * static_cast<float>(i)) crave[i].Transfer(core::MoveHide);
}

// What the moving label must not stop on: the stage's pictures and its texts, but not the figures that
// move with it, its own backing, the areas behind everything, nor the balloon and panels above the stage.
std::vector<core::Area> Lan::LabelObstacles() const {
    std::vector<core::Area> out;
    for (auto& c : root().children) {
        const plat::Node& n = *c;
        if (!n.active || n.kind == plat::Kind::Panel || &n == thereby || &n == ipG || &n == ipGg || &n == ipGg2)
            continue;
        if (n.name == "net_area" || n.name == "lan_area" || n.name.rfind("digit[", 0) == 0 ||
            n.name.rfind("desire[", 0) == 0)
            continue;
        n.walk([&](const plat::Node& m) {
            if (!m.visible() || m.w <= 0 || m.h <= 0) return;
            if (m.kind == plat::Kind::Label && static_cast<const plat::Label&>(m).text().empty()) return;
            if (m.kind == plat::Kind::Image || m.kind == plat::Kind::Label || m.kind == plat::Kind::Button ||
                m.kind == plat::Kind::Toggle || m.kind == plat::Kind::Dropdown)
                out.push_back(core::area_of(m));
        });
    }
    // The proxy's stored copy appears where the answer's label would otherwise have stopped.
    if (rip == 2 && !staple->active)
        staple->walk([&](const plat::Node& m) {
            if (m.w > 0 && m.h > 0 && m.kind != plat::Kind::Node) out.push_back(core::area_of(m));
        });
    return out;
}

// What a balloon should leave in sight: the devices' pictures and the stage's texts.
std::vector<core::Area> Lan::BalloonKeepsClear() const {
    static const char* const devices[] = {"pc[0]", "pc[1]", "pc[2]", "serD", "serF", "serPro",
                                          "serW", "faxen", "smtp", "inhabitant", "intruder"};
    std::vector<core::Area> out;
    for (const char* d : devices)
        if (auto* n = try_obj(d); n && n->visible()) out.push_back(core::area_of(*n));
    for (auto& c : root().children) {
        if (!c->active || c->kind == plat::Kind::Panel || c.get() == thereby) continue;
        c->walk([&](const plat::Node& m) {
            if (m.kind != plat::Kind::Label || !m.visible() || m.w <= 0 || m.h <= 0) return;
            if (static_cast<const plat::Label&>(m).text().empty()) return;
            out.push_back(TextArea(static_cast<const plat::Label&>(m)));
        });
    }
    return out;
}

// About where a label's lines stand in its box: a short text in a wide box leaves the rest of it free.
core::Area Lan::TextArea(const plat::Label& l) const {
    core::Area a = core::area_of(l);
    float px = static_cast<float>(l.font_size()) * root().w / plat::canvas_width(prior::itch);
    float widest = 0, line = 0;
    int lines = 1;
    const std::string& t = l.text();
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            // Ideographs and kana (three-byte sequences from U+3000) run about a full em wide.
            bool wide = c >= 0xE3 && c < 0xF0;
            line += (wide ? 1.0f : 0.55f) * px;
        }
    }
    widest = std::max(widest, line);
    float w = std::min(a.w, widest), h = std::min(a.h, 1.3f * px * static_cast<float>(lines));
    if (l.align == plat::Align::Left) a.x -= (a.w - w) / 2;
    else if (l.align == plat::Align::Right) a.x += (a.w - w) / 2;
    a.w = w;
    a.h = h;
    return a;
}

// Where the balloon of a speaker at v will stand, kept on the screen as thuss keeps it.
core::Area Lan::BalloonArea(Vec3 v) const {
    Voice w = voice_of(*this, v);
    core::Area a = core::area_of(*thereby);
    const plat::Screen& screen = runtime().platform.screen;
    float margin = 10 * prior::toil, sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
    a.x = std::clamp(v.x + w.dx * prior::toil, margin + a.w / 2, std::max(margin + a.w / 2, sw - margin - a.w / 2));
    a.y = std::clamp(v.y + w.dy * prior::toil, margin + a.h / 2, std::max(margin + a.h / 2, sh - margin - a.h / 2));
    return a;
}

// The stage the label rides on: the two areas together, never the button row below them.
core::Area Lan::LabelStage() const {
    core::Area a = core::area_of(obj("lan_area")), b = core::area_of(obj("net_area"));
    float l = std::min(a.x - a.w / 2, b.x - b.w / 2), r = std::max(a.x + a.w / 2, b.x + b.w / 2);
    float lo = std::min(a.y - a.h / 2, b.y - b.h / 2), hi = std::max(a.y + a.h / 2, b.y + b.h / 2);
    return {(l + r) / 2, (lo + hi) / 2, r - l, hi - lo};
}

void Lan::Preside() {
    plat::Image& backing = phase == 200 ? *ipGg2 : *ipGg;
    Vec3 e = sa[0].serP, p = ipG->pos;
    auto obstacles = LabelObstacles();
    core::Area stage = LabelStage();
    if (label_on_device) {
        // A label just set on a device leaves it at once, at the first place on its way that is clear.
        Vec3 start = core::first_clear_point(p, e, backing.w, backing.h, obstacles, stage);
        backing.translate(start.x - p.x, start.y - p.y);
        ipG->translate(start.x - p.x, start.y - p.y);
        p = ipG->pos;
        label_on_device = false;
    }
    // The device it travels to speaks when it arrives, so it stops clear of that balloon too.
    obstacles.push_back(BalloonArea(e));
    label_end = core::first_clear_point(e, p, backing.w, backing.h, obstacles, stage);
    float d = sa[0].dvj;
    xxf = (label_end.x - p.x) / d;
    yyf = (label_end.y - p.y) / d;
}

void Lan::Turn_down(bool b, int a1, int a2) {
    for (int i = 0; i < 6; ++i) {
        if (!b) {
            refusal[i]->set_active(false);
            dumper[i]->set_active(false);
            continue;
        }
        if (i == a1 || i == a2) continue;
        bool shown = i <= 3 || (i == 4 && rip != 2) || (i == 5 && rip == 2);
        if (shown) {
            refusal[i]->set_active(true);
            dumper[i]->set_active(true);
        }
    }
}

}  // namespace lan
