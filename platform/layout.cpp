/*
 * Turns a JSON layout file into a tree of nodes placed in screen pixels. Layout first fits a
 * design canvas to the screen, giving one scale and two margins; build_layout then parses the file
 * and hands each entry of "objects" to Builder, which lays overrides over it, expands repeats,
 * creates the node and descends into its children. mark_rows runs last, because it looks up names
 * in the finished tree. A file that cannot be read, parsed or accepted ends in a LayoutError that
 * names it, and no partial tree is returned.
 */
#include "platform/layout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <type_traits>

namespace plat {

using json = nlohmann::json;

// Any other suffix, the empty one included, gets the widest canvas.
float canvas_width(const std::string& suffix) {
    if (suffix == "T") return 1440;
    if (suffix == "O") return 1920;
    return 2160;
}

// canvas_w is computed from the member suffix because sfx has already been moved from; suffix must
// therefore stay declared ahead of canvas_w.
Layout::Layout(std::string f, std::string sfx, int screen_w, int screen_h)
    : file(std::move(f)), suffix(std::move(sfx)), canvas_w(canvas_width(suffix)) {
    // A screen size of zero or less falls back to the canvas size, which avoids a zero or negative
    // scale.
    float w = screen_w > 0 ? static_cast<float>(screen_w) : canvas_w;
    float h = screen_h > 0 ? static_cast<float>(screen_h) : canvas_h;
    // The smaller ratio wins so that the whole canvas fits, and the space left over is split into
    // equal margins. If the height holds a 1920 wide canvas to scale 0.5 on a 1280 wide screen,
    // the canvas covers 960 pixels and ox is 160.
    scale = std::min(w / canvas_w, h / canvas_h);
    ox = (w - canvas_w * scale) / 2;
    oy = (h - canvas_h * scale) / 2;
}

namespace {

const std::map<std::string, Kind> kKinds = {
    {"node", Kind::Node},         {"panel", Kind::Panel},   {"label", Kind::Label},
    {"image", Kind::Image},       {"button", Kind::Button}, {"toggle", Kind::Toggle},
    {"dropdown", Kind::Dropdown}, {"input", Kind::Input},   {"scrollbar", Kind::Scrollbar},
    {"sound", Kind::Sound},
};

// What a layout may hold, in design units: a place far past the canvas or a size below legible is a
// damaged file, and would reach the painter as a picture of a billion pixels.
constexpr float kMaxPlace = 20000;
// Values outside these limits are refused with an error, not clamped.
constexpr int kMinFontSize = 1, kMaxFontSize = 400, kMaxRepeat = 1000;
constexpr float kMaxScale = 100;

// One Builder serves one layout: names collects every name built so far, at all depths, so
// uniqueness holds across the whole file and not just among siblings.
struct Builder {
    const Layout& L;
    std::set<std::string> names;

    // Being noreturn, it lets get() end in a catch block without returning a value.
    [[noreturn]] void fail(const std::string& object, const std::string& what) const {
        throw LayoutError(L.file + ": " + (object.empty() ? std::string() : "object " + object + ": ") + what);
    }

    // The field `key` of the object, or `fallback` when it has none; a value of another kind names both.
    template <class T>
    T get(const json& e, const char* key, T fallback, const std::string& name) const {
        // Only an absent key yields the fallback; a key holding null is reported as the wrong
        // kind.
        auto it = e.find(key);
        if (it == e.end()) return fallback;
        // The kind is tested by hand because the JSON library would convert too freely, for
        // instance true to the number 1. bool has to come before is_arithmetic, which is also true
        // for it. A fraction read as an int still passes and loses its decimals: 2.7 becomes 2.
        const bool fits = std::is_same_v<T, bool>          ? it->is_boolean()
                          : std::is_same_v<T, std::string> ? it->is_string()
                          : std::is_arithmetic_v<T>        ? it->is_number()
                                                           : it->is_array();
        if (!fits) fail(name, std::string("field ") + key + " must be " + kind_of<T>() + ", not " + it->type_name());
        // is_array says nothing about the entries, so they are checked one by one and the message
        // can give the index of the bad one.
        if constexpr (std::is_same_v<T, std::vector<std::string>>)
            for (size_t i = 0; i < it->size(); ++i)
                if (!(*it)[i].is_string())
                    fail(name, std::string("field ") + key + " must be a list of texts; entry " + std::to_string(i) +
                                   " is " + (*it)[i].type_name());
        try {
            return it->template get<T>();
        } catch (const json::exception&) {
            fail(name, std::string("field ") + key + " must be " + kind_of<T>() + ", not " + it->type_name());
        }
    }
    template <class T> static const char* kind_of() {
        if constexpr (std::is_same_v<T, bool>) return "true or false";
        else if constexpr (std::is_same_v<T, std::string>) return "a text";
        else if constexpr (std::is_arithmetic_v<T>) return "a number";
        else return "a list of texts";
    }
    // A number field that must lie within lo..hi (NaN and the infinities do not).
    template <class T>
    T within(const json& e, const char* key, T fallback, T lo, T hi, const std::string& name) const {
        T v = get<T>(e, key, fallback, name);
        // The negated form matters: every comparison with NaN is false, so v < lo || v > hi would
        // let it through.
        if (!(v >= lo && v <= hi))
            fail(name, std::string("field ") + key + " is " + number_text(v) + ", not within " + number_text(lo) +
                           ".." + number_text(hi));
        return v;
    }
    template <class T> static std::string number_text(T v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }
    float place(const json& e, const char* key, const std::string& name) const {
        return within(e, key, 0.0f, -kMaxPlace, kMaxPlace, name);
    }

