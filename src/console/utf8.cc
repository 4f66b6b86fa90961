#include "console/utf8.h"

size_t utf8_length_from_lead(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

size_t utf8_character_length(const char* text, size_t available) {
  if (available == 0) return 0;
  auto byte = [text](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t length = utf8_length_from_lead(byte(0));
  if (length == 0 || available < length) return 0;
  if (length == 1) return 1;
  // The second byte's range rules out overlong forms, surrogates and code
  // points past U+10FFFF; the others are plain continuation bytes.
  unsigned char low = 0x80, high = 0xbf;
  if (byte(0) == 0xe0) low = 0xa0;
  if (byte(0) == 0xed) high = 0x9f;
  if (byte(0) == 0xf0) low = 0x90;
  if (byte(0) == 0xf4) high = 0x8f;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}
