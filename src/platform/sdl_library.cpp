// SDL2 and SDL2_image, loaded when the station first calls them rather than at every start of
// the programs: with X11, Wayland and the sound server's libraries behind them they took most of
// the programs' start, and `--version`, `modes` or a decode that finds no picture never needs
// them. Each function the station calls is defined here and forwards to the library's own,
// looked up once; the signatures are the libraries' headers' own (a differing one does not
// compile).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdarg>
#include <cstdio>

#include "platform/late_library.h"

namespace {

using quelm::platform::LateLibrary;

// A station without them cannot go on: a missing library or function ends the program. Kept to
// the very end (surfaces are freed by static destructors too).
LateLibrary& sdl() {
  // The reference is set up once, at the first call, even when several threads make it. The object
  // behind it is never deleted, so other static destructors can still call into the library.
  static LateLibrary& library = *new LateLibrary(QUELM_SDL_SONAME);
  return library;
}

LateLibrary& image() {
  // A separate object, created at the first IMG_ call, so a run that opens a window but loads no
  // picture never makes it.
  static LateLibrary& library = *new LateLibrary(QUELM_SDL_IMAGE_SONAME);
  return library;
}

// F comes from the header's declaration, but the name is a plain string that the compiler cannot
// check against it: both must name the same function, or the call goes through a pointer of the
// wrong type.
template <typename F>
F sdlFunction(const char* name) {
  return sdl().requiredFunction<F>(name);
}

// The IMG_ functions must come through here, since sdlFunction asks the SDL library, which does
// not have them.
template <typename F>
F imageFunction(const char* name) {
  return image().requiredFunction<F>(name);
}

}  // namespace

extern "C" {

// The message is formatted here: the library's own takes no argument list.
int SDLCALL SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
  // decltype does not evaluate its operand, so naming the function here takes its type and is no
  // recursion. The pointer is called without a null check, which relies on requiredFunction not
  // returning when the name is missing. The functions below follow the same pattern.
  static const auto real = sdlFunction<decltype(&SDL_SetError)>("SDL_SetError");
  char message[512];
  va_list args;
  va_start(args, fmt);
  // An overlong message is cut at 511 characters and still ends with a zero.
  std::vsnprintf(message, sizeof message, fmt, args);
  va_end(args);
  // The finished text goes in as an argument, not as the format, because a percent sign left in it
  // would be read as a conversion. "%d%% full" with 50 gives "50% full", and formatting that again
  // would take "% f" for a double that was never passed.
  return real("%s", message);
}

// A result of 0 is failure here, not success. The opened device stays paused until
// SDL_PauseAudioDevice is called on it with 0.
SDL_AudioDeviceID SDLCALL SDL_OpenAudioDevice(const char *device, int iscapture, const SDL_AudioSpec *desired, SDL_AudioSpec *obtained, int allowed_changes) {
  static const auto real = sdlFunction<decltype(&SDL_OpenAudioDevice)>("SDL_OpenAudioDevice");
  return real(device, iscapture, desired, obtained, allowed_changes);
}

SDL_AudioStatus SDLCALL SDL_GetAudioDeviceStatus(SDL_AudioDeviceID dev) {
  static const auto real = sdlFunction<decltype(&SDL_GetAudioDeviceStatus)>("SDL_GetAudioDeviceStatus");
  return real(dev);
}

SDL_Keymod SDLCALL SDL_GetModState(void) {
  static const auto real = sdlFunction<decltype(&SDL_GetModState)>("SDL_GetModState");
  return real();
}

SDL_RWops * SDLCALL SDL_AllocRW(void) {
  static const auto real = sdlFunction<decltype(&SDL_AllocRW)>("SDL_AllocRW");
  return real();
}

// The bytes are not copied: `mem` must stay valid until the stream is closed.
SDL_RWops * SDLCALL SDL_RWFromConstMem(const void *mem, int size) {
  static const auto real = sdlFunction<decltype(&SDL_RWFromConstMem)>("SDL_RWFromConstMem");
  return real(mem, size);
}

// Gives a new surface and leaves `src` alive, so the caller has both to free.
SDL_Surface * SDLCALL SDL_ConvertSurfaceFormat(SDL_Surface * src, Uint32 pixel_format, Uint32 flags) {
  static const auto real = sdlFunction<decltype(&SDL_ConvertSurfaceFormat)>("SDL_ConvertSurfaceFormat");
  return real(src, pixel_format, flags);
}

