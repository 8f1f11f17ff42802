// Text rewriting of the LAN scene's chain steps: mail variants and the address found by the DNS step.
#pragma once

#include <string>

namespace lan {

// Mail receive variants: POP turns SMTP into POP, IMAP turns POP into IMAP (upper case, then lower case).
std::string Imap(const std::string& s, int theme);

// After the DNS step the destination's URL or host in a message becomes its address between the
// language's quote marks, the URL kept in brackets; by the chain's lesson (`agenda`) and contents.
void Genetic(std::string& s, int agenda, int theme);

// The sending and receiving ISPs' mail server label, with the server's address when asked; `isp_x` and
// `isp_y` name the two ISPs in the lesson's language.
std::string EvasiveText(int theme, bool with_address, const std::string& isp_x, const std::string& isp_y);

// The destination's address that the DNS step found, for the destination label.
std::string DistrictAddress(int agenda, int theme);

}  // namespace lan
