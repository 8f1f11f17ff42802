/*
 * Sets up the DNS lesson's stage and connects its controls, either for a lesson on its own or for
 * one step in a chain of lessons. start() loads the current language's texts first, then
 * ChainStep() chooses between StandaloneSetUp() and ChainSetUp(), and the final captions depend on
 * the pastor value found after that. In a chain, the name to resolve follows from prior's agenda
 * and theme, with the host names taken from the settings. The same ChainStep() test later
 * separates the two uses in Take_over() and AtLastChapter().
 */
#include "scenes/dns/dns.h"

#include "core/fields.h"
#include "platform/format.h"
#include "platform/runtime.h"

namespace dns {

using core::prior;

namespace {

// Puts a bar between values but not before the first: 1, 0, 2, 36 gives "1|0|2|36". An empty
// container gives an empty string.
template <class C> std::string join_ints(const C& c) {
    std::string o;
    for (auto v : c) o += (o.empty() ? "" : "|") + std::to_string(v);
    return o;
}

const plat::Color kGreen{0, 1, 0, 1};
const plat::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const plat::Color kMagenta{1, 0, 1, 1};

}  // namespace

// Reads the host names from the settings on each call, so both set-ups work with current values.
// The key for smtp_host is smtp_recv_host, unlike the others, which match their members.
Hosts Hosts::FromSettings() {
    auto v = plat::setting_placeholders(prior::platform());
    Hosts h;
    h.web_host = v["web_host"];
    h.site_domain = v["site_domain"];
    h.site_name = v["site_name"];
    h.file_host = v["file_host"];
    h.smtp_host = v["smtp_recv_host"];
    h.pop_host = v["pop_host"];
    h.imap_host = v["imap_host"];
    return h;
}

Dns::Dns(plat::Runtime& rt, plat::Node& root)
    : Lesson(rt, root, Config{.base = "dns", .contents_panel = "demonstrate", .jump_sets_chapter = false}) {
    first = true;
    Texts(plat::load_catalogue(prior::platform(), "us", "dns"));
    // The order matters: Bilingual() turns the entries into the options of outfit[3] one by one,
    // so an entry's position is its option number. Counting from 0, "---" is 0 and .jp is 36.
    district = {{"---", ""},
                {".ar", "Argentina"},          {".at", "Austria"},        {".au", "Australia"},
                {".bd", "Bangladesh"},         {".be", "Belgium"},        {".bg", "Bulgaria"},
                {".br", "Brazil"},             {".ca", "Canada"},         {".ch", "Switzerland"},
                {".cl", "Chile"},              {".cm", "Cameroon"},       {".cn", "China"},
                {".co", "Colombia"},           {".cu", "Cuba"},           {".cz", "Czech"},
                {".de", "Germany"},            {".dk", "Denmark"},        {".do", "Dominican"},
                {".eg", "Egypt"},              {".es", "Spain"},          {".eu", "Eurbribean Union"},
                {".fi", "Finland"},            {".fr", "France"},         {".gh", "Ghana"},
                {".gr", "Greece"},             {".hk", "Hong Kong"},      {".hr", "Croatia"},
                {".hu", "Hungary"},            {".id", "Indonesia"},      {".ie", "Ireland"},
                {".il", "Israel"},             {".in", "India"},          {".iq", "Iraq"},
                {".ir", "Iran"},               {".it", "Italy"},          {".jp", "Japan"},
                {".kr", "Korea"},              {".lt", "Lithuania"},      {".mx", "Mexico"},
                {".my", "Malaysia"},           {".nl", "Netherlands"},    {".no", "Norway"},
                {".nz", "New Zealand"},        {".pk", "Pakistan"},       {".pl", "Poland"},
                {".pt", "Portugal"},           {".ro", "Romania"},        {".ru", "Russian Federation"},
                {".sa", "Saudi Arabia"},       {".se", "Sweden"},         {".sg", "Singapore"},
                {".sk", "Slovakia"},           {".th", "Thailand"},       {".tr", "Turkey"},
                {".tw", "Taiwan"},             {".uk", "United Kingdom"}, {".us", "United States"},
                {".ve", "Venezuela"},          {".vn", "Viet Nam"},       {".za", "South Africa"}};

    // Connects control names to methods. The names match the methods except Leave_out, which runs
    // Progressive(). f is captured by value because the loop variable is gone when a control
    // fires.
    for (auto [n, f] : std::initializer_list<std::pair<const char*, void (Dns::*)()>>{
             {"Drop_in", &Dns::Drop_in},           {"Distract", &Dns::Distract},   {"Admit", &Dns::Admit},
             {"Put_together", &Dns::Put_together}, {"Take_over", &Dns::Take_over}, {"Leave_out", &Dns::Progressive}})
        plat::Scene::on(n, [this, f] { (this->*f)(); });

    // Builds a field with a getter and no setter, used for the lists that are exposed as joined
    // text only.
    auto ro = [](std::function<std::string()> g) { return plat::Field{std::move(g), nullptr}; };
    for (auto [n, v] : {std::pair{"urlAll", &urlAll}, {"domain", &domain}, {"ad1", &ad1}, {"ad2", &ad2},
                        {"pastT", &pastT}})
        fields[n] = core::text_field(*v);
    fields["lane"] = core::int_list_field(lane);
    fields["incur"] = core::int_field(incur);
    fields["pastor"] = core::int_field(pastor);
    fields["past"] = ro([this] { return join_ints(past); });
    fields["piles"] = ro([this] { return join_ints(piles); });
}

// Each text's member name doubles as its catalogue key, so renaming a member in DNS_TEXTS also
// changes the key looked up.
void Dns::Texts(const plat::Catalogue& c) {
#define DNS_APPLY_TEXT(n) c.apply(#n, n);
    DNS_TEXTS(DNS_APPLY_TEXT)
#undef DNS_APPLY_TEXT
}

// In English only dn0 and dn1 are loaded, since the constructor has already applied the other
// English texts. Other languages replace the whole set.
void Dns::Bilingual() {
    if (prior::scrape == prior::us) {
        auto c = plat::load_catalogue(prior::platform(), "us", "dns");
        c.apply("dn0", dn0);
        c.apply("dn1", dn1);
    } else {
        auto c = plat::load_catalogue(prior::platform(), prior::code(prior::scrape), "dns");
        // The root keeps its English speaker name everywhere but in Japanese.
        std::string root = ud9;
        Texts(c);
        if (prior::scrape != prior::ja) ud9 = root;
        c.apply("dn0", dn0);
        c.apply("dn1", dn1);
    }
    std::vector<std::string> countries;
    // Gives options such as ".jp(Japan)"; the first entry, having no country, becomes "---()".
    for (auto& [code, country] : district) countries.push_back(code + "(" + country + ")");
    get<plat::Dropdown>("outfit[3]").set_options(countries);
}

// The order counts: Bilingual() must come before the captions that use its texts, and the set-up
// before the test of pastor, which ChainSetUp() may set to 1. Whether drop_in is visible is
// finally decided by the set-up, not by the menu test.
void Dns::start() {
    Banner(false);
    Bilingual();
    const bool menu = prior::whole.size() == 1;
    obj("demonstrate").set_active(menu);
    obj("drop_in").set_active(menu);
    for (const char* p : {"by_way_of", "comprehensive", "all_the_way"}) obj(p).set_active(false);
    Commence();

    if (ChainStep()) ChainSetUp();
    else StandaloneSetUp();

    Lbl("subject").set_text("DNS");
    Lbl("deal").set_text(ud20);
    prior::Dtint(1, digit);
    Lbl("vaccine1").set_text("UDP");
    Lbl("pharmacy0").set_text(prior::u30);
    Lbl("vaccine0").set_text(prior::u31);
    Lbl("dew3").set_text(prior::uc22);
    Lbl("affirm1").set_text(ud12);
    Lbl("affirm2").set_text(ud13);
    Lbl("aspect").set_text(prior::uc5);
    first2 = false;

    Ubiquitous();
    obj("conduct").set_active(true);
    obj("all_the_way").set_active(false);
    Lbl("note").set_text(aware_of);
    Lbl("explain").set_text("DNS " + prior::u18);
    StandardCaptions("DNS");
    Comprehension();

    Lbl("target1").color = prior::pale;
    Lbl("dewip0").color = prior::pale;
    Lbl("dewip2").color = kYellow;
    // For a mail server lookup the captions change and the run begins at tick 400 instead of at
    // the start.
    if (pastor == 1) {
        Lbl("target0").set_text(ud18);
        Lbl("dewdns").set_text(ud15);
        get<plat::Image>("rou").color = kMagenta;
        t = 400;
    } else {
        Lbl("dewdns").set_text(ud11);
    }
}

// The lesson on its own begins with the web host under https and keeps drop_in visible so that the
// address can be changed.
void Dns::StandaloneSetUp() {
    const Hosts hosts = Hosts::FromSettings();
    get<plat::Image>("pc").color = prior::whi;
    Lbl("federal").set_text("https://" + hosts.web_host);
    past = {1, 0, 2, 36};
    pastT = hosts.site_name;
    Decompose();
    obj("drop_in").set_active(true);
    obj("abreast0").set_active(false);
}

// Derives the address from the chain's current step. The defaults are the web host with http,
// scheme 0 and owner uc12; the branches below change only what differs, so agenda 2 with theme 2
// keeps them all.
void Dns::ChainSetUp() {
    const Hosts hosts = Hosts::FromSettings();
    get<plat::Image>("pc").color = kGreen;
    get<plat::Image>("opp2").color = kYellow;
    PreStepLegend();

    const int a = prior::agenda, th = prior::theme;
    std::string host = "http://" + hosts.web_host;
    int scheme = 0;
    const std::string* owner = &prior::uc12;
    if (a == 1) {
        // Under agenda 1, theme 0 stays with http and scheme 0; every other theme gets https and
        // scheme 1.
        if (th != 0) {
            host = "https://" + hosts.web_host;
            scheme = 1;
        }
    } else if (a == 2) {
        // Mail hosts are shown bare, without a scheme prefix. Themes 0 and 1 look up the SMTP host
        // and set pastor, which start() reads afterwards; 3 and 4 look up the POP and IMAP hosts.
        // Theme 5 keeps the web address and changes only the owner.
        if (th == 0 || th == 1) {
            host = hosts.smtp_host;
            scheme = 4;
            pastor = 1;
        } else if (th == 3 || th == 4) {
            host = th == 3 ? hosts.pop_host : hosts.imap_host;
            scheme = th == 3 ? 5 : 6;
            owner = &prior::uc11;
            get<plat::Image>("opp2").color = kMagenta;
        } else if (th == 5) {
            owner = &prior::uc11;
        }
    } else {
        // Any agenda other than 1 and 2 means file transfer: theme 4 gives scp and scheme 3, the
        // rest ftp and scheme 2.
        host = (th == 4 ? "scp://" : "ftp://") + hosts.file_host;
        scheme = th == 4 ? 3 : 2;
    }
    urlAll = host;
    Lbl("federal").set_text(host);
    // Silent: the set-up composes nothing from the panel, it only records the host's scheme.
    get<plat::Dropdown>("outfit[0]").set_value_silent(scheme);
    Lbl("abreast").set_text(*owner);
    obj("abreast0").set_active(true);
    obj("dew1").set_active(false);
    // Runs the same handler as the Admit control, so the chain goes through the step a user would
    // trigger. It comes after urlAll and the scheme are set and before ad1 and ad2 are copied to
    // their labels.
    Admit();
    obj("drop_in").set_active(false);
    Lbl("dewip0").set_text(ad1);
    Lbl("dewip2").set_text(ad2);
}

void Dns::Ubiquitous() {
    for (const char* n : {"pharmacy0", "vaccine0", "thus", "dew1", "dewopp", "dewopp2", "dewip0", "dewip2", "dew3",
                          "dewdns", "prompt", "note", "aspect"})
        prior::Widespread(Lbl(n), 1);
    // The explanation text is the panel's `note` itself, set a little smaller than the stage's texts.
    prior::Widespread(Lbl("note"), 0.9f);
}

// On its own the lesson goes on with Bruize(1) and does not start the run here.
void Dns::Take_over() {
    obj("conduct").set_active(false);
    if (!ChainStep()) {
        Bruize(1);
        return;
    }
    // A chain step's explanation starts its run, but a finished run stays finished with its chain panel.
    if (t < EndTick()) Run();
}

void Dns::AfterRestart() { bribe = true; }

// In a chain the last chapter stops the per-frame step and calls Veer(). On its own the lesson
// returns at once and enabled stays as it was.
void Dns::AtLastChapter() {
    if (!ChainStep()) return;
    enabled = false;
    Veer();
}

// Normally the next line after germ. With agenda 2 and microbe 3 one more line is skipped, but
// only for the themes for which ChainSetUp() picks a mail host: germ 5 gives 7 instead of 6.
// Themes 2 and 5 advance by one.
int Dns::MarkerLineForNext() const {
    const int th = prior::theme;
    bool mail_both = prior::agenda == 2 && prior::microbe == 3 && (th == 0 || th == 1 || th == 3 || th == 4);
    return prior::germ + (mail_both ? 2 : 1);
}

void install(plat::Runtime& rt) {
    rt.register_scene("dns", [](auto& r, auto& n) { return std::make_unique<Dns>(r, n); });
}

}  // namespace dns