SDL_Surface * SDLCALL SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
  static const auto real = sdlFunction<decltype(&SDL_CreateRGBSurfaceWithFormat)>("SDL_CreateRGBSurfaceWithFormat");
  return real(flags, width, height, depth, format);
}

// The surface uses the caller's pixels in place: they must outlive it, and SDL_FreeSurface does
// not free them. `pitch` is in bytes, so a row of 320 pixels at 32 bits needs at least 1280.
SDL_Surface * SDLCALL SDL_CreateRGBSurfaceWithFormatFrom(void *pixels, int width, int height, int depth, int pitch, Uint32 format) {
  static const auto real = sdlFunction<decltype(&SDL_CreateRGBSurfaceWithFormatFrom)>("SDL_CreateRGBSurfaceWithFormatFrom");
  return real(pixels, width, height, depth, pitch, format);
}

// The surface belongs to the window: it must not be freed by the caller, and it has to be fetched
// again after a resize.
SDL_Surface * SDLCALL SDL_GetWindowSurface(SDL_Window * window) {
  static const auto real = sdlFunction<decltype(&SDL_GetWindowSurface)>("SDL_GetWindowSurface");
  return real(window);
}

SDL_Window * SDLCALL SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags) {
  static const auto real = sdlFunction<decltype(&SDL_CreateWindow)>("SDL_CreateWindow");
  return real(title, x, y, w, h, flags);
}

SDL_bool SDLCALL SDL_HasColorKey(SDL_Surface * surface) {
  static const auto real = sdlFunction<decltype(&SDL_HasColorKey)>("SDL_HasColorKey");
  return real(surface);
}

// Goes to the same library object as SDL_InitSubSystem, so a hint that a subsystem reads while
// starting must be set before that call.
SDL_bool SDLCALL SDL_SetHint(const char *name, const char *value) {
  static const auto real = sdlFunction<decltype(&SDL_SetHint)>("SDL_SetHint");
  return real(name, value);
}

Sint64 SDLCALL SDL_RWseek(SDL_RWops *context, Sint64 offset, int whence) {
  static const auto real = sdlFunction<decltype(&SDL_RWseek)>("SDL_RWseek");
  return real(context, offset, whence);
}

Sint64 SDLCALL SDL_RWsize(SDL_RWops *context) {
  static const auto real = sdlFunction<decltype(&SDL_RWsize)>("SDL_RWsize");
  return real(context);
}

Uint32 SDLCALL SDL_GetMouseState(int *x, int *y) {
  static const auto real = sdlFunction<decltype(&SDL_GetMouseState)>("SDL_GetMouseState");
  return real(x, y);
}

// Counts bytes, not samples: one second of 16-bit mono at 48,000 Hz is 96,000.
Uint32 SDLCALL SDL_GetQueuedAudioSize(SDL_AudioDeviceID dev) {
  static const auto real = sdlFunction<decltype(&SDL_GetQueuedAudioSize)>("SDL_GetQueuedAudioSize");
  return real(dev);
}

// Milliseconds in 32 bits, which wrap to 0 after about 49.7 days; SDL_GetTicks64 does not have
// that limit.
Uint32 SDLCALL SDL_GetTicks(void) {
  static const auto real = sdlFunction<decltype(&SDL_GetTicks)>("SDL_GetTicks");
  return real();
}

Uint32 SDLCALL SDL_GetWindowID(SDL_Window * window) {
  static const auto real = sdlFunction<decltype(&SDL_GetWindowID)>("SDL_GetWindowID");
  return real(window);
}

Uint32 SDLCALL SDL_WasInit(Uint32 flags) {
  static const auto real = sdlFunction<decltype(&SDL_WasInit)>("SDL_WasInit");
  return real(flags);
}

Uint64 SDLCALL SDL_GetTicks64(void) {
  static const auto real = sdlFunction<decltype(&SDL_GetTicks64)>("SDL_GetTicks64");
  return real();
}

char * SDLCALL SDL_getenv(const char *name) {
  static const auto real = sdlFunction<decltype(&SDL_getenv)>("SDL_getenv");
  return real(name);
}

