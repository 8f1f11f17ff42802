// The one advertising object of the process: the bottom banner and the full-screen advertisement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services.h"

namespace core {

class Admob {
public:
    Admob();
    plat::AdRequest re;
    std::shared_ptr<plat::FullScreenAd> ri;
    std::shared_ptr<plat::Banner> booth;
    int64_t base_period = 0;
    std::string id, idI;

    void Mutter();
    void Interstitial();
    void Indication(bool a);
    void Interstice();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
};

}  // namespace core
