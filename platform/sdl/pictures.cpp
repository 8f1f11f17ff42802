/*
 * Turns SVG text into a surface of an exact pixel size, stretching the drawing on each axis
 * separately. The root tag is cut out and split into attributes, which give the source box and the
 * styling to carry over. The root's content is then wrapped in a new document whose group maps
 * that box onto the target pixels, and SDL_image rasterises the result. Failures give a null
 * surface, with the reason left in `error` unless the requested size was empty.
 */
#include "platform/sdl/pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace plat::sdl {

namespace {

// The name="value" pairs of an element's tag.
std::vector<std::pair<std::string, std::string>> attributes(const std::string& tag) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        size_t eq = tag.find('=', i);
        if (eq == std::string::npos) break;
        std::string name = tag.substr(i, eq - i);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        size_t q = tag.find_first_of("\"'", eq);
        if (q == std::string::npos) break;
        // The value ends at the same kind of mark that opened it, so "a 'b' c" stays one value. A
        // missing mark ends the scan, and the pairs found so far are kept.
        size_t end = tag.find(tag[q], q + 1);
        if (end == std::string::npos) break;
        out.emplace_back(name, tag.substr(q + 1, end - q - 1));
        i = end + 1;
    }
    return out;
}

}  // namespace

SurfacePtr rasterize_svg(const std::string& svg, int w, int h, std::string& error) {
    if (w <= 0 || h <= 0) return nullptr;
    auto open = svg.find("<svg");
    auto close = open == std::string::npos ? open : svg.find('>', open);
    // Searching from the back keeps the closing tags of nested svg elements inside the copied
    // content.
    auto end = svg.rfind("</svg>");
    if (close == std::string::npos || end == std::string::npos || end < close) {
        error = "not an SVG document";
        return nullptr;
    }
    // nanosvg keeps the drawing's proportions; a picture stretched to its box is scaled by a group
    // transform instead, into a document exactly as large as the box.
    std::string tag = svg.substr(open + 4, close - open - 4);
    if (!tag.empty() && tag.back() == '/') tag.pop_back();
    float vx = 0, vy = 0, vw = kPictureUnits, vh = kPictureUnits;
    bool have_box = false;
    float width = 0, height = 0;
    // Presentation attributes of the root (fill, stroke, ...) go to the group, where they still inherit.
    std::string inherited;
    for (auto& [name, value] : attributes(tag)) {
        if (name == "viewBox") {
            std::string list = value;
            std::replace(list.begin(), list.end(), ',', ' ');
            std::istringstream in(list);
            if (!(in >> vx >> vy >> vw >> vh)) {
                error = "unreadable viewBox \"" + value + "\"";
                return nullptr;
            }
            have_box = true;
        } else if (name == "width" || name == "height") {
            (name == "width" ? width : height) = std::strtof(value.c_str(), nullptr);
        } else if (name != "preserveAspectRatio" && name != "version" && name.rfind("xmlns", 0) != 0) {
            inherited += " " + name + "=\"" + value + "\"";
        }
    }
    // The root's own size stands in for the box only when there is no viewBox; strtof stops at a
    // unit, so "64px" counts as 64.
    if (!have_box && width > 0 && height > 0) vw = width, vh = height;
    if (vw <= 0 || vh <= 0) {
        error = "the picture has no size";
        return nullptr;
    }
    std::ostringstream doc;
    // Points are translated first, then scaled: viewBox "10 0 64 32" in a 128 x 128 target gives
    // scale(2 4), taking x = 10 to 0 and x = 74 to 128.
    doc << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w
        << ' ' << h << "\"><g transform=\"scale(" << static_cast<float>(w) / vw << ' ' << static_cast<float>(h) / vh
        << ") translate(" << -vx << ' ' << -vy << ")\"" << inherited << ">" << svg.substr(close + 1, end - close - 1)
        << "</g></svg>";
    std::string sized = doc.str();
    // The stream reads straight from `sized` without copying, so the string must outlive the load.
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!s) error = IMG_GetError();
    return s;
}

float frame_border(const std::string& sprite) {
    // With 28 units on each side of a 128-unit picture, 72 are left for the stretching middle.
    if (sprite == "panel" || sprite == "button" || sprite == "balloon") return 28;
    return 0;
}

}  // namespace plat::sdl
