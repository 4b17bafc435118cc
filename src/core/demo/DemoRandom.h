#pragma once
// The demo bank's own random numbers: xoshiro256** seeded through splitmix64.
// The standard library's distributions differ between library versions, so the
// generator draws everything from this, and the same seed gives the same bank
// everywhere.
#include <QtGlobal>
#include <cstdint>

namespace mirel::demo {

__extension__ typedef unsigned __int128 DemoUInt128;

class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) {
        std::uint64_t x = seed;
        for (auto& s : s_)
            s = splitmix(x);
    }

    // A separate stream for one part of the bank, so adding draws to one part
    // leaves the others unchanged.
    DemoRandom fork(std::uint64_t salt) { return DemoRandom(next() ^ (salt * 0x9E3779B97F4A7C15ull)); }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // 0 .. n-1 (n > 0), by multiply-shift: no modulo bias worth speaking of at
    // these sizes, and identical on every platform.
    qint64 below(qint64 n) {
        return qint64((static_cast<DemoUInt128>(next()) * static_cast<std::uint64_t>(n)) >> 64);
    }
    qint64 between(qint64 lo, qint64 hi) { return lo + below(hi - lo + 1); } // inclusive
    bool perMille(int p) { return below(1000) < p; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[below(qint64(N))]; }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t s_[4];
};

} // namespace mirel::demo
