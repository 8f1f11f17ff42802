/*
 * Turns a tick into an offset from a window's start and runs the rows whose range covers it. The
 * tables keep no progress, so a tick that is never played loses its exact-offset rows.
 */
#include "core/rows.h"

namespace core {

Row At(int offset, std::function<void(int)> act) { return {offset, offset, std::move(act)}; }

Row Span(int from, int to, std::function<void(int)> act) { return {from, to, std::move(act)}; }

bool Rows::Play(int t, int start) const {
    int off = t - start;
    bool acted = false;
    for (auto& r : rows_) {
        if (off < r.from || off > r.to) continue;
        r.act(start);
        acted = true;
        if (match_ == Match::First) break;
    }
    return acted;
}

void PlayChapters(const std::vector<Rows>& tables, const std::vector<int>& starts, int t) {
    if (starts.size() < tables.size()) return;
    // Searching backwards finds the latest chapter begun, which needs ascending starts: with 0,
    // 500 and 900, tick 600 plays table 1 at offset 100.
    for (size_t k = tables.size(); k-- > 0;)
        if (t >= starts[k]) {
            tables[k].Play(t, starts[k]);
            return;
        }
}

Rows ThreeWayRows(const ThreeWay& w) {
    // Each row holds its own copy of w, but train and codebits are plain pointers and must outlive
    // the table.
    auto message = [w](bool server, const std::function<std::string()>& text, const char* bits) {
        return [w, server, text, bits](int) {
            w.post(server, text());
            w.train->Set(4, server ? w.server() : w.client(), server ? w.client() : w.server(), 100);
            w.codebits->Say(bits);
        };
    };
    auto move = [w](int after) {
        return [w, after](int start) {
            w.train->Move(w.now(), static_cast<float>(start + after), 4);
            w.codebits->Follow(*w.train);
        };
    };
    return Rows({At(5, message(false, w.syn, "SYN")), Span(200, 399, move(200)),
                 At(400, message(true, w.syn_ack, "SYN,ACK")), Span(600, 799, move(600)),
                 At(800, message(false, w.ack, "ACK")), Span(1000, 1189, move(1000))});
}

}  // namespace core
