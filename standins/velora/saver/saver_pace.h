// How fast a drawing run shown to a person goes. The modules were written for machines on which a
// continue call took a good part of a frame; on today's machines a module that does not pace
// itself would be over before anyone saw it (a dissolve done in a tenth of a second, worms that
// jump about). Shown in the window, the host spaces the continue calls at a rate of its own;
// a module that takes longer between its calls than that (one that paces itself by the tick
// count) is never held. Headless runs have no pace: their script moves the virtual clock.
#pragma once

#include <cstdint>

namespace velora_host {

// Continue calls per second: FADE's dissolve of a 640×480 screen (4096 calls) takes about ten
// seconds, and three worms make about a hundred steps a second, a step or two per frame shown.
inline constexpr uint32_t default_calls_per_second = 400;
inline constexpr uint32_t most_calls_per_second = 10000;
// Calls due within one frame of the window (about 60 a second) run one after another at the
// start of that frame: the window shows them together anyway, and the host then wakes once a
// frame instead of once a call, which costs far less of a core.
inline constexpr uint64_t batch_ms = 16;
// The host's own key in WIN.INI's section of the screen savers.
inline constexpr const char* pace_section = "Idle Visions";
inline constexpr const char* pace_key = "Host Calls Per Second";

// The rate WIN.INI sets; the default where the key is missing, 0 or beyond the most.
uint32_t configured_calls_per_second();

// The schedule of the calls: each call has its slot one interval after the one before, counted
// from where a run of paced calls started, so the rate holds on average however the ticks round;
// a call is due at the start of the batch that holds its slot.
class CallPace {
  public:
    explicit CallPace(uint32_t calls_per_second);

    // The tick a call made at `now` waits for (`now` itself when it may go on at once).
    uint64_t due(uint64_t now);

  private:
    uint64_t slot(uint64_t call) const;
    uint64_t batch_start(uint64_t tick) const;

    uint32_t calls_per_second_;
    uint64_t start_ = 0;
    uint64_t calls_ = 0;
    bool started_ = false;
};

}  // namespace velora_host