// The index runs from 0 to one below what SDL_GetNumAudioDevices gave for the same `iscapture`, so
// that call comes first.
const char * SDLCALL SDL_GetAudioDeviceName(int index, int iscapture) {
  static const auto real = sdlFunction<decltype(&SDL_GetAudioDeviceName)>("SDL_GetAudioDeviceName");
  return real(index, iscapture);
}

const char * SDLCALL SDL_GetCurrentVideoDriver(void) {
  static const auto real = sdlFunction<decltype(&SDL_GetCurrentVideoDriver)>("SDL_GetCurrentVideoDriver");
  return real();
}

// The text lies in SDL's own storage and a later SDL call may replace it, so copy it to keep it.
// IMG_GetError is a macro for this function, so picture errors are read here too.
const char * SDLCALL SDL_GetError(void) {
  static const auto real = sdlFunction<decltype(&SDL_GetError)>("SDL_GetError");
  return real();
}

int SDLCALL SDL_ConvertPixels(int width, int height, Uint32 src_format, const void * src, int src_pitch, Uint32 dst_format, void * dst, int dst_pitch) {
  static const auto real = sdlFunction<decltype(&SDL_ConvertPixels)>("SDL_ConvertPixels");
  return real(width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch);
}

int SDLCALL SDL_GetNumAudioDevices(int iscapture) {
  static const auto real = sdlFunction<decltype(&SDL_GetNumAudioDevices)>("SDL_GetNumAudioDevices");
  return real(iscapture);
}

int SDLCALL SDL_GetWindowDisplayMode(SDL_Window * window, SDL_DisplayMode * mode) {
  static const auto real = sdlFunction<decltype(&SDL_GetWindowDisplayMode)>("SDL_GetWindowDisplayMode");
  return real(window, mode);
}

// Starts are counted: each successful one needs its own SDL_QuitSubSystem before the subsystem
// stops.
int SDLCALL SDL_InitSubSystem(Uint32 flags) {
  static const auto real = sdlFunction<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem");
  return real(flags);
}

int SDLCALL SDL_PollEvent(SDL_Event * event) {
  static const auto real = sdlFunction<decltype(&SDL_PollEvent)>("SDL_PollEvent");
  return real(event);
}

// The data is copied into the queue, so the caller may reuse its buffer on return.
int SDLCALL SDL_QueueAudio(SDL_AudioDeviceID dev, const void *data, Uint32 len) {
  static const auto real = sdlFunction<decltype(&SDL_QueueAudio)>("SDL_QueueAudio");
  return real(dev, data, len);
}

int SDLCALL SDL_RWclose(SDL_RWops *context) {
  static const auto real = sdlFunction<decltype(&SDL_RWclose)>("SDL_RWclose");
  return real(context);
}

int SDLCALL SDL_UpdateWindowSurfaceRects(SDL_Window * window, const SDL_Rect * rects, int numrects) {
  static const auto real = sdlFunction<decltype(&SDL_UpdateWindowSurfaceRects)>("SDL_UpdateWindowSurfaceRects");
  return real(window, rects, numrects);
}

// SDL_BlitScaled is a macro for this name, so calls written that way arrive here.
int SDLCALL SDL_UpperBlitScaled(SDL_Surface * src, const SDL_Rect * srcrect, SDL_Surface * dst, SDL_Rect * dstrect) {
  static const auto real = sdlFunction<decltype(&SDL_UpperBlitScaled)>("SDL_UpperBlitScaled");
  return real(src, srcrect, dst, dstrect);
}

// A result of 0 stands for a timeout as well as for an error.
int SDLCALL SDL_WaitEventTimeout(SDL_Event * event, int timeout) {
  static const auto real = sdlFunction<decltype(&SDL_WaitEventTimeout)>("SDL_WaitEventTimeout");
  return real(event, timeout);
}

// The result counts objects of `size` bytes, not bytes: a memory stream with 10 bytes left and a
// size of 4 gives 2.
size_t SDLCALL SDL_RWread(SDL_RWops *context, void *ptr, size_t size, size_t maxnum) {
  static const auto real = sdlFunction<decltype(&SDL_RWread)>("SDL_RWread");
  return real(context, ptr, size, maxnum);
}

// The filter runs on the thread that adds the event, which need not be the one that polls.
void SDLCALL SDL_AddEventWatch(SDL_EventFilter filter, void *userdata) {
  static const auto real = sdlFunction<decltype(&SDL_AddEventWatch)>("SDL_AddEventWatch");
  real(filter, userdata);
}

