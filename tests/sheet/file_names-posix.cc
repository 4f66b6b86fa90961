// A POSIX file name is any bytes but the slash and NUL, which never reach it:
// every name names its sheet as typed.
#include "sheet/file_names.h"

namespace {

// clang-format off
constexpr PlatformFileName kNames[] = {
    // name                   file
    {"\xff\xfe\xc3( bad",     "\xff\xfe\xc3( bad_stats.txt"},  // not UTF-8
    {"Ayla: the Bold",        "Ayla: the Bold_stats.txt"},
    {"What?",                 "What?_stats.txt"},
    {"Star*",                 "Star*_stats.txt"},
    {"The \"Quiet\" One",     "The \"Quiet\" One_stats.txt"},
    {"<Ayla>",                "<Ayla>_stats.txt"},
    {"a|b",                   "a|b_stats.txt"},
    {"NUL.x",                 "NUL.x_stats.txt"},
    {"Con .txt",              "Con .txt_stats.txt"},
    {"CON",                   "CON_stats.txt"},
};
// clang-format on

}  // namespace

const std::span<const PlatformFileName> kPlatformFileNames = kNames;
