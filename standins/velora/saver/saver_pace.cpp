#include "standins/velora/saver/saver_pace.h"

#include <algorithm>

#include "win16.h"

namespace velora_host {

uint32_t configured_calls_per_second() {
    const UINT rate = GetProfileInt(pace_section, pace_key, int(default_calls_per_second));
    return rate == 0 || rate > most_calls_per_second ? default_calls_per_second : rate;
}

CallPace::CallPace(uint32_t calls_per_second)
    : calls_per_second_(std::clamp<uint32_t>(calls_per_second, 1, most_calls_per_second)) {}

uint64_t CallPace::slot(uint64_t call) const {
    return start_ + call * 1000 / calls_per_second_;
}

uint64_t CallPace::batch_start(uint64_t tick) const {
    return start_ + (tick - start_) / batch_ms * batch_ms;
}

// A call later than one interval past its slot comes from a module slower than the pace: the
// schedule starts again at it, so the module is not held and earns no burst of quick calls.
uint64_t CallPace::due(uint64_t now) {
    const uint64_t interval = std::max<uint64_t>(1, 1000 / calls_per_second_);
    if (!started_ || now > slot(calls_) + interval) {
        started_ = true;
        start_ = now;
        calls_ = 0;
    }
    return std::max(batch_start(slot(calls_++)), now);
}

}  // namespace velora_host
