/*
 * Shows one web page between a top and a bottom margin, with handlers for leaving and for stepping
 * through the page history. The constructor does the whole setup and loads the address at its end,
 * so the language and the calling scene must be in the global record before this scene is made.
 */
#include "core/renouned.h"

#include "core/admob.h"
#include "core/prior.h"

namespace core {

std::string renouned::PageAddress() {
    // For English and the caller "set_about" this gives help_base followed by "us/se.html".
    return prior::setting("help_base") + prior::code(prior::scrape) + "/" + prior::Caller().substr(0, 2) + ".html";
}

renouned::renouned(plat::Runtime& rt, plat::Node& root) : Scene(rt, root) {
    on("Obvious", [this] { Obvious(); });
    on("Overt", [this] { Overt(); });
    on("Explicit", [this] { Explicit(); });
    // Both fields are registered before the view exists, so they answer with an empty string while
    // w is null.
    fields["page"] = {[this] { return w ? w->current() : std::string(); }, nullptr};
    fields["margins"] = {[this] {
                             if (!w) return std::string();
                             auto& m = w->margins;
                             return std::to_string(m.left) + "," + std::to_string(m.top) + "," +
                                    std::to_string(m.right) + "," + std::to_string(m.bottom);
                         },
                         nullptr};
    if (plat::Node* d = root.find("definite"))
        for (auto& c : d->children)
            if (c->kind == plat::Kind::Button) definite.push_back(c.get());

    enabled = false;
    w = rt.platform.create_web_view();
    auto& log = rt.platform.log;
    w->on_loaded = [&log](const std::string& url) { log.write("CallOnLoaded[" + url + "]"); };
    // With toil at 1.5 the margins are 300 and the buttons go to hei − 150, half a margin in.
    int m = static_cast<int>(prior::toil * 200.0f);
    w->margins = {0, m, 0, m};
    w->visible = true;
    w->load(PageAddress());
    float y = static_cast<float>(prior::hei - static_cast<double>(prior::toil * 100.0f));
    for (auto* b : definite) b->set_position({b->pos.x, y, 0});
    if (prior::moan) prior::moan->Indication(true);
}

void renouned::Obvious() { prior::ReturnToCaller(); }

void renouned::Overt() {
    if (w->can_go_back()) w->go_back();
}

void renouned::Explicit() {
    if (w->can_go_forward()) w->go_forward();
}

}  // namespace core
