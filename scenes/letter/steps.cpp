// The steps the timeline is made of: the balloons, the packet trains, the current connection, and the
// stage a chapter jump restores.
#include <algorithm>
#include <optional>

#include "scenes/letter/letter.h"

namespace mail {

namespace {

// The order must follow the Speaker values, and the thereby frames use the same numbers.
const char* const kBalloonTexts[] = {"pcM", "seM", "sjM", "pjM"};

}  // namespace

plat::Label& letter::Balloon(int speaker) const { return Lbl(kBalloonTexts[speaker]); }

// Shows the whole message at once and counts it in pile. Companion does not count by itself, so a
// message shown through it needs its own increment, as in Reunion.
void letter::Rally(int a, const std::string& s) {
    const std::string said = Said(s);
    obj("thereby[" + std::to_string(a) + "]").set_active(true);
    Balloon(a).set_text(said);
    pile += 1;
}

// Finds the frame that belongs to a label by comparing addresses. The loop can start at 1 because
// 0 is the default, which also means that a label that is no balloon gets frame 0.
void letter::Companion(plat::Label& te, const std::string& s) {
    int picture = 0;
    for (int i = 1; i < 4; ++i)
        if (&te == &Balloon(i)) picture = i;
    Lesson::Companion(te, s, &obj("thereby[" + std::to_string(picture) + "]"));
}

void letter::Clear(int speaker) { Companion(Balloon(speaker), ""); }

// Even values of a speak at the client end of the current connection, odd ones at the server end.
// 0 and 1 also empty the other balloon, while 2 and 3 leave it. On AtoX, 0 fills PC A's balloon
// and clears ISP X's. Connect must have set the right connection before.
void letter::Reunion(int a, const std::string& s) {
    const std::string said = G::judicial == 1 ? NoBlanks(s) : s;
    pile += 1;
    if (a == 0 || a == 2) Companion(ForeM(), said);
    if (a == 1 || a == 3) Companion(LattM(), said);
    if (a == 0) Companion(LattM(), "");
    if (a == 1) Companion(ForeM(), "");
}

// joint and the two positions must change together: balloons and line are chosen from joint, while
// the positions give the ends of the path. SmtpToY differs from XtoY only in its starting point,
// serv2.
void letter::Connect(Connection c) {
    joint = c;
    switch (c) {
        case Connection::AtoX: foreV = pc1v, lattV = serv; break;
        case Connection::XtoY: foreV = serv, lattV = sjv; break;
        case Connection::SmtpToY: foreV = serv2, lattV = sjv; break;
        case Connection::BtoY: foreV = pjv, lattV = sjv; break;
    }
}

plat::Label& letter::ForeM() const {
    switch (joint) {
        case Connection::AtoX: return Balloon(PcA);
        case Connection::BtoY: return Balloon(PcB);
        default: return Balloon(IspX);
    }
}

// Only AtoX ends at ISP X; the other three connections end at ISP Y.
plat::Label& letter::LattM() const { return Balloon(joint == Connection::AtoX ? IspX : IspY); }

plat::Node& letter::Joi() const {
    switch (joint) {
        case Connection::AtoX: return obj("join0");
        case Connection::BtoY: return obj("join0j");
        default: return obj("join2");
    }
}

// Zero or negative ticks mean the default duration dv.
void letter::Train(int n, Vec3 from, Vec3 to, float ticks) { train_->Set(n, from, to, ticks > 0 ? ticks : dv); }

void letter::Go_forward(float a, int v) {
    if (v < 1) return;
    train_->Move(t, a, v, core::MoveHide);
}

// The train moves first, so the code bits follow its new position and not the one before. A co
// other than 1 or 11 moves the train without them.
void letter::Go_Through(float a, int v, int co) {
    Go_forward(a, v);
    const core::Rider* bits = co == 1 ? &*bits1_ : co == 11 ? &*bits11_ : nullptr;
    if (!bits) return;
    bits->Follow(*train_);
}

void letter::Show(std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) obj(n).set_active(on);
}

void letter::MailAt(Vec3 p, const char* picture) {
    auto& m = obj(picture);
    m.set_active(true);
    m.set_position(p);
}

void letter::EndRun() {
    enabled = false;
    obj("standstill").set_active(false);
    // True only in the last scene of a chain: with three scenes germ is 2, and 2 + 1 = 3.
    if (G::whole.size() > 1 && G::germ + 1 == static_cast<int>(G::whole.size())) {
        Ultimate(static_cast<int>(G::curio.size()));
        obj("nowadays2").set_active(false);
    }
}

