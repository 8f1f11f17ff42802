// What the lesson tells, as the log lists it: one run script per contents and level, the second preface
// message of a chained run, and the log composed from the messages told so far.
#include "scenes/letter/letter.h"

namespace mail {

// The row order is fixed by contents + 6 × (level − 1): Imap at level 2 is 4 + 6 = 10, the
// eleventh row. The first number of an entry is the speaker, which ComposeLog turns into a name.
// The pile values in Restores count entries of these rows, so adding or removing one means
// correcting the later chapters there.
void letter::Lay() {
    // The code bits are part of the message text, so the log names them in front of what the
    // segment carries.
    const std::string psh = "(PSH) ", ack = "(ACK) ", both = "(ACK)+(PSH) ";
    const std::string syn_ack = Sentences(G::uu5, G::upa02);
    stack = {
        {{0, um200}, {1, um21}, {1, G::upa22}},
        {{0, um23}, {1, um24}, {0, um200}, {1, um21}, {1, G::upa22}},
        {{0, um202 + um240}, {1, um25}, {0, um26}, {1, G::up27}, {1, um21}, {1, G::upa22}},
        {{2, um28}, {2, um29}, {3, um30}, {2, um36}, {3, G::uc30}, {3, um322 + um48}},
        {{2, um28}, {2, um29}, {3, um30}, {2, G::um31}, {3, um35}, {3, um49}},
        {{2, um28}, {2, um29}, {3, um240}, {2, G::up34}, {2, um33}, {3, um37}},
        {{0, um200}, {0, G::upa50}, {1, syn_ack}, {0, G::uu5}, {0, psh + G::uu09}, {1, um38}, {0, G::upa22},
         {1, G::upa50}, {2, syn_ack}, {1, G::uu5}, {1, psh + G::uu09}, {2, um38}, {1, G::upa22 + um42}},
        {{0, um200}, {0, G::upa50}, {1, syn_ack}, {0, G::uu5}, {0, psh + um23}, {1, both + um24}, {0, both + um200},
         {1, um38}, {0, G::upa22}, {1, G::upa50}, {2, syn_ack}, {1, G::uu5}, {1, psh + G::uu09}, {2, um38},
         {1, G::upa22 + um42}},
        {{0, um202}, {0, G::upa51}, {1, syn_ack}, {0, G::uu5}, {0, psh + um240}, {1, both + um25}, {0, both + um26},
         {1, ack + um37}, {1, psh + G::up27 + um39}, {0, G::upa22}, {1, G::upa50}, {2, syn_ack}, {1, G::uu5},
         {1, psh + G::uu09}, {2, um38}, {1, G::upa22 + um42}},
        {{2, psh + um28 + um39}, {2, ack + um29}, {3, um203}, {3, G::upa50}, {2, syn_ack}, {3, G::uu5},
         {3, psh + um30}, {2, both + um36}, {3, ack + G::uc30}, {2, psh + um40}, {3, ack + um322}, {3, um48}},
        {{2, psh + um28 + um39}, {2, ack + um29}, {3, um203}, {3, G::upa50}, {2, syn_ack}, {3, G::uu5},
         {3, psh + um30}, {2, both + G::um31}, {3, ack + um35}, {3, um49}},
        {{2, psh + um28 + um39}, {2, ack + um29}, {3, um204}, {3, G::upa51}, {2, syn_ack}, {3, G::uu5},
         {3, psh + um240}, {2, psh + G::up34}, {2, both + um33}, {3, ack + um37}},
    };
}

// Level 2 has one text for all contents. At level 1 both webmail contents share a text, as do Pop
// and Imap; other values give an empty string.
std::string letter::Mishap() {
    if (G::level == 2) return G::uj47;
    if (G::level != 1) return "";
    switch (G::theme) {
        case Smtp: return um43;
        case Auth: return um44;
        case WebSend:
        case WebReceive: return um45;
        case Pop:
        case Imap: return um46;
        default: return "";
    }
}

std::string letter::ComposeLog() {
    const int i = RunIndex();
    // Covers an index of -1 as well as a script list that Lay has not filled yet.
    if (i < 0 || i >= static_cast<int>(stack.size())) return "";
    core::Lesson::Script named;
    for (auto& [speaker, message] : stack[static_cast<size_t>(i)])
        named.emplace_back(peel.at(static_cast<size_t>(speaker)), message);
    // The receiving runs tell the preface after their first three messages, the sending runs after one.
    const bool receiving = G::theme >= Pop;
    return ScriptedLogText(WithPreface(named, receiving ? 3 : 1, peel[receiving ? PcB : PcA]), true);
}

}  // namespace mail