    // The object's own properties with the overrides of the current screen class laid over them, and in
    // right-to-left texts those under "rtl" (where a row of texts must stand otherwise to read in order),
    // then those of "rtl" for the screen class.
    json effective(const json& entry, const std::string& name) const {
        // Works on a copy, since the same entry is read again for each repeat. With x 10, at.T.x
        // 20, at.rtl.x 30 and at.rtl.T.x 40, class T gets 20, or 40 in right-to-left texts; class
        // O gets 10, or 30.
        json e = entry;
        if (!entry.contains("at")) return e;
        // The class with an empty suffix is written as "-" in the file.
        const std::string cls = L.suffix.empty() ? "-" : L.suffix;
        // Class names are not properties: under "rtl" they hold that class's own right-to-left overrides.
        auto lay = [&](const json& over, const std::string& where) {
            if (!over.is_object()) fail(name, "field " + where + " must be an object, not " + over.type_name());
            // An override replaces the whole value and merges nothing, so a "children" override
            // must give the full list. Overriding "name" or "repeat" has no effect, because
            // build() reads those from the entry itself.
            for (auto& [k, v] : over.items())
                if (k != "-" && k != "T" && k != "O") e[k] = v;
        };
        const json& at = entry["at"];
        if (!at.is_object()) fail(name, std::string("field at must be an object, not ") + at.type_name());
        if (at.contains(cls)) lay(at[cls], "at." + cls);
        if (L.rtl && at.contains("rtl")) {
            lay(at["rtl"], "at.rtl");
            if (at["rtl"].contains(cls)) lay(at["rtl"][cls], "at.rtl." + cls);
        }
        return e;
    }

    // Parts past 0..1 stay as written: the model keeps colours unrounded and the painter holds them in range.
    Color color_of(const json& j, const std::string& name) const {
        // All four parts are required; alpha has no default.
        if (!j.is_array() || j.size() != 4) fail(name, "colour must be [r, g, b, a]");
        for (size_t i = 0; i < 4; ++i)
            if (!j[i].is_number())
                fail(name, std::string("colour must be [r, g, b, a] of numbers, not ") + j[i].type_name());
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }

    void build(const json& entry, Node& parent, bool top, bool mirrored = false) {
        if (!entry.is_object()) fail("", "an object entry is not a JSON object");
        std::string name = get<std::string>(entry, "name", "", "");
        if (name.empty()) fail("", "an object has no name");
        int count = 1;
        float dx = 0, dy = 0;
        // The presence of "repeat" alone decides whether names are numbered: count 1 still gives
        // "a[0]", and count 0 builds nothing. Count 3 with dx 50 gives a[0], a[1] and a[2] at 0,
        // 50 and 100 design units from the entry's own x.
        if (entry.contains("repeat")) {
            auto& r = entry["repeat"];
            if (!r.is_object()) fail(name, std::string("field repeat must be an object, not ") + r.type_name());
            count = within(r, "count", 1, 0, kMaxRepeat, name);
            dx = place(r, "dx", name);
            dy = place(r, "dy", name);
        }
        for (int i = 0; i < count; ++i) {
            std::string n = entry.contains("repeat") ? name + "[" + std::to_string(i) + "]" : name;
            json e = effective(entry, name);
            // Copy i takes text i, and copies past the end of the list keep the entry's own
            // "text". Only types that read "text" show it; buttons and toggles use "caption".
            if (e.contains("texts")) {
                auto texts = get<std::vector<std::string>>(e, "texts", {}, name);
                if (i < static_cast<int>(texts.size())) e["text"] = texts[static_cast<size_t>(i)];
            }
            build_one(e, n, parent, top, dx * static_cast<float>(i), dy * static_cast<float>(i), mirrored);
        }
    }