void SDLCALL SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
  static const auto real = sdlFunction<decltype(&SDL_CloseAudioDevice)>("SDL_CloseAudioDevice");
  real(dev);
}

// Both the filter and `userdata` must match those given to SDL_AddEventWatch, or nothing is
// removed.
void SDLCALL SDL_DelEventWatch(SDL_EventFilter filter, void *userdata) {
  static const auto real = sdlFunction<decltype(&SDL_DelEventWatch)>("SDL_DelEventWatch");
  real(filter, userdata);
}

void SDLCALL SDL_Delay(Uint32 ms) {
  static const auto real = sdlFunction<decltype(&SDL_Delay)>("SDL_Delay");
  real(ms);
}

void SDLCALL SDL_DestroyWindow(SDL_Window * window) {
  static const auto real = sdlFunction<decltype(&SDL_DestroyWindow)>("SDL_DestroyWindow");
  real(window);
}

// Frees the structure from SDL_AllocRW without calling its close function.
void SDLCALL SDL_FreeRW(SDL_RWops * area) {
  static const auto real = sdlFunction<decltype(&SDL_FreeRW)>("SDL_FreeRW");
  real(area);
}

// Static destructors come through here at the program's end; `real` is a plain pointer with no
// destructor, so it still holds its value then.
void SDLCALL SDL_FreeSurface(SDL_Surface * surface) {
  static const auto real = sdlFunction<decltype(&SDL_FreeSurface)>("SDL_FreeSurface");
  real(surface);
}

void SDLCALL SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
  static const auto real = sdlFunction<decltype(&SDL_PauseAudioDevice)>("SDL_PauseAudioDevice");
  real(dev, pause_on);
}

void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
  static const auto real = sdlFunction<decltype(&SDL_QuitSubSystem)>("SDL_QuitSubSystem");
  real(flags);
}

// Leaves `src` open, as the other loaders named for one format do, so the caller still has to
// close it.
SDL_Surface * SDLCALL IMG_LoadBMP_RW(SDL_RWops *src) {
  static const auto real = imageFunction<decltype(&IMG_LoadBMP_RW)>("IMG_LoadBMP_RW");
  return real(src);
}

SDL_Surface * SDLCALL IMG_LoadPCX_RW(SDL_RWops *src) {
  static const auto real = imageFunction<decltype(&IMG_LoadPCX_RW)>("IMG_LoadPCX_RW");
  return real(src);
}

SDL_Surface * SDLCALL IMG_LoadPNG_RW(SDL_RWops *src) {
  static const auto real = imageFunction<decltype(&IMG_LoadPNG_RW)>("IMG_LoadPNG_RW");
  return real(src);
}

// TGA has no signature at its start, so the caller must already know the format.
SDL_Surface * SDLCALL IMG_LoadTGA_RW(SDL_RWops *src) {
  static const auto real = imageFunction<decltype(&IMG_LoadTGA_RW)>("IMG_LoadTGA_RW");
  return real(src);
}

SDL_Surface * SDLCALL IMG_LoadWEBP_RW(SDL_RWops *src) {
  static const auto real = imageFunction<decltype(&IMG_LoadWEBP_RW)>("IMG_LoadWEBP_RW");
  return real(src);
}

// With `freesrc` non-zero the call closes `src`, even when loading fails, and the caller must not
// close it again.
SDL_Surface * SDLCALL IMG_LoadTyped_RW(SDL_RWops *src, int freesrc, const char *type) {
  static const auto real = imageFunction<decltype(&IMG_LoadTyped_RW)>("IMG_LoadTyped_RW");
  return real(src, freesrc, type);
}

// The result is a bit mask of the formats that are ready, not 0 for success.
int SDLCALL IMG_Init(int flags) {
  static const auto real = imageFunction<decltype(&IMG_Init)>("IMG_Init");
  return real(flags);
}

// Here 0 is success, unlike IMG_Init. A non-zero `freedst` hands the closing of `dst` to the call.
int SDLCALL IMG_SaveJPG_RW(SDL_Surface *surface, SDL_RWops *dst, int freedst, int quality) {
  static const auto real = imageFunction<decltype(&IMG_SaveJPG_RW)>("IMG_SaveJPG_RW");
  return real(surface, dst, freedst, quality);
}

}  // extern "C"
