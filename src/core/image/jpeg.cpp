#include "core/image/jpeg.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h expects FILE and size_t to be declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "core/base/errors.h"

namespace orv::image {

namespace {

OrvError notJpeg(const std::string& name) {
  return OrvError("A imagem \"" + name + "\" n\xE3o \xE9 um arquivo JPEG v\xE1lido");
}
OrvError truncated(const std::string& name) { return OrvError("A imagem JPEG \"" + name + "\" est\xE1 incompleta"); }
OrvError tooLarge(const std::string& name) { return OrvError("A imagem JPEG \"" + name + "\" \xE9 grande demais"); }

// libjpeg reports through these: a fatal error jumps back to the decoder's
// frame (libjpeg would otherwise end the process), and running out of data
// is a warning that we must see, because the library then goes on with an
// invented end of image.
struct ErrorState {
  jpeg_error_mgr mgr;  // first, so that the library's pointer to it is ours
  std::jmp_buf jump;
  bool ranOutOfData = false;
};

void errorExit(j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorState*>(c->err)->jump, 1); }

void emitMessage(j_common_ptr c, int level) {
  if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorState*>(c->err)->ranOutOfData = true;
}

void outputMessage(j_common_ptr) {}

struct Decoder {
  jpeg_decompress_struct cinfo{};
  ErrorState err{};
  bool created = false;
  std::vector<JSAMPLE> row;
  Decoder() {
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = errorExit;
    err.mgr.emit_message = emitMessage;
    err.mgr.output_message = outputMessage;
  }
  ~Decoder() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
};

enum class Outcome { Ok, Failed, BadComponents, TooLarge };

// Largest pixel count whose 24-bit bitmap file still fits the format's 32-bit sizes.
bool fitsBitmap(unsigned w, unsigned h) {
  const unsigned long long stride = (static_cast<unsigned long long>(w) * 3 + 3) / 4 * 4;
  return stride * h + 54 <= 0x7FFFFFFFull;
}

void toRgb(const JSAMPLE* in, std::uint8_t* out, unsigned width, int components, bool adobe) {
  for (unsigned x = 0; x < width; ++x, out += 3) {
    if (components == 1) {
      out[0] = out[1] = out[2] = in[x];
    } else if (components == 3) {
      out[0] = in[3 * x];
      out[1] = in[3 * x + 1];
      out[2] = in[3 * x + 2];
    } else {
      // Adobe's CMYK is stored inverted: 255 is no ink.
      const JSAMPLE* p = in + 4 * x;
      const unsigned k = adobe ? p[3] : 255u - p[3];
      for (int i = 0; i < 3; ++i) {
        const unsigned c = adobe ? p[i] : 255u - p[i];
        out[i] = static_cast<std::uint8_t>((c * k + 127) / 255);
      }
    }
  }
}

// Only plain data lives in this frame, so the jump back from libjpeg skips no
// destructor; everything the decoding fills is reached through `d` and `out`.
Outcome runDecoder(Decoder& d, std::string_view bytes, RgbImage& out, bool wantPixels) {
  if (setjmp(d.err.jump)) return Outcome::Failed;
  jpeg_create_decompress(&d.cinfo);
  d.created = true;
  jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d.cinfo, TRUE);
  out.info.width = static_cast<int>(d.cinfo.image_width);
  out.info.height = static_cast<int>(d.cinfo.image_height);
  out.info.components = d.cinfo.num_components;
  out.info.adobe = d.cinfo.saw_Adobe_marker;
  switch (d.cinfo.num_components) {
    case 1: d.cinfo.out_color_space = JCS_GRAYSCALE; break;
    case 3: d.cinfo.out_color_space = JCS_RGB; break;
    case 4: d.cinfo.out_color_space = JCS_CMYK; break;
    default: return Outcome::BadComponents;
  }
  if (wantPixels && !fitsBitmap(d.cinfo.image_width, d.cinfo.image_height)) return Outcome::TooLarge;
  jpeg_start_decompress(&d.cinfo);
  const unsigned width = d.cinfo.output_width;
  d.row.resize(static_cast<size_t>(width) * static_cast<size_t>(d.cinfo.output_components));
  if (wantPixels) out.rgb.resize(static_cast<size_t>(width) * 3 * d.cinfo.output_height);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    const size_t y = d.cinfo.output_scanline;
    JSAMPROW row = d.row.data();
    if (jpeg_read_scanlines(&d.cinfo, &row, 1) != 1) return Outcome::Failed;
    if (wantPixels) toRgb(d.row.data(), out.rgb.data() + y * width * 3, width, out.info.components, out.info.adobe);
  }
  jpeg_finish_decompress(&d.cinfo);
  return Outcome::Ok;
}

RgbImage decode(std::string_view bytes, const std::string& name, bool wantPixels) {
  // libjpeg would name the first bytes; the user gets one text for every non-JPEG.
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
    throw notJpeg(name);
  Decoder d;
  RgbImage image;
  const Outcome outcome = runDecoder(d, bytes, image, wantPixels);
  if (d.err.ranOutOfData) throw truncated(name);
  switch (outcome) {
    case Outcome::Ok: return image;
    case Outcome::BadComponents:
      throw OrvError("A imagem JPEG \"" + name + "\" tem " + std::to_string(image.info.components) +
                     " componentes de cor; s\xF3 1, 3 ou 4 s\xE3o aceitos");
    case Outcome::TooLarge: throw tooLarge(name);
    case Outcome::Failed: break;
  }
  throw notJpeg(name);
}

}  // namespace

JpegInfo readJpegInfo(std::string_view bytes, const std::string& name) { return decode(bytes, name, false).info; }

RgbImage decodeJpeg(std::string_view bytes, const std::string& name) { return decode(bytes, name, true); }

}  // namespace orv::image
