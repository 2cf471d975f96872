/* Line-break opportunities for the browser build: the calls the engine makes of
   libunibreak, over a compact table of the Unicode line-breaking rules that matter for
   Chinese and Latin text (ideographs break anywhere, except before closing and after
   opening punctuation; words and numbers hold together; spaces break after). */
#ifndef MEOWT_WEB_LINEBREAK_H
#define MEOWT_WEB_LINEBREAK_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned int utf32_t;

#define LINEBREAK_MUSTBREAK 0
#define LINEBREAK_ALLOWBREAK 1
#define LINEBREAK_NOBREAK 2
#define LINEBREAK_INSIDEACHAR 3

void init_linebreak(void);
/* brks[k]: the opportunity after s[k]; the last entry is LINEBREAK_MUSTBREAK. */
void set_linebreaks_utf32(const utf32_t* s, size_t len, const char* lang, char* brks);

#ifdef __cplusplus
}
#endif

#endif