namespace {

// What the stage shows at a chapter's start, and the messages told before it.
struct Restore {
    int level;
    std::vector<int> contents;
    int chapter;
    // Has to equal the number of script entries told before the chapter. Smtp at level 2 has 6 for
    // chapter 3: the opening remark, three handshake messages, the data and its acknowledgement.
    int pile;
    std::vector<const char*> shown;  // port labels, lines and pictures
    enum Mail { None, AtServ, AtSjv, AtSjv3 } mail = None;
    bool box = false;                                    // the mailbox below the ISP Y server
    std::optional<letter::Connection> connection{};      // kept when none
    bool identified = false;                             // ISP X's balloon with its answer to the login
};

const std::vector<Restore>& Restores() {
    using C = letter::Connection;
    // Built once, at the first call. Smtp at level 1 has no row because it has no chapters.
    static const std::vector<Restore> table{
        {1, {1, 2, 3, 4, 5}, 1, 0, {}},
        {1, {1}, 2, 2, {"pcPort", "serPort[0]", "join0"}, Restore::None, false, {}, true},
        {1, {2}, 2, 2, {"haunt[0]", "pcPort", "serPort[0]", "join0"}},
        {1, {3, 4}, 2, 3, {"pjPort", "sjPort[0]", "join0j"}, Restore::AtSjv, true},
        {1, {5}, 2, 3, {"join0j", "pjPort", "sjPort[0]", "haunt[1]"}, Restore::AtSjv3},
        {2, {0, 1, 2, 3, 4, 5}, 1, 0, {}},
        {2, {0}, 2, 4, {"pcPort", "serPort[0]"}, Restore::None, false, C::AtoX},
        {2, {0}, 3, 6, {"pcPort", "serPort[0]", "join0"}, Restore::AtServ},
        // Reached by two skips without a frame between them, chapter 3's first tick never ran: the
        // connection its data segment needs is set here.
        {2, {0}, 4, 10, {"pcPort", "serPort[0]", "serPort[1]", "sjPort[1]", "join0"}, Restore::None, false, C::XtoY},
        {2, {1}, 2, 4, {"pcPort", "serPort[0]"}, Restore::None, false, C::AtoX},
        {2, {1}, 3, 6, {"pcPort", "serPort[0]", "join0"}, Restore::None, false, C::AtoX},
        {2, {1}, 4, 8, {"pcPort", "serPort[0]", "join0"}, Restore::AtServ},
        {2, {1}, 5, 12, {"pcPort", "serPort[0]", "serPort[1]", "sjPort[1]", "join0"}, Restore::None, false, C::XtoY},
        {2, {2}, 2, 4, {"pcPort", "serPort[0]", "haunt[0]"}, Restore::None, false, C::AtoX},
        {2, {2}, 3, 8, {"pcPort", "serPort[0]", "haunt[0]", "join0"}, Restore::AtServ, false, C::AtoX},
        {2, {2}, 4, 13, {"pcPort", "serPort[0]", "serPort[1]", "sjPort[1]", "haunt[0]", "join0"}, Restore::None, false,
         C::SmtpToY},
        {2, {3, 4}, 2, 3, {"pjPort", "sjPort[0]"}, Restore::AtSjv, true, C::BtoY},
        {2, {3, 4}, 3, 6, {"pjPort", "sjPort[0]"}, Restore::AtSjv, true, C::BtoY},
        {2, {5}, 2, 3, {"pjPort", "sjPort[0]", "haunt[1]"}, Restore::AtSjv3, false, C::BtoY},
        {2, {5}, 3, 6, {"pjPort", "sjPort[0]", "haunt[1]"}, Restore::AtSjv3, false, C::BtoY},
    };
    return table;
}

// Returns the first row that fits, so two rows must not cover the same level, contents and
// chapter. Null means there is nothing to restore.
const Restore* RestoreFor(int level, int contents, int chapter) {
    for (auto& r : Restores())
        if (r.level == level && r.chapter == chapter &&
            std::find(r.contents.begin(), r.contents.end(), contents) != r.contents.end())
            return &r;
    return nullptr;
}

}  // namespace

// The chapter in scar picks the row; the tick is not used. The row only adds to the stage, so
// whatever it does not list must already be hidden.
void letter::Rebuild(int) {
    const Restore* r = RestoreFor(G::level, G::theme, scar);
    if (!r) return;
    for (const char* n : r->shown) obj(n).set_active(true);
    if (r->mail == Restore::AtServ) MailAt(serv);
    if (r->mail == Restore::AtSjv) MailAt(sjv);
    if (r->mail == Restore::AtSjv3) MailAt(sjv3);
    if (r->box) MailAt(sjv2, "vow2");
    if (r->connection) Connect(*r->connection);
    // Uses Companion and not Reunion, so pile does not grow: the row's own count already includes
    // this message. The balloon is named directly because this row sets no connection.
    if (r->identified) Companion(Balloon(IspX), G::judicial == 1 ? NoBlanks(um24) : um24);
}

// Reads the same row as Rebuild, so the message count and the restored stage belong to the same
// moment.
int letter::MessagesBefore(int) {
    const Restore* r = RestoreFor(G::level, G::theme, scar);
    return r ? r->pile : 0;
}

}  // namespace mail
