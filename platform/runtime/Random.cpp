#include "platform/runtime/Random.h"

#include "platform/runtime/RandomDetail.h"

#include <chrono>
#include <cstdint>

namespace platform {

using detail::RandomState;

namespace {

std::uint64_t reseeds = 0;

} // namespace

void Randomize() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    detail::ReseedAt(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::int32_t Random(std::int32_t n) {
    return detail::Draw(n);
}

namespace detail {

// s[0] is SplitMix of the reseed counter, a bijection of it, so two reseeds of one process never
// share a state whatever the clock says. The other three words carry the clock reading; being
// three distinct words of StateFrom, at least two of them are non-zero.
void ReseedAt(std::uint64_t nanoseconds) {
    const std::uint64_t counterWord = SplitMix(reseeds++);
    RandomState s = StateFrom(nanoseconds ^ RotateLeft(counterWord, 32));
    s[0] = counterWord;
    randomState = s;
}

} // namespace detail
} // namespace platform
