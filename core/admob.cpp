/*
 * Requests a banner and a full-screen advertisement on construction and shows them when asked.
 * Mutter stores both unit ids and the request that Interstitial reuses, so it has to run first.
 * Interstice decides whether the full-screen one appears, and its closing event leads back to
 * Interstitial for a replacement.
 */
#include "core/admob.h"

#include "core/prior.h"
#include "platform/runtime.h"

namespace core {

Admob::Admob() {
    Mutter();
    Interstitial();
}

void Admob::Mutter() {
    id = prior::setting("ad_banner_unit");
    idI = prior::setting("ad_fullscreen_unit");
    re = plat::AdRequest{};
    booth = prior::platform().ads.create_banner(id);
    booth->load(re);
}

void Admob::Interstitial() {
    // The advertisement it replaces may still be loading: unhook it first so its late events go nowhere.
    if (ri) ri->destroy();
    ri = prior::platform().ads.create_full_screen(idI);
    ri->load(re);
    // The handlers capture this, so the object has to stay alive at the same address while the
    // advertisement can still raise events.
    ri->on_loaded = [this] { HandleOnAdLoaded(); };
    ri->on_failed = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
    ri->on_closed = [this] { HandleOnAdClosed(); };
    ri->on_leaving = [this] { HandleOnAdLeavingApplication(); };
}

void Admob::Indication(bool a) {
    if (!booth) Mutter();
    if (a) booth->show();
    else booth->hide();
}

void Admob::Interstice() {
    if (prior::evokation < 30) prior::Provocation();
    if (!ri || !ri->is_loaded()) {
        Interstitial();
        return;
    }
    int64_t now = prior::platform().clock->local_ticks();
    // With base_period at 0, the first call that finds a loaded advertisement only starts the
    // interval. Later calls need 1810000000 ticks to have passed; a draw of 1 returns without
    // moving base_period, so the next call may draw again.
    if (base_period > 0) {
        if (now - base_period < 1810000000LL) return;
        if (prior::Ran(2) == 1) return;
        ri->show();
    }
    base_period = now;
}

void Admob::HandleOnAdLoaded() { prior::platform().log.write("HandleAdLoaded event received"); }

void Admob::HandleOnAdFailedToLoad(const std::string& message) {
    prior::platform().log.write("HandleFailedToReceiveAd event received with message: " + message);
}

void Admob::HandleOnAdClosed() {
    prior::platform().log.write("HandleAdClosed event received");
    ri->destroy();
    Interstitial();
}

void Admob::HandleOnAdLeavingApplication() { prior::platform().log.write("HandleAdLeavingApplication event received"); }

}  // namespace core
