/*
 * Decides for each UTF-32 character whether a line must, may or must not end after it. KindOf
 * sorts characters into classes, and set_linebreaks_utf32 judges each character from its own class
 * and its successor's, keeping no state between pairs.
 */
#include "linebreak.h"

enum Kind { kOther, kSpace, kHard, kCr, kIdeo, kClose, kOpen, kHyphen, kGlue };

static enum Kind KindOf(utf32_t c) {
  switch (c) {
    case 0x0A: case 0x0B: case 0x0C: case 0x85: case 0x2028: case 0x2029: return kHard;
    case 0x0D: return kCr;
    case ' ': case '\t': case 0x3000: return kSpace;
    case 0xA0: case 0x2060: case 0xFEFF: case 0x202F: return kGlue;
    case '-': case 0x2010: case 0x2013: return kHyphen;
    /* Closing, ending and non-starting marks: no break before them. */
    case ')': case ']': case '}': case ',': case '.': case ':': case ';': case '!': case '?': case '%':
    case 0x2019: case 0x201D: case 0x2026: case 0x2014: case 0x00B7: case 0x30FC:
    case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x3015:
    case 0x3017: case 0x3019: case 0x301B: case 0x301E: case 0x301F: case 0x3005: case 0x303B:
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3: case 0x30E3:
    case 0x30E5: case 0x30E7:
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D:
    case 0xFF5D: case 0xFF05: case 0xFE50: case 0xFE51: case 0xFE52: case 0xFE54: case 0xFE55: case 0xFE56:
    case 0xFE57:
      return kClose;
    /* Opening marks: no break after them. */
    case '(': case '[': case '{': case 0x2018: case 0x201C:
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016: case 0x3018:
    case 0x301A: case 0x301D: case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF04: case 0xFFE5:
      return kOpen;
    default: break;
  }
  /* These wide ranges also cover marks listed above, such as 0x3002, so they must be tested after
     the switch. */
  if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) ||
      (c >= 0x20000 && c <= 0x3FFFF))
    return kIdeo;
  return kOther;
}

void init_linebreak(void) {}

void set_linebreaks_utf32(const utf32_t* s, size_t len, const char* lang, char* brks) {
  (void)lang;
  for (size_t k = 0; k < len; ++k) {
    const enum Kind a = KindOf(s[k]);
    /* The last character has no successor and gets a mandatory break whatever its class; an empty
       string writes nothing. */
    if (k + 1 == len) {
      brks[k] = LINEBREAK_MUSTBREAK;
      break;
    }
    const enum Kind b = KindOf(s[k + 1]);
    char out = LINEBREAK_NOBREAK;
    /* The first matching rule wins. For CR LF the break falls after the LF, while a lone CR breaks
       by itself. */
    if (a == kHard || (a == kCr && b != kHard)) out = LINEBREAK_MUSTBREAK;
    else if (a == kCr) out = LINEBREAK_NOBREAK;  /* CR LF */
    else if (b == kSpace || b == kClose || b == kHard || b == kCr || b == kGlue || a == kOpen || a == kGlue) out = LINEBREAK_NOBREAK;
    else if (a == kSpace || a == kIdeo || b == kIdeo || b == kOpen || a == kHyphen || (a == kClose && (s[k] >= 0x80 || b != kOther))) out = LINEBREAK_ALLOWBREAK;
    brks[k] = out;
  }
}
