/*
 * Changes, searches and creates the objects of a scene tree. The value setters of toggles,
 * dropdowns, inputs and scroll bars store the new value before they call the bound handler, so a
 * handler reads the new state. Lookups by name share one index of raw pointers owned by the top of
 * the tree; add marks it stale and the next find rebuilds it.
 */
#include "platform/node.h"

#include <algorithm>

namespace plat {

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Node: return "node";
        case Kind::Panel: return "panel";
        case Kind::Label: return "label";
        case Kind::Image: return "image";
        case Kind::Button: return "button";
        case Kind::Toggle: return "toggle";
        case Kind::Dropdown: return "dropdown";
        case Kind::Input: return "input";
        case Kind::Scrollbar: return "scrollbar";
        case Kind::Sound: return "sound";
    }
    return "node";
}

bool Node::visible() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->active) return false;
    return true;
}

void Node::set_active(bool a) { active = a; }

// Positions are absolute, not relative to the parent, so the whole subtree has to be shifted.
void Node::translate(float dx, float dy, float dz) {
    walk([&](Node& n) {
        n.pos.x += dx;
        n.pos.y += dy;
        n.pos.z += dz;
    });
}

// Children keep their distance: moving x from 100 to 130 takes a child at 110 to 140.
void Node::set_position(Vec3 p) { translate(p.x - pos.x, p.y - pos.y, p.z - pos.z); }

void Node::set_color(Color c) { color = c; }

Node& Node::top() {
    Node* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

Node& Node::add(std::unique_ptr<Node> child) {
    // The child's own index is dropped: it is found through the tree's top from now on.
    child->index_.reset();
    child->parent = this;
    children.push_back(std::move(child));
    // Without an index there is nothing to mark, as a new one starts out stale.
    if (auto& index = top().index_) index->stale = true;
    return *children.back();
}

Node* Node::find(const std::string& n) {
    Node& t = top();
    if (!t.index_) t.index_ = std::make_unique<Index>();
    Index& index = *t.index_;
    if (index.stale) {
        index.by_name.clear();
        // The walk visits a parent before its children, so the front of each list is the first
        // match depth-first.
        t.walk([&](Node& o) { index.by_name[o.name].push_back(&o); });
        index.stale = false;
    }
    auto it = index.by_name.find(n);
    if (it == index.by_name.end()) return nullptr;
    if (&t == this) return it->second.front();
    // Depth-first order over the whole tree is that order within each part of it.
    for (Node* candidate : it->second)
        for (Node* a = candidate; a; a = a->parent)
            if (a == this) return candidate;
    return nullptr;
}

// The cast is sound because a lookup changes nothing but the mutable index.
const Node* Node::find(const std::string& n) const { return const_cast<Node*>(this)->find(n); }

void Label::set_text(std::string t) { text_ = std::move(t); }
void Label::set_font_size(int s) { font_size_ = s; }
void Image::set_sprite(std::string s) { sprite_ = std::move(s); }
void Button::set_caption(std::string c) { caption_ = std::move(c); }

void Toggle::set_on(bool v) {
    if (v == on_) return;
    on_ = v;
    if (changed) changed();
}

void Toggle::set_on_silent(bool v) { on_ = v; }

void Dropdown::set_options(std::vector<std::string> o) {
    options_ = std::move(o);
    // Shrinking five options to three turns value 4 into 2; an empty list gives 0. No handler is
    // raised.
    if (value_ >= static_cast<int>(options_.size())) value_ = std::max(0, static_cast<int>(options_.size()) - 1);
    refresh_caption();
}

void Dropdown::set_value(int v) {
    int before = value_;
    set_value_silent(v);
    // Compared after clamping: with three options and value 2, setting 9 stays at 2 and raises
    // nothing.
    if (value_ != before && changed) changed();
}

void Dropdown::set_value_silent(int v) {
    int n = static_cast<int>(options_.size());
    // An empty list is handled apart, since clamp with an upper bound of -1 is undefined.
    value_ = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    refresh_caption();
}

void Dropdown::refresh_caption() {
    caption_ = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string();
}

void Input::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    if (changed) changed();
}

void Input::end_edit() {
    if (ended) ended();
}

void Scrollbar::set_value(float v) {
    // Clamping comes first, so 1.5 on a bar already at 1 counts as no change.
    float c = std::clamp(v, 0.0f, 1.0f);
    if (c == value_) return;
    value_ = c;
    if (changed) changed();
}

// A new kind needs a case here and in kind_name; a value without one yields nullptr.
std::unique_ptr<Node> make_node(Kind k, const std::string& name) {
    switch (k) {
        case Kind::Node: return std::make_unique<Node>(Kind::Node, name);
        case Kind::Panel: return std::make_unique<Panel>(name);
        case Kind::Label: return std::make_unique<Label>(name);
        case Kind::Image: return std::make_unique<Image>(name);
        case Kind::Button: return std::make_unique<Button>(name);
        case Kind::Toggle: return std::make_unique<Toggle>(name);
        case Kind::Dropdown: return std::make_unique<Dropdown>(name);
        case Kind::Input: return std::make_unique<Input>(name);
        case Kind::Scrollbar: return std::make_unique<Scrollbar>(name);
        case Kind::Sound: return std::make_unique<Sound>(name);
    }
    return nullptr;
}

}  // namespace plat
