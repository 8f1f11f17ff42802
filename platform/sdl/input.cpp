/*
 * Turns SDL events into runtime calls, after first checking whether the scene has changed since
 * the last event. A press goes to the first taker among a shown advertisement, an open list, the
 * web view and the scene. Buttons, toggles and dropdowns only have their name noted on press and
 * act on release over the same control, while fields and scroll bars answer at once. Text being
 * typed lives in the shared UiState and reaches the runtime only when the edit is committed.
 * Controls are remembered between events by name, not by pointer, because a runtime call can
 * replace the scene.
 */
#include "platform/sdl/input.h"

#include <cmath>
#include <utility>

namespace plat::sdl {

namespace {

// These stand in ui_.pressed where a control's name would, for a press on an open list's row and
// for one beside the list. No control may bear such a name, or its click would be taken for one of
// these.
const std::string kListRow = "<list-row>";
const std::string kListOff = "<list-off>";

// The kinds a press can land on. hit() casts to Control on the strength of this answer, so a kind
// added here must derive from Control.
bool is_control(Kind k) {
    return k == Kind::Button || k == Kind::Toggle || k == Kind::Dropdown || k == Kind::Input || k == Kind::Scrollbar;
}

// Walks parents before children and lets later matches overwrite earlier ones, so the last match
// wins. An inactive node shuts out its whole subtree.
void hit(Node& n, float x, float y, float sh, Control*& found) {
    if (!n.active) return;
    if (is_control(n.kind)) {
        auto& c = static_cast<Control&>(n);
        // A control that is not interactable does not block the point: one found earlier beneath
        // it keeps the hit.
        if (c.interactable && box_of(n, sh).contains(x, y)) found = &c;
    }
    // Children are tried even when the parent's box misses the point, since they may reach outside
    // it.
    for (auto& child : n.children) hit(*child, x, y, sh, found);
}

// The topmost scroll bar under the point, or the bar of a scrolling label under it.
Scrollbar* wheel_target(Node& root, float x, float y, float sh, const Label** label) {
    Scrollbar* found = nullptr;
    root.walk([&](Node& n) {
        if (!n.visible() || !box_of(n, sh).contains(x, y)) return;
        if (n.kind == Kind::Scrollbar && static_cast<Scrollbar&>(n).interactable) {
            found = &static_cast<Scrollbar&>(n);
            *label = nullptr;
        } else if (n.kind == Kind::Label && !static_cast<Label&>(n).scroll_by.empty()) {
            // The label knows its bar by name only; the cast gives null when that name is missing
            // or belongs to another kind of node.
            auto* bar = dynamic_cast<Scrollbar*>(root.find(static_cast<Label&>(n).scroll_by));
            if (bar && bar->visible() && bar->interactable) {
                found = bar;
                *label = &static_cast<Label&>(n);
            }
        }
    });
    // The pointer was on the bar itself, so the label it moves is looked up for wheel() to size
    // its step by the text. The caller must pass in a null label, or this search may be skipped.
    if (found && !*label)
        root.walk([&](Node& n) {
            if (!*label && n.kind == Kind::Label && static_cast<Label&>(n).scroll_by == found->name)
                *label = &static_cast<Label&>(n);
        });
    return found;
}

void pop_code_point(std::string& s) {
    while (!s.empty()) {
        auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // UTF-8 continuation bytes have the form 10xxxxxx, so bytes go until a lead byte has gone:
        // for C3 A9, A9 continues and C3 ends it. A combining accent is a code point of its own
        // and goes alone.
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

Control* control_at(Node& root, float x, float y, float screen_h) {
    Control* found = nullptr;
    hit(root, x, y, screen_h, found);
    return found;
}

InputHandler::InputHandler(Runtime& rt, UiState& ui, const Painter& painter) : rt_(rt), ui_(ui), painter_(painter) {}

void InputHandler::follow_scene() {
    // The name is compared as well as the pointer, since a new tree may be allocated at the old
    // one's address.
    if (rt_.root() == root_seen_ && rt_.scene_name() == scene_seen_) {
        // An edited field that was hidden under the user's hands loses its edit.
        if (!ui_.focused.empty()) {
            Node* n = rt_.root() ? rt_.root()->find(ui_.focused) : nullptr;
            if (!n || !n->visible()) cancel_edit();
        }
        return;
    }
    root_seen_ = rt_.root();
    scene_seen_ = rt_.scene_name();
    // This has to come before the reset, which wipes the only record that a field was being
    // edited.
    if (!ui_.focused.empty()) SDL_StopTextInput();
    // The reset also drops a pending press or drag, so a button released after a scene change
    // clicks nothing in the new scene.
    ui_ = UiState{};
    list_row_ = -1;
}

Dropdown* InputHandler::open_list() const {
    Dropdown* found = nullptr;
    if (Node* root = rt_.root())
        root->walk([&](Node& n) {
            // With several lists open the last one walked is taken.
            if (n.kind == Kind::Dropdown && static_cast<Dropdown&>(n).open && n.visible()) found = &static_cast<Dropdown&>(n);
        });
    return found;
}

void InputHandler::close_lists() {
    if (Node* root = rt_.root())
        root->walk([](Node& n) {
            if (n.kind == Kind::Dropdown) static_cast<Dropdown&>(n).open = false;
        });
}

bool InputHandler::handle(const SDL_Event& e) {
    follow_scene();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            last_x_ = static_cast<float>(e.button.x);
            last_y_ = static_cast<float>(e.button.y);
            return press(last_x_, last_y_);
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return false;
            return release(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEMOTION: return move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        case SDL_MOUSEWHEEL: {
            // Smooth wheels report fractions of a notch; the whole count serves when no fraction
            // is given.
            float dy = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            // Under a flipped direction SDL reports the opposite sign; turning it back lets
            // wheel() treat positive as up.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            return wheel(dy);
        }
        case SDL_KEYDOWN: return key(e.key.keysym.sym);
        case SDL_TEXTINPUT:
            if (ui_.focused.empty()) return false;
            // Finished text is appended and the provisional composition goes, or both would stand
            // in the field together.
            ui_.edit_text += e.text.text;
            ui_.composition.clear();
            return true;
        case SDL_TEXTEDITING:
            if (ui_.focused.empty()) return false;
            ui_.composition = e.edit.text;
            return true;
        case SDL_WINDOWEVENT: return true;
        default: return false;
    }
}

bool InputHandler::press(float x, float y) {
    Platform& p = rt_.platform;
    float sw = static_cast<float>(p.screen.width), sh = static_cast<float>(p.screen.height);
    float unit = painter_.unit();
    // A shown full-screen advertisement covers the app: only its close button answers.
    if (auto ad = p.ads.full_screen(); ad && ad->state == FullScreenAd::State::Shown) {
        if (ad_close_box(sw, sh, unit).contains(x, y)) ui_.pressed = kAdClose;
        return true;
    }
    if (Dropdown* d = open_list()) {
        ListGeometry g = list_geometry(*d, sh, ui_.list_first[d->name]);
        if (g.frame.contains(x, y) && g.rows > 0) {
            // With first = 2 and rows 30 high, a press 70 below the frame's top is on row 2 + 2 =
            // 4. The row is kept so that release() can tell whether the pointer is still on it.
            list_row_ = g.first + static_cast<int>((y - g.frame.y) / g.row_h);
            ui_.pressed = kListRow;
            return true;
        }
        // A press beside an open list closes it and does nothing else, as a pop-up does.
        close_lists();
        ui_.pressed = kListOff;
        return true;
    }
    if (auto w = p.web_view(); w && w->visible) {
        Box wb = web_box(*w, sw, sh);
        if (wb.contains(x, y)) {
            // A press elsewhere in the web view is still taken, so controls behind it do not get
            // it.
            if (!w->current().empty() && web_open_box(wb, unit).contains(x, y)) ui_.pressed = kWebOpen;
            return true;
        }
    }
    Node* root = rt_.root();
    if (!root) return false;
    Control* c = control_at(*root, x, y, sh);
    // A press on another control or on bare ground commits the edit; one on the edited field
    // itself leaves it running.
    if (!ui_.focused.empty() && (!c || c->name != ui_.focused)) commit_edit();
    if (!c || rt_.root() != root) return true;  // ending the edit may have loaded another scene
    if (c->kind == Kind::Input) {
        focus(static_cast<Input&>(*c));
        return true;
    }
    if (c->kind == Kind::Scrollbar) {
        auto& bar = static_cast<Scrollbar&>(*c);
        // The handle's length depends on how much of the text shows, so drag_to() must ask for the
        // same geometry.
        BarGeometry g = bar_geometry(bar, sh, painter_.shown_part(bar));
        float along = g.vertical ? g.handle.h : g.handle.w;
        float at = g.vertical ? y - g.handle.y : x - g.handle.x;
        // Taken by the handle it keeps its hold; a press on the track brings the handle's middle there.
        ui_.grab = g.handle.contains(x, y) && along > 0 ? at / along : 0.5f;
        ui_.dragging = bar.name;
        drag_to(x, y);
        return true;
    }
    ui_.pressed = c->name;
    return true;
}

bool InputHandler::release(float x, float y) {
    // Cleared before any return, so one press yields at most one click.
    std::string pressed = std::exchange(ui_.pressed, {});
    if (!ui_.dragging.empty()) {
        ui_.dragging.clear();
        return true;
    }
    Platform& p = rt_.platform;
    float sw = static_cast<float>(p.screen.width), sh = static_cast<float>(p.screen.height);
    float unit = painter_.unit();
    if (pressed.empty()) return false;
    if (pressed == kListOff) return true;
    if (pressed == kAdClose) {
        auto ad = p.ads.full_screen();
        // The advertisement may have closed between press and release, so its state is checked
        // again.
        if (ad && ad->state == FullScreenAd::State::Shown && ad_close_box(sw, sh, unit).contains(x, y))
            p.ads.raise("closed");
        return true;
    }
    if (pressed == kWebOpen) {
        auto w = p.web_view();
        if (w && w->visible && web_open_box(web_box(*w, sw, sh), unit).contains(x, y)) {
            std::string url = w->current(), err;
            // A failure to open the address is only logged; the user's release counts as handled
            // either way.
            if (!p.urls->open(url, err)) p.log.write("cannot open " + url + ": " + err);
        }
        return true;
    }
    if (pressed == kListRow) {
        Dropdown* d = open_list();
        if (!d) return true;
        ListGeometry g = list_geometry(*d, sh, ui_.list_first[d->name]);
        // Outside the frame the row is -1, which matches no press. The row counts from g.first, so
        // a list scrolled in between is compared by option, not by position on screen.
        int row = g.frame.contains(x, y) ? g.first + static_cast<int>((y - g.frame.y) / g.row_h) : -1;
        if (row >= 0 && row == list_row_) {
            d->open = false;
            rt_.select(d->name, row);
        }
        return true;
    }
    Node* root = rt_.root();
    if (!root) return true;
    Control* c = control_at(*root, x, y, sh);
    // The comparison is by name, as the tree may have changed since the press.
    if (!c || c->name != pressed) return true;  // released elsewhere: no click
    switch (c->kind) {
        case Kind::Button: rt_.click(c->name); break;
        case Kind::Toggle: rt_.toggle(c->name, !static_cast<Toggle&>(*c).on()); break;
        case Kind::Dropdown: {
            auto& d = static_cast<Dropdown&>(*c);
            // The others are closed first, so that only this list is open afterwards.
            close_lists();
            d.open = true;
            // The chosen option opens in view.
            ui_.list_first[d.name] = d.value() - kListRows / 2;
            break;
        }
        default: break;
    }
    return true;
}

bool InputHandler::move(float x, float y) {
    // Wheel events are handled at this remembered place, so it is updated even when nothing is
    // dragged.
    last_x_ = x;
    last_y_ = y;
    if (!ui_.dragging.empty()) {
        drag_to(x, y);
        return true;
    }
    return false;
}

void InputHandler::drag_to(float x, float y) {
    Node* root = rt_.root();
    auto* bar = root ? dynamic_cast<Scrollbar*>(root->find(ui_.dragging)) : nullptr;
    // A bar that vanishes or is disabled in mid-drag ends the drag rather than moving unseen.
    if (!bar || !bar->visible() || !bar->interactable) {
        ui_.dragging.clear();
        return;
    }
    float sh = static_cast<float>(rt_.platform.screen.height);
    BarGeometry g = bar_geometry(*bar, sh, painter_.shown_part(*bar));
    float along = g.vertical ? g.track.h : g.track.w, len = g.vertical ? g.handle.h : g.handle.w;
    float at = g.vertical ? y - g.track.y : x - g.track.x;
    // The handle's start can travel along - len: with a track of 200, a handle of 50 and a grab of
    // 0.5, at = 100 gives (100 - 25) / 150 = 0.5. A handle that fills the track has no travel and
    // yields 0.
    float v = along > len ? std::clamp((at - ui_.grab * len) / (along - len), 0.f, 1.f) : 0.f;
    // Motion that leaves the value as it was does not reach the runtime.
    if (v != bar->value()) rt_.scroll(bar->name, v);
}

bool InputHandler::wheel(float dy) {
    Platform& p = rt_.platform;
    if (auto ad = p.ads.full_screen(); ad && ad->state == FullScreenAd::State::Shown) return false;
    float sh = static_cast<float>(p.screen.height);
    if (Dropdown* d = open_list()) {
        ListGeometry g = list_geometry(*d, sh, ui_.list_first[d->name]);
        // While a list is open the wheel does not reach the scene behind it.
        if (!g.frame.contains(last_x_, last_y_)) return false;
        int n = static_cast<int>(d->options().size());
        // Wheel up moves to earlier options. The last start is n - g.rows: 20 options with 8 rows
        // stop at 12. Fractions are rounded for each event, so a turn of 0.4 moves nothing.
        ui_.list_first[d->name] = std::clamp(g.first - static_cast<int>(std::lround(dy)), 0, std::max(0, n - g.rows));
        return true;
    }
    Node* root = rt_.root();
    if (!root || dy == 0) return false;
    const Label* label = nullptr;
    Scrollbar* bar = wheel_target(*root, last_x_, last_y_, sh, &label);
    if (!bar) return false;
    // Three lines a notch when the bar moves a text; a tenth of the way otherwise.
    float step = 0.1f;
    if (label) {
        float over = painter_.overflow(*label);
        float line = static_cast<float>(label->font_size()) * painter_.unit() * 1.4f;
        step = over > 0 ? std::min(1.f, 3 * line / over) : 0.f;
    }
    float v = std::clamp(bar->value() - dy * step, 0.f, 1.f);
    if (v == bar->value()) return false;
    rt_.scroll(bar->name, v);
    return true;
}

bool InputHandler::key(SDL_Keycode k) {
    if (k == SDLK_ESCAPE) {
        // Escape undoes one thing at a time: an open list first, then an edit.
        if (open_list()) {
            close_lists();
            return true;
        }
        if (!ui_.focused.empty()) {
            cancel_edit();
            return true;
        }
        return false;
    }
    if (ui_.focused.empty()) return false;
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
        commit_edit();
        return true;
    }
    // During a composition backspace belongs to the input method, so the finished text is left
    // alone.
    if (k == SDLK_BACKSPACE && ui_.composition.empty()) {
        pop_code_point(ui_.edit_text);
        return true;
    }
    return false;
}

void InputHandler::focus(Input& in) {
    // A second press in the same field must not reload its text over what was typed.
    if (ui_.focused == in.name) return;
    // press() has already ended an edit in another field, so on that path this finds nothing to
    // do.
    commit_edit();
    ui_.focused = in.name;
    ui_.edit_text = in.text();
    ui_.composition.clear();
    SDL_StartTextInput();
    // The input method puts its candidate list next to the field.
    Box b = box_of(in, static_cast<float>(rt_.platform.screen.height));
    float x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h;
    // A resized window shows the picture scaled; the input method wants window coordinates.
    SDL_Window* window = SDL_GetKeyboardFocus();
    // Without a focused window or its renderer the unscaled box is used.
    if (SDL_Renderer* r = window ? SDL_GetRenderer(window) : nullptr) {
        int a = 0, c = 0, d = 0, e = 0;
        // Both corners are converted, which takes in the scale as well as any border offset around
        // the picture.
        SDL_RenderLogicalToWindow(r, b.x, b.y, &a, &c);
        SDL_RenderLogicalToWindow(r, b.x + b.w, b.y + b.h, &d, &e);
        x0 = static_cast<float>(a), y0 = static_cast<float>(c), x1 = static_cast<float>(d), y1 = static_cast<float>(e);
    }
    SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    SDL_SetTextInputRect(&rect);
}

void InputHandler::commit_edit() {
    if (ui_.focused.empty()) return;
    // The edit is taken out of the shared state before the runtime hears of it, so whatever type()
    // sets off sees no field in focus. The runtime call comes last because it may load another
    // scene.
    std::string name = std::exchange(ui_.focused, {});
    std::string text = std::exchange(ui_.edit_text, {});
    ui_.composition.clear();
    SDL_StopTextInput();
    rt_.type(name, text);
}

// The runtime is not told, so the field keeps the text it had before the edit.
void InputHandler::cancel_edit() {
    if (ui_.focused.empty()) return;
    ui_.focused.clear();
    ui_.edit_text.clear();
    ui_.composition.clear();
    SDL_StopTextInput();
}

}  // namespace plat::sdl
