// Sub-timelines: steps such as a handshake or a close are called on every tick of their window with the
// window's start tick, and act only on the offsets their rows name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/train.h"
#include "platform/node.h"

namespace core {

struct Row {
    int from = 0, to = 0;                  // offsets from the start tick, both included
    std::function<void(int start)> act;    // given the window's start tick
};

// An exact offset, and an inclusive range of offsets.
Row At(int offset, std::function<void(int start)> act);
Row Span(int from, int to, std::function<void(int start)> act);

class Rows {
public:
    // Every row that names the tick acts, in table order; or only the first that does.
    enum class Match { Every, First };
    explicit Rows(std::vector<Row> rows, Match match = Match::Every) : rows_(std::move(rows)), match_(match) {}
    // Plays tick t of the window that started at `start`; true when a row acted.
    bool Play(int t, int start) const;

private:
    std::vector<Row> rows_;
    Match match_;
};

// Plays tick t of a run cut into chapters: table k from chapter k's start tick `starts[k]`, for the last
// chapter that has begun; nothing while the start table is shorter than the tables.
void PlayChapters(const std::vector<Rows>& tables, const std::vector<int>& starts, int t);

// The TCP three-way handshake both the mail and the file-transfer lessons play between a client and a
// server end: SYN at +5, SYN+ACK at +400, ACK at +800, each train of 4 crossing in 100 ticks and moved
// from 200 ticks after its message (the last window closes at +1189).
struct ThreeWay {
    // The three messages, read on their tick (a text may depend on the chapter).
    std::function<std::string()> syn, syn_ack, ack;
    // Posts a message for the client (false) or the server end (true).
    std::function<void(bool server, const std::string&)> post;
    // The two ends, read on each message tick.
    std::function<plat::Vec3()> client, server;
    Train* train = nullptr;
    Rider* codebits = nullptr;
    // The tick now; the rows read it for the train's moves.
    std::function<int()> now;
};
Rows ThreeWayRows(const ThreeWay& w);

}  // namespace core
