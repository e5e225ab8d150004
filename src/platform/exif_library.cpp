// libexif, loaded when a photo's EXIF block is first read rather than at every start of the
// programs: its tag tables cost a twentieth of an empty run, and only JPEG photos need it. Each
// function the station calls is defined here with the header's own signature and forwards to
// the library's, looked up once. Without the library no EXIF block is read (the reason is told
// on standard error): photos load as they are stored.
#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include "platform/late_library.h"

namespace {

using quelm::platform::LateLibrary;

LateLibrary& library() {
  static LateLibrary& library = *new LateLibrary(QUELM_EXIF_SONAME);
  return library;
}

// The functions only a block the library read reaches: the library is there.
template <typename F>
F dataFunction(const char* name) {
  return library().requiredFunction<F>(name);
}

}  // namespace

extern "C" {

ExifData* exif_data_new_from_data(const unsigned char* data, unsigned int size) {
  static const auto real = library().function<decltype(&exif_data_new_from_data)>("exif_data_new_from_data");
  return real ? real(data, size) : nullptr;
}

ExifEntry* exif_content_get_entry(ExifContent* content, ExifTag tag) {
  static const auto real = dataFunction<decltype(&exif_content_get_entry)>("exif_content_get_entry");
  return real(content, tag);
}

ExifByteOrder exif_data_get_byte_order(ExifData* data) {
  static const auto real = dataFunction<decltype(&exif_data_get_byte_order)>("exif_data_get_byte_order");
  return real(data);
}

ExifShort exif_get_short(const unsigned char* b, ExifByteOrder order) {
  static const auto real = dataFunction<decltype(&exif_get_short)>("exif_get_short");
  return real(b, order);
}

void exif_data_unref(ExifData* data) {
  static const auto real = dataFunction<decltype(&exif_data_unref)>("exif_data_unref");
  real(data);
}

}  // extern "C"
