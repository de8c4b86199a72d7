// The typed names the logic and the window share.
#include <gtest/gtest.h>

#include <set>

#include "core/elements.h"

namespace velmoran {
namespace {

// A cue's number is its sound's resource number: the window loads
// RESOURCE_ID_<number> for every cue of the list, so each of 101 to 125 (there
// is no 118) must be there once, or a sound is never loaded.
TEST(SoundCues, AreTheSoundSetsNumbersEachOnce) {
    std::set<int> numbers;
    for (const SoundCue c : kAllSoundCues) numbers.insert(number(c));
    std::set<int> expected;
    for (int n = 101; n <= 125; ++n)
        if (n != 118) expected.insert(n);
    EXPECT_EQ(numbers, expected);
}

}  // namespace
}  // namespace velmoran
