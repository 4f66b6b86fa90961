// Windows file names are Unicode, and Windows refuses some characters, takes
// a colon for a stream of another file and a device's name before a dot for
// the device: each of those becomes "_", and a device's name gets a "_"
// before its dot, so that every name gets a sheet of its own.
#include "sheet/file_names.h"

namespace {

// clang-format off
constexpr PlatformFileName kNames[] = {
    // name                   file
    {"\xff\xfe\xc3( bad",     "___( bad_stats.txt"},  // not UTF-8
    {"Ayla: the Bold",        "Ayla_ the Bold_stats.txt"},  // a colon names a stream
    {"What?",                 "What__stats.txt"},
    {"Star*",                 "Star__stats.txt"},
    {"The \"Quiet\" One",     "The _Quiet_ One_stats.txt"},
    {"<Ayla>",                "_Ayla__stats.txt"},
    {"a|b",                   "a_b_stats.txt"},
    {"NUL.x",                 "NUL_.x_stats.txt"},  // devices, whatever follows the dot
    {"nul.x",                 "nul_.x_stats.txt"},
    {"Con .txt",              "Con _.txt_stats.txt"},
    {"LPT1.",                 "LPT1_._stats.txt"},
    {"com\u00b9.a.b",          "com\u00b9_.a.b_stats.txt"},
    {"a:b.c",                 "a_b.c_stats.txt"},
    {"CON",                   "CON_stats.txt"},  // no dot: "CON_stats" is no device
    {"aux",                   "aux_stats.txt"},
    {"NULL.x",                "NULL.x_stats.txt"},
    {"x.nul",                 "x.nul_stats.txt"},
    {"COM10.x",               "COM10.x_stats.txt"},
};
// clang-format on

}  // namespace

const std::span<const PlatformFileName> kPlatformFileNames = kNames;
