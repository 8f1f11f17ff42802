// How a quoted run of Latin text came out in a set text: on which lines, and whether each line shows its
// part of it as written.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/fonts.h"

namespace sdltest {

// What is wrong with `run` (a part of `text`: the one at byte `from` when given) as the lines show it: torn
// over lines though `whole` asks it to stay on one, or a line's part of it not reading left to right as
// written. Blanks at a line's ends, and a stop after the run (it stands at the far end of a right-to-left
// line), are left out of the comparison.
inline std::vector<std::string> quoted_run_faults(const std::string& text, const std::vector<std::string>& lines,
                                                  const std::vector<std::string>& visual, const std::string& run,
                                                  bool whole, size_t from = std::string::npos) {
    using plat::sdl::to_utf32;
    using plat::sdl::to_utf8;
    std::vector<std::string> out;
    std::u32string t = to_utf32(text), q = to_utf32(run);
    size_t qa = from == std::string::npos ? t.find(q) : to_utf32(text.substr(0, from)).size();
    size_t qb = qa + q.size();
    if (qa == std::u32string::npos) return {run + " is not in " + text};
    size_t at = 0, holding = 0;
    for (size_t i = 0; i < lines.size() && i < visual.size(); ++i) {
        std::u32string l = to_utf32(lines[i]);
        at = t.find(l, at);
        if (at == std::u32string::npos) return {"line " + lines[i] + " is not in " + text};
        size_t a = std::max(at, qa), b = std::min(at + l.size(), qb);
        at += l.size();
        if (a >= b) continue;
        ++holding;
        std::u32string piece = t.substr(a, b - a);
        while (!piece.empty() && (piece.back() == U' ' || piece.back() == U'.')) piece.pop_back();
        while (!piece.empty() && piece.front() == U' ') piece.erase(0, 1);
        if (!piece.empty() && to_utf32(visual[i]).find(piece) == std::u32string::npos)
            out.push_back(to_utf8(piece) + " is out of order in " + visual[i]);
    }
    if (whole && holding != 1) out.push_back(run + " is torn over " + std::to_string(holding) + " lines");
    return out;
}

}  // namespace sdltest
