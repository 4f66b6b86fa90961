/*
 * Checks sound_device::version_at_least against reported version strings, including two-part and
 * one-part versions. An empty, non-numeric or null string never counts as new enough, even against
 * 0.0.0.
 */
#include "sound/backends/server_library.h"

#include <gtest/gtest.h>

namespace {

// One table row. "1.2" passing 0.3.49 and "1" passing 1.0.0 show that a reported version with
// fewer parts is still compared, not rejected.
struct VersionCase {
  const char* reported;  // as the library reports itself
  int major, minor, micro;
  bool at_least;
};

// clang-format off
const VersionCase kVersionCases[] = {
    // reported     wanted       at least
    {"0.3.65",      0, 3, 49,    true},
    {"0.3.49",      0, 3, 49,    true},
    {"0.3.48",      0, 3, 49,    false},  // pw_buffer ends before `requested`
    {"0.3.5",       0, 3, 49,    false},
    {"1.0.0",       0, 3, 49,    true},
    {"1.2",         0, 3, 49,    true},
    {"16.1",        1, 0, 0,     true},   // libpulse's "major.minor"
    {"0.9.21",      1, 0, 0,     false},
    {"1",           1, 0, 0,     true},
    {"",            0, 0, 0,     false},
    {"unknown",     0, 0, 0,     false},
    {nullptr,       0, 0, 0,     false},
};
// clang-format on

TEST(ServerLibraryTest, ALibraryIsNewEnoughByTheVersionItReports) {
  for (const VersionCase& c : kVersionCases) {
    SCOPED_TRACE(c.reported ? c.reported : "(none)");
    EXPECT_EQ(sound_device::version_at_least(c.reported, c.major, c.minor, c.micro), c.at_least);
  }
}

}  // namespace
