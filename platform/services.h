// The services the platform offers scene code besides its objects: clock, random numbers, debug log,
// system language, URL opener, screen, and stand-ins for the in-app web view and the ads service.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace plat {

// Local date-time in ticks of 100 ns, replaceable so tests can move time on.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t local_ticks() const;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t start) : now_(start) {}
    int64_t local_ticks() const override { return now_; }
    // The latest moment the app's date arithmetic knows: the last tick of the year 9999.
    static constexpr int64_t kLastTick = 3'155'378'975'999'999'999LL;
    // Moves the clock on by s seconds; false, with the clock unchanged, when s is not a finite number of
    // zero or more or would carry the clock past kLastTick.
    bool advance_seconds(double s);

private:
    int64_t now_;
};

// One process-wide generator, seeded once; a test may reseed it for repeatable runs.
class Random {
public:
    Random();
    explicit Random(uint64_t seed) : gen_(seed) {}
    void reseed(uint64_t seed) { gen_.seed(seed); }
    // 0 up to bound - 1; a bound of 1 or less gives 0. A queued value inside the range is taken first.
    int below(int bound);
    // Values the next draws return, in order, so a test can choose what a lesson draws. A value outside
    // the range of the draw that meets it is passed to `refused` and dropped.
    void queue(const std::vector<int>& values) { queued_.insert(queued_.end(), values.begin(), values.end()); }
    size_t queued() const { return queued_.size(); }
    std::function<void(int value, int bound)> refused;

private:
    std::mt19937_64 gen_;
    std::deque<int> queued_;
};

class DebugLog {
public:
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool echo = false;  // the app mirrors the log on stderr

    // A file the app needs is missing or damaged ("PATH: reason"): written once, however often it is met,
    // and kept for the window, which shows it on an error screen rather than a blank or half-empty picture.
    void asset_fault(const std::string& line);
    const std::vector<std::string>& asset_faults() const { return faults_; }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> faults_;
};

enum class SystemLanguage {
    English, Spanish, ChineseSimplified, ChineseTraditional, ChinesePlain, Japanese, Korean, German,
    French, Portuguese, Italian, Russian, Arabic, Other
};

// From LC_ALL, LC_MESSAGES, LANG (the first one set): "zh_CN", "zh_TW", "zh_Hans" are told apart from "zh".
SystemLanguage language_from_locale(const std::string& locale);
std::string environment_locale();

// Opens an address outside the app; the default runs xdg-open without a shell.
class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url, std::string& error);

private:
    std::string program_;
};

class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url, std::string&) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

struct Screen {
    int width = 1280, height = 720;
    int target_fps = 60;
    bool keep_awake = false;
};

// In-app web view stand-in: keeps the page history and reports loads; it fetches nothing.
class WebView {
public:
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    Margins margins;
    bool visible = false;
    std::function<void(const std::string&)> on_loaded;

    void load(const std::string& url);
    bool can_go_back() const { return index_ > 0; }
    bool can_go_forward() const { return index_ + 1 < static_cast<int>(history_.size()); }
    void go_back();
    void go_forward();
    std::string current() const { return index_ >= 0 ? history_[index_] : std::string(); }
    const std::vector<std::string>& history() const { return history_; }

private:
    friend class Platform;
    std::vector<std::string> history_;
    int index_ = -1;
    std::deque<std::string> pending_loaded_;
};

// Ads service stand-in. Requests, banners and full-screen ads have the states the app expects;
// their events are queued and delivered on the logic thread at the start of a frame.
struct AdRequest {};

class Banner {
public:
    std::string unit;
    bool loaded_with_request = false;
    bool shown = false;
    void load(const AdRequest&) { loaded_with_request = true; }
    void show() { shown = true; }
    void hide() { shown = false; }
};

class FullScreenAd {
public:
    enum class State { Created, Loading, Loaded, Failed, Shown, Closed, Destroyed };
    std::string unit;
    State state = State::Created;
    std::function<void()> on_loaded, on_closed, on_leaving;
    std::function<void(const std::string&)> on_failed;
    void load(const AdRequest&) { state = State::Loading; }
    bool is_loaded() const { return state == State::Loaded; }
    void show() { if (state == State::Loaded) state = State::Shown; }
    void destroy();
};

class Ads {
public:
    std::shared_ptr<Banner> create_banner(const std::string& unit);
    std::shared_ptr<FullScreenAd> create_full_screen(const std::string& unit);
    std::shared_ptr<Banner> banner() const { return banner_.lock(); }
    std::shared_ptr<FullScreenAd> full_screen() const { return full_.lock(); }
    int full_screen_created = 0;

    // What the service reports, queued for the next frame: "loaded", "failed", "closed", "leave".
    void raise(const std::string& event, const std::string& message = {});
    void deliver();

private:
    std::weak_ptr<Banner> banner_;
    std::weak_ptr<FullScreenAd> full_;
    std::deque<std::pair<std::string, std::string>> queue_;
};

}  // namespace plat
