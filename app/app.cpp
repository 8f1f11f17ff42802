#include "app/app.h"

#include "platform/runtime.h"

const plat::AppDefinition& netreel_app() {
    static const plat::AppDefinition app{
        [](plat::Runtime&) {},
        "set_about",
        [](plat::Runtime&) {},
    };
    return app;
}
