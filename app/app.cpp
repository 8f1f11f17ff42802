/*
 * Builds the single description of the app from which the window program and the benchmarks start.
 * It holds a function that installs the core and then each scene group into a runtime, the name of
 * the first scene, and a start that skips the title.
 */
#include "app/app.h"

#include "core/install.h"
#include "platform/runtime.h"
#include "scenes/devices/install.h"
#include "scenes/dns/dns.h"
#include "scenes/ftp/ftp.h"
#include "scenes/icmp/icmp.h"
#include "scenes/lan/lan.h"
#include "scenes/network/spacious.h"
#include "scenes/stratum/stratum.h"
#include "scenes/port/port.h"
#include "scenes/legend/tangible.h"
#include "scenes/letter/letter.h"
#include "scenes/subnet/ip.h"
#include "scenes/tcp/tcp.h"
#include "scenes/vpn/vpn.h"
#include "scenes/web/web.h"

// Built on the first call and shared afterwards, so repeated calls return the same object.
const plat::AppDefinition& netreel_app() {
    static const plat::AppDefinition app{
        [](plat::Runtime& rt) {
            core::install(rt);
            lan::install(rt);
            network::install(rt);
            devices::install(rt);
            dns::install(rt);
            icmp::install(rt);
            ftp::install(rt);
            legend::install(rt);
            port::install(rt);
            mail::install(rt);
            subnet::install(rt);
            transport::install(rt);
            vpn::install(rt);
            layer::install(rt);
            web::install(rt);
        },
        "set_about",
        [](plat::Runtime& rt) { core::start_without_title(rt); },
    };
    return app;
}
