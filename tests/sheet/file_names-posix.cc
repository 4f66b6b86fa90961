// A POSIX file name is any bytes but the slash and NUL, which never reach it:
// every name names its sheet as typed.
#include "sheet/file_names.h"

namespace {

// clang-format off
constexpr PlatformFileName kNames[] = {
    // name                   file
    {"\xff\xfe\xc3( bad",     "\xff\xfe\xc3( bad_stats.txt"},  // not UTF-8
    {"Who? <A|B> *\"x\"",     "Who? <A|B> *\"x\"_stats.txt"},
    {"a:b",                   "a:b_stats.txt"},
    {"nul.x",                 "nul.x_stats.txt"},
};
// clang-format on

}  // namespace

const std::span<const PlatformFileName> kPlatformFileNames = kNames;
