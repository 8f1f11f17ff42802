/*
 * Rewrites the LAN scene's texts by plain string replacement, choosing the case from `agenda` and
 * `theme`. Hosts, addresses and language are read from `prior`, and nothing is kept between calls.
 * Genetic changes its argument in place, while the others return a new string.
 */
#include "scenes/lan/chain_text.h"

#include "core/prior.h"
#include "platform/runtime.h"

namespace lan {

using core::prior;
using core::replace_all;

std::string Imap(const std::string& s, int theme) {
    if (theme == 4) return replace_all(replace_all(s, "POP", "IMAP"), "pop", "imap");
    if (theme == 3) return replace_all(replace_all(s, "SMTP", "POP"), "smtp", "pop");
    return s;
}

void Genetic(std::string& s, int agenda, int theme) {
    // These must equal the quote marks in the message, because the last replacement looks for the
    // closing one.
    std::string open = "'", close = "'";
    if (prior::scrape == prior::cn) {
        open = "\xE2\x80\x9C";
        close = "\xE2\x80\x9D";
    } else if (prior::scrape == prior::fr || prior::scrape == prior::ru) {
        open = "\xC2\xAB";
        close = "\xC2\xBB";
    }
    std::string sep = prior::judicial == 1 ? "" : " ";
    std::string url, address = prior::ogIP;
    if (agenda == 3 && theme == 4) {
        s += sep + open + prior::ogIP + close;
        return;
    }
    if (agenda == 3) {
        url = "ftp://" + prior::setting("file_host");
    } else if (agenda == 2) {
        switch (theme) {
            case 0:
            case 1: return;
            case 2:
            case 5: s = replace_all(s, prior::realm, prior::ogIP); return;
            case 3: url = prior::setting("pop_host"); address = prior::yip; break;
            case 4: url = prior::setting("imap_host"); address = prior::yip; break;
            default: url = prior::realm; break;
        }
    } else if (agenda == 1 && theme == 1) {
        url = replace_all(prior::realm, "http", "https");
    } else {
        url = prior::realm;
    }
    // Only a URL directly followed by the closing quote matches, and the opening quote stays: with
    // a space as `sep`, 'U' becomes 'A' (U).
    s = replace_all(s, url + close, address + close + sep + "(" + url + ")");
}

// Other themes give an empty text, which blanks the label. Without the address the line break
// before it stays.
std::string EvasiveText(int theme, bool with_address, const std::string& isp_x, const std::string& isp_y) {
    if (theme == 0 || theme == 1)
        return isp_x + "\n" + prior::setting("smtp_send_host") + "\n" + (with_address ? prior::xip : "");
    if (theme == 3 || theme == 4)
        return isp_y + "\n" + Imap(prior::setting("pop_host") + "\n", theme) + (with_address ? prior::yip : "");
    return "";
}

std::string DistrictAddress(int agenda, int theme) {
    return agenda == 2 && (theme == 0 || theme == 1) ? prior::yip : prior::ogIP;
}

}  // namespace lan
