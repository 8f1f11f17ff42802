#include "platform/layout.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace plat {

using json = nlohmann::json;

float canvas_width(const std::string& suffix) {
    if (suffix == "T") return 1440;
    if (suffix == "O") return 1920;
    return 2160;
}

Layout::Layout(std::string f, std::string sfx, int screen_w, int screen_h)
    : file(std::move(f)), suffix(std::move(sfx)), canvas_w(canvas_width(suffix)) {
    float w = screen_w > 0 ? static_cast<float>(screen_w) : canvas_w;
    float h = screen_h > 0 ? static_cast<float>(screen_h) : canvas_h;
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

struct Builder {
    const Layout& L;
    std::set<std::string> names;

    [[noreturn]] void fail(const std::string& object, const std::string& what) const {
        throw LayoutError(L.file + ": " + (object.empty() ? std::string() : "object " + object + ": ") + what);
    }

    // The object's own properties with the overrides of the current screen class laid over them.
    json effective(const json& entry) const {
        json e = entry;
        if (entry.contains("at") && entry["at"].contains(L.suffix.empty() ? "-" : L.suffix))
            for (auto& [k, v] : entry["at"][L.suffix.empty() ? "-" : L.suffix].items()) e[k] = v;
        return e;
    }

    Color color_of(const json& j, const std::string& name) const {
        if (!j.is_array() || j.size() != 4) fail(name, "colour must be [r, g, b, a]");
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }

    void build(const json& entry, Node& parent, bool top, bool mirrored = false) {
        if (!entry.is_object()) fail("", "an object entry is not a JSON object");
        std::string name = entry.value("name", "");
        if (name.empty()) fail("", "an object has no name");
        int count = 1;
        float dx = 0, dy = 0;
        if (entry.contains("repeat")) {
            auto& r = entry["repeat"];
            count = r.value("count", 1);
            dx = r.value("dx", 0.0f);
            dy = r.value("dy", 0.0f);
        }
        for (int i = 0; i < count; ++i) {
            std::string n = entry.contains("repeat") ? name + "[" + std::to_string(i) + "]" : name;
            json e = effective(entry);
            if (e.contains("texts") && i < static_cast<int>(e["texts"].size())) e["text"] = e["texts"][i];
            build_one(e, n, parent, top, dx * i, dy * i, mirrored);
        }
    }

    void build_one(const json& e, const std::string& name, Node& parent, bool top, float dx, float dy,
                   bool mirrored) {
        if (!names.insert(name).second) fail(name, "the name is used twice");
        std::string type = e.value("type", "node");
        auto k = kKinds.find(type);
        if (k == kKinds.end()) fail(name, "unknown type " + type);
        auto node = make_node(k->second, name);

        float x = e.value("x", 0.0f) + dx, y = e.value("y", 0.0f) + dy;
        if (top) {
            std::string anchor = e.value("anchor", "center");
            float ax = anchor == "left" ? 0 : anchor == "right" ? L.canvas_w : L.canvas_w / 2;
            if (anchor != "left" && anchor != "right" && anchor != "center") fail(name, "unknown anchor " + anchor);
            node->pos = {L.px(ax + x), L.py(y), e.value("z", 0.0f)};
        } else {
            if (mirrored) x = -x;
            node->pos = {parent.pos.x + x * L.scale, parent.pos.y + y * L.scale, parent.pos.z + e.value("z", 0.0f)};
        }
        node->w = e.value("w", 0.0f) * L.scale;
        node->h = e.value("h", 0.0f) * L.scale;
        float scale = e.value("scale", 1.0f);
        node->scale = {scale, scale, scale};
        node->active = e.value("active", true);
        if (e.contains("color")) node->color = color_of(e["color"], name);

        if (auto* c = dynamic_cast<Control*>(node.get())) {
            c->handler = e.value("handler", "");
            c->interactable = e.value("interactable", true);
        }
        switch (node->kind) {
            case Kind::Panel: static_cast<Panel&>(*node).sprite = e.value("sprite", ""); break;
            case Kind::Label: {
                auto& l = static_cast<Label&>(*node);
                l.set_text(e.value("text", ""));
                l.set_font_size(e.value("size", 40));
                std::string a = e.value("align", "center");
                l.align = a == "left" ? Align::Left : a == "right" ? Align::Right : Align::Center;
                l.bold = e.value("bold", false);
                l.scroll_by = e.value("scroll_by", "");
                break;
            }
            case Kind::Image: static_cast<Image&>(*node).set_sprite(e.value("sprite", "")); break;
            case Kind::Button: {
                auto& b = static_cast<Button&>(*node);
                b.sprite = e.value("sprite", "");
                b.set_caption(e.value("caption", ""));
                b.font_size = e.value("size", 36);
                break;
            }
            case Kind::Toggle: {
                auto& t = static_cast<Toggle&>(*node);
                t.caption = e.value("caption", "");
                t.set_on_silent(e.value("on", false));
                t.font_size = e.value("size", 36);
                break;
            }
            case Kind::Dropdown: {
                auto& d = static_cast<Dropdown&>(*node);
                d.set_options(e.value("options", std::vector<std::string>{}));
                d.set_value_silent(e.value("value", 0));
                d.font_size = e.value("size", 36);
                break;
            }
            case Kind::Input: {
                auto& in = static_cast<Input&>(*node);
                in.set_text(e.value("text", ""));
                in.end_handler = e.value("end_handler", "");
                in.font_size = e.value("size", 36);
                break;
            }
            case Kind::Scrollbar: static_cast<Scrollbar&>(*node).set_value(e.value("value", 0.0f)); break;
            case Kind::Sound: static_cast<Sound&>(*node).volume = e.value("volume", 1.0f); break;
            case Kind::Node: break;
        }
        Node& added = parent.add(std::move(node));
        bool mirror_children = mirrored || (L.rtl && e.value("mirror", false));
        if (e.contains("children"))
            for (auto& c : e["children"]) build(c, added, false, mirror_children);
    }
};

}  // namespace

std::unique_ptr<Node> build_layout(const Layout& layout) {
    std::ifstream in(layout.file);
    if (!in) {
        int e = errno;
        throw LayoutError(layout.file + ": cannot read the layout file" + (e ? std::string(": ") + std::strerror(e) : ""));
    }
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {
        throw LayoutError(layout.file + ": the layout is damaged: " + e.what());
    }
    auto root = std::make_unique<Node>(Kind::Node, "");
    root->pos = {layout.px(layout.canvas_w / 2), layout.py(layout.canvas_h / 2), 0};
    root->w = layout.canvas_w * layout.scale;
    root->h = layout.canvas_h * layout.scale;
    Builder b{layout, {}};
    try {
        for (auto& o : doc.value("objects", json::array())) b.build(o, *root, true);
    } catch (const json::exception& e) {
        throw LayoutError(layout.file + ": " + e.what());
    }
    return root;
}

}  // namespace plat
