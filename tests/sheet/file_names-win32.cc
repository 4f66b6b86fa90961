// Windows file names are UTF-16: a name that is not UTF-8 has none. Windows
// refuses some characters, and a colon or a device's name would lead to
// another file or a device, so those names get no sheet either.
#include "sheet/file_names.h"

namespace {

// clang-format off
constexpr PlatformFileName kNames[] = {
    // name                   file
    {"\xff\xfe\xc3( bad",     nullptr},  // not UTF-8
    {"Who?",                  nullptr},
    {"<A|B> *\"x\"",          nullptr},
    {"a:b",                   nullptr},  // a stream of the file "a"
    {"nul.x",                 nullptr},  // devices, whatever follows the dot
    {"Con .txt",              nullptr},
    {"LPT1.",                 nullptr},
    {"NULL.x",                "NULL.x_stats.txt"},  // no device
    {"x.nul",                 "x.nul_stats.txt"},
};
// clang-format on

}  // namespace

const std::span<const PlatformFileName> kPlatformFileNames = kNames;
