// The board's fonts, made once per size and kept: every paint asks for the same few, and making
// and realising a font costs more than the whole rest of a paint under Wine.
#pragma once
#include <windows.h>

namespace zentile {

// The board's face at a pixel height (at least 1), weight and slant. The handle belongs to the
// cache: select it, never delete it. It stays valid until at least kFontCacheSize other fonts
// have been asked for since; one drawing asks for far fewer. User-interface thread only.
// crisp: without smoothing, so glyphs take only the text's colour.
HFONT BoardFont(int height, int weight, bool italic = false, bool crisp = false);

const int kFontCacheSize = 16;

} // namespace zentile
