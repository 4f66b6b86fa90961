/*
 * Prints a banner row by row, each row indented one space.
 */
#include "console/banners.h"

#include "console/output.h"

void print_banner(Banner banner) {
  for (const char* row : banner) print_indented("%s", row);
}