    void build_one(const json& e, const std::string& name, Node& parent, bool top, float dx, float dy,
                   bool mirrored) {
        // Children of a repeated entry keep their plain names, so a second copy of such an entry
        // would fail here.
        if (!names.insert(name).second) fail(name, "the name is used twice");
        std::string type = get<std::string>(e, "type", "node", name);
        auto k = kKinds.find(type);
        if (k == kKinds.end()) fail(name, "unknown type " + type);
        auto node = make_node(k->second, name);

        // The repeat offset is added in design units, before mirroring and scaling. z is not
        // scaled anywhere.
        float x = place(e, "x", name) + dx, y = place(e, "y", name) + dy, z = place(e, "z", name);
        if (top) {
            // A top-level x counts from the left edge, the middle or the right edge of the canvas:
            // on a 1920 wide canvas, x 100 with the default anchor is 1060. Children have no
            // anchor.
            std::string anchor = get<std::string>(e, "anchor", "center", name);
            float ax = anchor == "left" ? 0 : anchor == "right" ? L.canvas_w : L.canvas_w / 2;
            if (anchor != "left" && anchor != "right" && anchor != "center") fail(name, "unknown anchor " + anchor);
            node->pos = {L.px(ax + x), L.py(y), z};
        } else {
            // Flipping after dx was added makes a repeated row run the other way too. Positions
            // are stored as absolute pixels: with the parent at 400 and scale 0.5, x 30 lands at
            // 415, or at 385 when mirrored.
            if (mirrored) x = -x;
            node->pos = {parent.pos.x + x * L.scale, parent.pos.y + y * L.scale, parent.pos.z + z};
        }
        node->w = within(e, "w", 0.0f, 0.0f, kMaxPlace, name) * L.scale;
        node->h = within(e, "h", 0.0f, 0.0f, kMaxPlace, name) * L.scale;
        // A factor of the node's own, kept apart from L.scale, which is already part of the
        // position, width and height.
        float scale = within(e, "scale", 1.0f, 0.0f, kMaxScale, name);
        node->scale = {scale, scale, scale};
        node->active = get<bool>(e, "active", true, name);
        if (e.contains("color")) node->color = color_of(e["color"], name);

        if (auto* c = dynamic_cast<Control*>(node.get())) {
            c->handler = get<std::string>(e, "handler", "", name);
            c->interactable = get<bool>(e, "interactable", true, name);
        }
        // Font sizes are stored as written, without L.scale.
        auto font_size = [&](int fallback) { return within(e, "size", fallback, kMinFontSize, kMaxFontSize, name); };
        switch (node->kind) {
            case Kind::Panel: static_cast<Panel&>(*node).sprite = get<std::string>(e, "sprite", "", name); break;
            case Kind::Label: {
                auto& l = static_cast<Label&>(*node);
                l.set_text(get<std::string>(e, "text", "", name));
                l.set_font_size(font_size(40));
                std::string a = get<std::string>(e, "align", "center", name);
                // Unlike an unknown anchor, an unknown alignment is not an error and centres the
                // text.
                l.align = a == "left" ? Align::Left : a == "right" ? Align::Right : Align::Center;
                l.bold = get<bool>(e, "bold", false, name);
                l.scroll_by = get<std::string>(e, "scroll_by", "", name);
                break;
            }
            case Kind::Image: static_cast<Image&>(*node).set_sprite(get<std::string>(e, "sprite", "", name)); break;
            case Kind::Button: {
                auto& b = static_cast<Button&>(*node);
                b.sprite = get<std::string>(e, "sprite", "", name);
                b.set_caption(get<std::string>(e, "caption", "", name));
                b.font_size = font_size(36);
                break;
            }
            case Kind::Toggle: {
                auto& t = static_cast<Toggle&>(*node);
                t.caption = get<std::string>(e, "caption", "", name);
                t.set_on_silent(get<bool>(e, "on", false, name));
                t.font_size = font_size(36);
                break;
            }
            case Kind::Dropdown: {
                auto& d = static_cast<Dropdown&>(*node);
                // The options go in before the value that picks among them.
                d.set_options(get<std::vector<std::string>>(e, "options", {}, name));
                d.set_value_silent(get<int>(e, "value", 0, name));
                d.font_size = font_size(36);
                break;
            }
            case Kind::Input: {
                auto& in = static_cast<Input&>(*node);
                in.set_text(get<std::string>(e, "text", "", name));
                in.end_handler = get<std::string>(e, "end_handler", "", name);
                in.font_size = font_size(36);
                break;
            }
            case Kind::Scrollbar:
                static_cast<Scrollbar&>(*node).set_value(within(e, "value", 0.0f, 0.0f, 1.0f, name));
                break;
            case Kind::Sound: static_cast<Sound&>(*node).volume = within(e, "volume", 1.0f, 0.0f, 1.0f, name); break;
            case Kind::Node: break;
        }
        // The node joins the tree before its children are built, because they take their position
        // from its final pos.
        Node& added = parent.add(std::move(node));
        // "mirror" affects the children and not the node itself, and only in right-to-left texts.
        // It passes down to all descendants, and a second "mirror" further down does not flip them
        // back.
        bool mirror_children = mirrored || (L.rtl && get<bool>(e, "mirror", false, name));
        if (e.contains("children")) {
            if (!e["children"].is_array())
                fail(name, std::string("field children must be a list, not ") + e["children"].type_name());
            for (auto& c : e["children"]) build(c, added, false, mirror_children);
        }
    }
};

}  // namespace

namespace {

// "rows": {"key": ["label", ...]} names the texts drawn at one size; a name the layout does not build is a
// typo that would leave its row mixed.
void mark_rows(const std::string& file, const json& doc, Node& root) {
    // Rows are optional. Names must be those of the finished tree, so a copy of a repeated label
    // is listed as "a[0]", not "a". A name listed in two rows ends up with the one handled last.
    if (!doc.contains("rows")) return;
    const json& rows = doc["rows"];
    if (!rows.is_object()) throw LayoutError(file + ": field rows must be an object, not " + rows.type_name());
    for (auto& [row, names] : rows.items()) {
        if (!names.is_array()) throw LayoutError(file + ": row " + row + " must be a list of names");
        for (auto& name : names) {
            if (!name.is_string()) throw LayoutError(file + ": row " + row + " holds " + name.dump() + ", not a name");
            bool found = false;
            root.walk([&](Node& n) {
                if (n.name == name.get<std::string>()) n.row = row, found = true;
            });
            if (!found) throw LayoutError(file + ": row " + row + " names " + name.get<std::string>() + ", which the layout does not build");
        }
    }
}

}  // namespace

std::unique_ptr<Node> build_layout(const Layout& layout) {
    std::ifstream in(layout.file);
    if (!in) {
        // errno is copied at once, since building the message could change it; when it is 0 the
        // reason is left out.
        int e = errno;
        throw LayoutError(layout.file + ": cannot read the layout file" + (e ? std::string(": ") + std::strerror(e) : ""));
    }
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {
        throw LayoutError(layout.file + ": the layout is damaged: " + e.what());
    }
    // The root has no name and spans the canvas, centred on it, in pixels. Top-level objects are
    // placed by their anchors and do not add its position.
    auto root = std::make_unique<Node>(Kind::Node, "");
    root->pos = {layout.px(layout.canvas_w / 2), layout.py(layout.canvas_h / 2), 0};
    root->w = layout.canvas_w * layout.scale;
    root->h = layout.canvas_h * layout.scale;
    Builder b{layout, {}};
    // Must come before doc.value(), which throws on anything but an object. A document without
    // "objects" is accepted and yields just the root.
    if (!doc.is_object()) throw LayoutError(layout.file + ": the layout is " + doc.type_name() + ", not an object");
    const json objects = doc.value("objects", json::array());
    if (!objects.is_array())
        throw LayoutError(layout.file + ": field objects must be a list, not " + std::string(objects.type_name()));
    try {
        for (auto& o : objects) b.build(o, *root, true);
    } catch (const json::exception& e) {
        throw LayoutError(layout.file + ": " + e.what());
    }
    mark_rows(layout.file, doc, *root);
    return root;
}

}  // namespace plat
