/* The web build compiles the stb decoders itself: the desktop links
   Debian's libstb, which has no WebAssembly build. Only what the engine
   uses: PNG textures, font baking, Ogg sounds. */
#ifdef __EMSCRIPTEN__

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

#endif
