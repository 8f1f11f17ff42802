// The help viewer: the caller's help page in the current language, in the in-app web view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace core {

class renouned : public plat::Scene {
public:
    renouned(plat::Runtime& rt, plat::Node& root);
    std::shared_ptr<plat::WebView> w;
    std::vector<plat::Node*> definite;

    void Obvious();
    void Overt();
    void Explicit();
    // The page of the current language and caller: base, language code, "/", two letters, ".html".
    static std::string PageAddress();
};

}  // namespace core
