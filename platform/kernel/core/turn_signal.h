// Hands the baton to one waiting thread. The taker spins briefly before it sleeps: a task usually
// gets its turn back within microseconds (a reply, a round of the scheduler), and waking a
// sleeping thread costs several times that. With a single processor to run on, spinning would
// only keep the giver from running, so the taker sleeps at once.
#pragma once

#include <sched.h>

#include <atomic>
#include <cstdint>

namespace platform {

class TurnSignal {
  public:
    void give() {
        state_.store(1, std::memory_order_release);
        state_.notify_one();
    }

    void take() {
        static const uint32_t spin_limit = usable_processors() > 1 ? spin_iterations : 0;
        for (uint32_t spin = 0; spin < spin_limit; ++spin) {
            if (state_.load(std::memory_order_relaxed) == 1 &&
                state_.exchange(0, std::memory_order_acquire) == 1) {
                return;
            }
            pause();
        }
        while (state_.exchange(0, std::memory_order_acquire) != 1) {
            state_.wait(0, std::memory_order_relaxed);
        }
    }

  private:
    static constexpr uint32_t spin_iterations = 2000;

    static int usable_processors() {
        cpu_set_t set;
        return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    }

    static void pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<uint32_t> state_{0};
};

}  // namespace platform
