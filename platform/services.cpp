/*
 * Gives scene code local time, random draws, a log, the system language, a way to open addresses,
 * page history and advertisement states. Effects that belong to a later moment are queued instead
 * of happening in the call: page loads collect in pending_loaded_, and advertisement events wait
 * in queue_ until deliver() checks them against the current advertisement's state. The language is
 * found in two steps: environment_locale() picks the name and language_from_locale() classifies
 * it.
 */
#include "platform/services.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace plat {

int64_t Clock::local_ticks() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Ticks since 0001-01-01 in local time, the form the pacing clock compares.
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    int64_t utc_ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // Only the offset comes from the broken-down time, so the fraction of a second in utc_ticks
    // survives. tm_gmtoff counts seconds east of UTC: nine hours ahead is 32,400 s, or
    // 324,000,000,000 ticks.
    return kEpochTicks + utc_ticks + static_cast<int64_t>(local.tm_gmtoff) * 10'000'000LL;
}

bool ManualClock::advance_seconds(double s) {
    // Checked in floating point first: converting a step out of the integer range is undefined.
    if (!std::isfinite(s) || s < 0 || s > static_cast<double>(kLastTick - now_) / 10'000'000.0) return false;
    int64_t step = static_cast<int64_t>(s * 10'000'000.0);
    // Checked again in integers: a tick count this large may not fit a double exactly, so the
    // limit above can be rounded up and let through a step that is slightly too long.
    if (step > kLastTick - now_) return false;
    now_ += step;
    return true;
}

Random::Random() : gen_(std::random_device{}()) {}

int Random::below(int bound) {
    while (!queued_.empty()) {
        int v = queued_.front();
        queued_.pop_front();
        // A bound of 0 or less counts as 1 here, so a queued 0 is still accepted. With 7 and 2
        // queued and a bound of 5, the 7 is refused and the 2 returned in the same call.
        if (v >= 0 && v < std::max(bound, 1)) return v;
        if (refused) refused(v, bound);
    }
    // Answered without the generator, so a draw that has no choice leaves a seeded sequence where
    // it was.
    if (bound <= 1) return 0;
    std::uniform_int_distribution<int> d(0, bound - 1);
    return d(gen_);
}

void DebugLog::write(const std::string& line) {
    lines_.push_back(line);
    if (echo) std::cerr << line << '\n';
}

void DebugLog::asset_fault(const std::string& line) {
    if (std::find(faults_.begin(), faults_.end(), line) != faults_.end()) return;
    faults_.push_back(line);
    write(line);
}

std::string environment_locale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

SystemLanguage language_from_locale(const std::string& locale) {
    std::string lang = locale.substr(0, locale.find_first_of("_.@-"));
    // The size test covers a name without a separator: for "ja", substr(3) would start past the
    // end and throw. "zh_TW.UTF-8" gives zh, then TW.UTF-8, then the region TW.
    std::string rest = lang.size() < locale.size() ? locale.substr(lang.size() + 1) : std::string();
    std::string region = rest.substr(0, rest.find_first_of(".@"));
    if (lang == "en") return SystemLanguage::English;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "it") return SystemLanguage::Italian;
    if (lang == "ru") return SystemLanguage::Russian;
    if (lang == "ar") return SystemLanguage::Arabic;
    if (lang == "zh") {
        if (region == "CN" || region == "SG" || region == "Hans") return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChinesePlain;
    }
    return SystemLanguage::Other;
}

bool UrlOpener::open(const std::string& url, std::string& error) {
    // The address goes to the opener as one argument; no shell ever sees it.
    pid_t pid = 0;
    const char* argv[] = {program_.c_str(), url.c_str(), nullptr};
    // Returns the error number instead of setting errno, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        error = "cannot start " + program_ + ": " + std::strerror(rc);
        return false;
    }
    // The opener may outlive this call by seconds (a browser starting); a waiting thread reaps it whenever
    // it ends, so that no help page leaves a defunct process behind and the frame never waits for it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void WebView::load(const std::string& url) {
    // Loading after going back drops the pages ahead: with A, B, C and the index on B, loading D
    // leaves A, B, D.
    if (index_ + 1 < static_cast<int>(history_.size())) history_.resize(index_ + 1);
    history_.push_back(url);
    index_ = static_cast<int>(history_.size()) - 1;
    pending_loaded_.push_back(url);
}

void WebView::go_back() {
    if (!can_go_back()) return;
    --index_;
    pending_loaded_.push_back(history_[index_]);
}

void WebView::go_forward() {
    if (!can_go_forward()) return;
    ++index_;
    pending_loaded_.push_back(history_[index_]);
}

void FullScreenAd::destroy() {
    // This state makes deliver() drop events still queued for the advertisement; clearing the
    // handlers also releases what they captured.
    state = State::Destroyed;
    on_loaded = nullptr;
    on_closed = nullptr;
    on_leaving = nullptr;
    on_failed = nullptr;
}

std::shared_ptr<Banner> Ads::create_banner(const std::string& unit) {
    auto b = std::make_shared<Banner>();
    b->unit = unit;
    banner_ = b;
    return b;
}

std::shared_ptr<FullScreenAd> Ads::create_full_screen(const std::string& unit) {
    auto f = std::make_shared<FullScreenAd>();
    f->unit = unit;
    full_ = f;
    ++full_screen_created;
    return f;
}

void Ads::raise(const std::string& event, const std::string& message) { queue_.emplace_back(event, message); }

void Ads::deliver() {
    // An event raised by a handler is delivered in this same call, as the loop runs until the
    // queue is empty.
    while (!queue_.empty()) {
        auto [event, message] = queue_.front();
        queue_.pop_front();
        // Looked up for each event, since a handler may have replaced the advertisement; the
        // shared pointer keeps it alive while its handler runs.
        auto ad = full_.lock();
        if (!ad || ad->state == FullScreenAd::State::Destroyed) continue;
        if (event == "loaded") {
            if (ad->state != FullScreenAd::State::Loading) continue;
            // Set before the handler is called, so that it can already use show(), which works
            // only when Loaded.
            ad->state = FullScreenAd::State::Loaded;
            // Handlers run from copies: a handler may destroy the advertisement and its own handler.
            if (auto h = ad->on_loaded) h();
        } else if (event == "failed") {
            if (ad->state != FullScreenAd::State::Loading) continue;
            ad->state = FullScreenAd::State::Failed;
            if (auto h = ad->on_failed) h(message);
        } else if (event == "closed") {
            if (ad->state != FullScreenAd::State::Shown) continue;
            ad->state = FullScreenAd::State::Closed;
            if (auto h = ad->on_closed) h();
        } else if (event == "leave") {
            if (auto h = ad->on_leaving) h();
        }
    }
}

}  // namespace plat
