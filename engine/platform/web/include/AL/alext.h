/* The browser's OpenAL (emscripten's, on Web Audio) ships no alext.h. These
   are the few loopback-extension names the engine's OpenAL backend refers
   to; the browser has no loopback device, so alcIsExtensionPresent says no
   and they are never called. Values as the extension defines them. */
#ifndef ENGINE_WEB_ALEXT_H
#define ENGINE_WEB_ALEXT_H

#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_MONO_SOFT 0x1500
#define ALC_SHORT_SOFT 0x1402
#define ALC_HRTF_SOFT 0x1992

typedef ALCdevice*(ALC_APIENTRY* LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(ALC_APIENTRY* LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);

#endif
