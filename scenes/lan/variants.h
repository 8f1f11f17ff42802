// The chain-step variants of the LAN scene: phase lists, the part of the list this visit runs, and the
// explanation entry, service picture and destination labels of each variant.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lan {

enum class Dest { Faxen, FaxenWebmail, YCompany, Hidden };
enum class Owner { None, MrA, MrB };

struct StepVariant {
    std::vector<int> posterity;   // phases in running order
    int yardstick = 1, bounds = 1;  // 1-based first and last position of this visit
    int attention = 0;            // explanation entry shown at the start of the visit
    int visa = 0;                 // service picture at the destination
    std::array<bool, 3> join00{true, false, false};
    Dest dest = Dest::Faxen;
    std::string dew11;            // destination address label (empty when hidden)
    Owner owner = Owner::None;
    bool mail_server = false;     // the ISP mail server and its label are shown
};

// The standalone lesson (no chain).
StepVariant StandaloneStep(const std::string& realm);

// A chain step: `agenda` 1 web, 2 e-mail, 3 file transfer; `microbe` 2 or 3; `germ` 0 or 2.
StepVariant ChainStep(int agenda, int theme, int level, int microbe, int germ, const std::string& realm,
                     const std::string& file_host, const std::string& smtp_recv_host);

}  // namespace lan
