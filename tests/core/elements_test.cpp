// The typed names the logic and the window share.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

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

// The timers' fixed intervals and the picture lists' sizes, written out again
// from the window's design, so a value mistyped in the shared table (which
// the window reads to set up its timers and to check its pictures) fails.
TEST(WindowTables, TimersAndPictureListsAreTheWindowsOwn) {
    const std::map<std::string, int> intervals{
        {"Timer1", 150},     {"Timerscatters", 150},   {"Timer4", 100},       {"timerwild", 100},
        {"timerarrow", 100}, {"Timerwincounter", 100}, {"Timerrespin", 4000},
    };
    std::map<std::string, int> found;
    for (const TimerInfo& t : kTimerInfo) found[std::string(t.name)] = t.intervalMs;
    EXPECT_EQ(found, intervals);
    EXPECT_EQ(info(Timer::Timerrespin).name, "Timerrespin");
    EXPECT_EQ(info(Timer::Timer1).name, "Timer1");

    using Size = std::tuple<int, int, int>;  // pictures, width, height
    const std::map<std::string, Size> lists{
        {"None", {0, 0, 0}},
        {"linepics", {50, 30, 20}},
        {"ImageList1", {21, 100, 100}},
        {"ImageList2", {24, 100, 100}},
        {"imglistarrow", {14, 645, 40}},
        {"imagelistcards", {9, 100, 153}},
    };
    std::map<std::string, Size> listed;
    for (const PictureListInfo& l : kPictureListInfo) listed[std::string(l.name)] = {l.count, l.width, l.height};
    EXPECT_EQ(listed, lists);
    EXPECT_EQ(info(PictureList::imagelistcards).name, "imagelistcards");
}

// The recording view fails a test whenever the logic names an element that
// does not exist; that guard is only as good as this check.
TEST(Elements, OnlyMembersThatExistAreValid) {
    EXPECT_TRUE(El(Element::play, 1).valid());
    EXPECT_TRUE(El(Element::play, 6).valid());
    EXPECT_FALSE(El(Element::play, 0).valid());
    EXPECT_FALSE(El(Element::play, 7).valid());
    EXPECT_TRUE(El(Element::flasher, 15).valid());
    EXPECT_FALSE(El(Element::flasher, 16).valid());
    EXPECT_TRUE(El(Element::COINSIN).valid());
    EXPECT_FALSE(El(Element::COINSIN, 1).valid());
}

}  // namespace
}  // namespace velmoran
