// Retained scene objects: what layouts build, what scene code changes and what backends draw.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// Channels stay unclamped floats: fades subtract 0.01 a tick and lessons test exact values.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

enum class Kind { Node, Panel, Label, Image, Button, Toggle, Dropdown, Input, Scrollbar, Sound };
enum class Align { Left, Center, Right };

const char* kind_name(Kind k);

// Thrown by every lookup of an object that does not exist, so a wrong name becomes a logged fault.
struct MissingObject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Node {
public:
    explicit Node(Kind k, std::string n) : kind(k), name(std::move(n)) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const Kind kind;
    const std::string name;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    // Centre of the object in screen pixels, origin bottom-left, y up.
    Vec3 pos;
    // Read and set as a whole; a lesson may flatten a picture in y alone and keep a z of 0.
    Vec3 scale{1, 1, 1};
    // Size of the object's box in pixels (hit testing, wrapping, backgrounds).
    float w = 0, h = 0;
    // Colour of panels and images (tint) and of label text.
    Color color;
    bool active = true;
    // The row or key its text belongs to (a layout's "rows"): the texts of one row are drawn at one size.
    std::string row;

    // Active in the hierarchy: a hidden parent hides its children.
    bool visible() const;
    void set_active(bool a);
    // Moves the object and every child by the same offset, as a transform move does.
    void translate(float dx, float dy, float dz = 0);
    void set_position(Vec3 p);
    void set_color(Color c);

    Node& add(std::unique_ptr<Node> child);
    // The first object of that name depth-first below this object (itself included); nullptr when absent.
    // Lessons look objects up by name every tick, so the tree's top keeps an index of its names.
    Node* find(const std::string& n);
    const Node* find(const std::string& n) const;
    template <class F> void walk(F&& f) {
        f(*this);
        for (auto& c : children) c->walk(f);
    }
    template <class F> void walk(F&& f) const {
        f(static_cast<const Node&>(*this));
        for (auto& c : children) static_cast<const Node&>(*c).walk(f);
    }

private:
    // Every object below the top by name, in depth-first order; built on the first lookup after a change.
    struct Index {
        bool stale = true;
        std::unordered_map<std::string, std::vector<Node*>> by_name;
    };
    mutable std::unique_ptr<Index> index_;
    Node& top();
};

class Panel : public Node {
public:
    explicit Panel(std::string n) : Node(Kind::Panel, std::move(n)) { color = {1, 1, 1, 1}; }
    std::string sprite;  // optional background picture; a plain card when empty
};

class Label : public Node {
public:
    explicit Label(std::string n) : Node(Kind::Label, std::move(n)) { color = {0.1216f, 0.149f, 0.1882f, 1}; }
    const std::string& text() const { return text_; }
    void set_text(std::string t);
    int font_size() const { return font_size_; }
    void set_font_size(int s);
    Align align = Align::Center;
    bool bold = false;
    // Name of a scroll bar whose value moves this label's text inside its box (long logs).
    std::string scroll_by;
    // The size in pixels its text was last drawn at, after fitting; 0 until a backend draws it.
    mutable int shown_size = 0;

private:
    std::string text_;
    int font_size_ = 40;
};

class Image : public Node {
public:
    explicit Image(std::string n) : Node(Kind::Image, std::move(n)) {}
    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string s);

private:
    std::string sprite_;
};

// Every control names the handler it raises; the runtime resolves the name in the scene's table.
class Control : public Node {
public:
    using Node::Node;
    bool interactable = true;
    std::string handler;
};

class Button : public Control {
public:
    explicit Button(std::string n) : Control(Kind::Button, std::move(n)) {}
    std::string sprite;
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    int font_size = 36;

private:
    std::string caption_;
};

// Its colour is the caption's (a lesson colours a port indicator's caption); it starts as a label's.
class Toggle : public Control {
public:
    explicit Toggle(std::string n) : Control(Kind::Toggle, std::move(n)) { color = {0.1216f, 0.149f, 0.1882f, 1}; }
    bool on() const { return on_; }
    // Raises the change handler when the value changes, as a user's click would.
    void set_on(bool v);
    // Changes the value without raising anything: for code that calls the handler itself.
    void set_on_silent(bool v);
    std::string caption;
    int font_size = 36;
    std::function<void()> changed;  // bound by the runtime

private:
    bool on_ = false;
};

class Dropdown : public Control {
public:
    explicit Dropdown(std::string n) : Control(Kind::Dropdown, std::move(n)) {}
    const std::vector<std::string>& options() const { return options_; }
    // Keeps the value inside the new list and always refreshes the caption.
    void set_options(std::vector<std::string> o);
    int value() const { return value_; }
    void set_value(int v);         // raises the change handler when the value changes
    void set_value_silent(int v);  // raises nothing
    // Text the closed list shows: the selected option's, or the one code wrote with set_caption.
    const std::string& caption() const { return caption_; }
    // Shows `c` while keeping the selection; the next value set or option change shows the selection again.
    void set_caption(std::string c) { caption_ = std::move(c); }
    bool open = false;  // the backend's open list
    int font_size = 36;
    std::function<void()> changed;

private:
    void refresh_caption();
    std::vector<std::string> options_;
    int value_ = 0;
    std::string caption_;
};

class Input : public Control {
public:
    explicit Input(std::string n) : Control(Kind::Input, std::move(n)) {}
    const std::string& text() const { return text_; }
    void set_text(std::string t);  // raises the change handler when the text changes
    void end_edit();               // raises the end-edit handler
    std::string end_handler;
    int font_size = 36;
    bool focused = false;
    std::function<void()> changed;
    std::function<void()> ended;

private:
    std::string text_;
};

class Scrollbar : public Control {
public:
    explicit Scrollbar(std::string n) : Control(Kind::Scrollbar, std::move(n)) {}
    float value() const { return value_; }
    void set_value(float v);  // clamped to 0..1
    std::function<void()> changed;

private:
    float value_ = 0;
};

class Sound : public Node {
public:
    explicit Sound(std::string n) : Node(Kind::Sound, std::move(n)) {}
    float volume = 1;
};

std::unique_ptr<Node> make_node(Kind k, const std::string& name);

}  // namespace plat
