#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/texts.h"
#include "tests/support/harness.h"

namespace {

std::vector<std::string> labels(const std::string& host) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t dot; (dot = host.find('.', from)) != std::string::npos; from = dot + 1)
        out.push_back(host.substr(from, dot - from));
    out.push_back(host.substr(from));
    return out;
}

bool plain_label(const std::string& l) {
    return !l.empty() && l.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
}

}  // namespace

// The DNS lesson resolves these names by their labels, so the settings must keep the shapes it walks:
// www.<site>.co.jp for the web site, <site>.co.jp for the file server, and
// smtp/pop/imap.mail.<isp>.com for the receiving ISP, whose name would otherwise read as a country label.
TEST(ExampleNames, SettingsKeepTheLabelStructureTheDnsLessonResolves) {
    test::Harness h;
    auto set = [&](const char* k) { return h.platform().settings.at(k); };

    auto web = labels(set("web_host"));
    ASSERT_EQ(web.size(), 4u) << set("web_host");
    EXPECT_EQ(web[0], "www");
    EXPECT_TRUE(plain_label(web[1])) << web[1];
    EXPECT_EQ(web[2], "co");
    EXPECT_EQ(web[3], "jp");
    EXPECT_EQ(set("file_host"), web[1] + ".co.jp");

    auto mail = labels(set("mail_domain"));
    ASSERT_EQ(mail.size(), 2u) << set("mail_domain");
    EXPECT_TRUE(plain_label(mail[0])) << mail[0];
    EXPECT_NE(mail[0].size(), 2u) << "a two-character name would be refused as a second-level label";
    EXPECT_NE(mail[0], "co");
    EXPECT_EQ(mail[1], "com");
    EXPECT_EQ(set("smtp_recv_host"), "smtp.mail." + set("mail_domain"));
    EXPECT_EQ(set("pop_host"), "pop.mail." + set("mail_domain"));
    EXPECT_EQ(set("imap_host"), "imap.mail." + set("mail_domain"));
    EXPECT_EQ(set("recipient").substr(set("recipient").find('@')), "@" + set("mail_domain"));

    auto v = plat::setting_placeholders(h.platform());
    EXPECT_EQ(v.at("site_domain"), set("file_host"));
    EXPECT_EQ(v.at("site_name"), web[1]);
    EXPECT_EQ(v.at("realm_secure"), "https://" + set("web_host"));
}
