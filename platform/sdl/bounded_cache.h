// A cache of what the painter made (set texts, tinted pictures, rasters) bounded by the bytes it holds:
// past its budget it lets go what was used longest ago, never what the frame being drawn uses, and a new
// scene lets go at once what only the scene before it used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace plat::sdl {

template <class Key, class Value, class Less = std::less<>>
class BoundedCache {
public:
    struct Slot {
        Value value{};
        size_t bytes = 0;
        uint64_t used = 0;  // the frame it was last used in
    };

    explicit BoundedCache(size_t budget) : budget_(budget) {}

    // The entry of `key`, marked used in `frame`; nullptr when there is none.
    template <class K> Slot* find(const K& key, uint64_t frame) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        it->second.used = frame;
        return &it->second;
    }
    // The entry of `key`, made empty (0 bytes) when there is none; marked used in `frame`.
    Slot& get(const Key& key, uint64_t frame) {
        Slot& s = map_[key];
        s.used = frame;
        return s;
    }
    // Tells what an entry holds now; entries change size as their textures are made.
    void account(Slot& s, size_t bytes) {
        bytes_ = bytes_ - s.bytes + bytes;
        s.bytes = bytes;
    }
    void clear() {
        map_.clear();
        bytes_ = 0;
    }

    // Lets go of what was used longest ago until the cache is within its budget; what `frame` used stays,
    // whatever it holds.
    void trim(uint64_t frame) {
        while (bytes_ > budget_) {
            auto oldest = map_.end();
            for (auto it = map_.begin(); it != map_.end(); ++it)
                if (it->second.used < frame && (oldest == map_.end() || it->second.used < oldest->second.used))
                    oldest = it;
            if (oldest == map_.end()) return;
            erase(oldest);
        }
    }
    // Lets go of every entry not used since `frame`: the first frame of a new scene keeps what it shares
    // with the scene before (buttons, panels, the frame's chrome) and nothing else of it.
    void drop_unused_since(uint64_t frame) {
        for (auto it = map_.begin(); it != map_.end();)
            it = it->second.used < frame ? erase(it) : std::next(it);
    }

    // Every entry, to count what it holds.
    template <class F> void for_each(F f) {
        for (auto& [key, slot] : map_) f(slot);
    }

    size_t bytes() const { return bytes_; }
    size_t size() const { return map_.size(); }
    size_t budget() const { return budget_; }

private:
    using Map = std::map<Key, Slot, Less>;
    typename Map::iterator erase(typename Map::iterator it) {
        bytes_ -= it->second.bytes;
        return map_.erase(it);
    }

    Map map_;
    size_t budget_;
    size_t bytes_ = 0;
};

}  // namespace plat::sdl
