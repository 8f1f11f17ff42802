#include <gtest/gtest.h>

#include <string>

#include "core/lesson.h"
#include "core/prior.h"
#include "tests/support/own_words.h"
#include "tests/support/stage.h"

using core::prior;

namespace {

using Stage = test::Stage<core::Lesson>;

}  // namespace

// The server that accepts a connection says two sentences in one balloon: where the language sets words
// apart one blank stands between them, never none and never two; the no-blank languages join them.
TEST(Sentences, AnAcceptedConnectionsTwoSentencesAreSetApart) {
    struct Case {
        int agenda;
        const char* scene;
        int contents;
    };
    for (const char* locale : test::kAllLocales)
        for (const Case& c : {Case{1, "at_large", 0}, Case{2, "letter", 0}, Case{3, "ftp", 1}}) {
            SCOPED_TRACE(std::string(locale) + " " + c.scene);
            Stage st(test::sized(2160, 1080, locale), c.agenda, c.scene);
            st.open_contents();
            st.h.select("motif", c.contents);
            st.h.select("extent", 1);
            st.press_execute();
            // The acceptance as said, without the blank a language may end it with.
            std::string ok = prior::judicial == 1 ? core::Lesson::NoBlanks(prior::uu5) : prior::uu5;
            while (ok.ends_with(" ")) ok.pop_back();
            // What follows the acceptance where the balloon (or the web lesson's side log) goes on with a
            // second sentence.
            std::string after;
            for (int tick = 10; tick < 3000 && after.empty() && st.s().enabled; tick += 10) {
                st.through(tick);
                const std::string& now = st.text("seM");
                for (size_t at = now.find(ok); at != std::string::npos && after.empty(); at = now.find(ok, at + 1)) {
                    const std::string rest = now.substr(at + ok.size());
                    if (!rest.empty() && rest.find_first_not_of(' ') != std::string::npos &&
                        rest[rest.find_first_not_of(' ')] != '\n')
                        after = rest;
                }
            }
            ASSERT_FALSE(after.empty()) << "the server never accepts with a second sentence";
            if (prior::judicial == 1) {
                EXPECT_NE(after[0], ' ') << after;
            } else {
                EXPECT_TRUE(after[0] == ' ' && after[1] != ' ') << after;
            }
        }
}
