// Picture decoding: PNG only, with libpng under its limits. stb_image's readers were found
// to read past their tables and overflow on fuzzed JPEG and PNM bytes, and no picture of
// ours comes in another format.
//
// A PNG's pixel data is one zlib stream split over its IDAT chunks, and inflating it is
// where a small file can cost gigabytes: stb inflates all of it before it looks at the
// size. So the chunks are walked first, and image data far beyond what the declared size
// can need (an honest encoder never adds more than a few percent) is refused before any of
// it is inflated; libpng then inflates row by row into a buffer of the declared size.
#include "platform/render/PictureDecode.h"

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstring>

#include <png.h>

namespace nw {

namespace {

constexpr unsigned char kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Ancillary chunks that libpng inflates (iCCP, zTXt, iTXt) get no more than this each.
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

uint32_t be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The inflated bytes the declared image holds: per row a filter byte and its samples, for
// each of the seven passes when interlaced.
uint64_t neededImageBytes(uint32_t w, uint32_t h, int depth, int colorType, bool interlaced) {
    int channels = 1;
    if (colorType == 2) channels = 3;
    if (colorType == 4) channels = 2;
    if (colorType == 6) channels = 4;
    const uint64_t bits = static_cast<uint64_t>(channels) * static_cast<uint64_t>(depth);
    auto rows = [&](uint64_t pw, uint64_t ph) {
        return pw == 0 || ph == 0 ? 0 : ph * (1 + (pw * bits + 7) / 8);
    };
    if (!interlaced) return rows(w, h);
    // Adam7: the passes' origins and steps in x and y.
    const uint32_t x0[] = {0, 4, 0, 2, 0, 1, 0}, dx[] = {8, 8, 4, 4, 2, 2, 1};
    const uint32_t y0[] = {0, 0, 4, 0, 2, 0, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int p = 0; p < 7; ++p)
        total += rows(w > x0[p] ? (w - x0[p] + dx[p] - 1) / dx[p] : 0,
                      h > y0[p] ? (h - y0[p] + dy[p] - 1) / dy[p] : 0);
    return total;
}

// The chunk walk above: sizes checked, compressed image data within what the declared
// size can need.
bool checkPngChunks(std::string_view bytes, int maxSide, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 8 + 25) {
        error = "not a picture: a PNG cut short";
        return false;
    }
    size_t at = 8;
    uint64_t needed = 0, compressed = 0;
    bool header = false;
    while (at + 12 <= n) {
        const uint32_t len = be32(p + at);
        const unsigned char* type = p + at + 4;
        if (len > n - at - 12) {
            error = "not a picture: a PNG chunk runs past the end of the file";
            return false;
        }
        const unsigned char* body = type + 4;
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) {
                error = "not a picture: a PNG without its header first";
                return false;
            }
            const uint32_t w = be32(body), h = be32(body + 4);
            if (w == 0 || h == 0 || w > static_cast<uint32_t>(maxSide) ||
                h > static_cast<uint32_t>(maxSide)) {
                error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " +
                        std::to_string(maxSide) + " pixels a side";
                return false;
            }
            needed = neededImageBytes(w, h, body[8], body[9], body[12] != 0);
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed += len;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + static_cast<size_t>(len);
    }
    // Stored deflate blocks add 5 bytes in 65535 and fixed codes at most an eighth; a quarter
    // and 16 KB more is generous for any encoder.
    const uint64_t allowed = needed + needed / 4 + 16 * 1024;
    if (compressed > allowed) {
        error = "picture data of " + std::to_string(compressed) + " bytes is far more than a " +
                "picture of its size needs (" + std::to_string(needed) + " bytes inflated)";
        return false;
    }
    return true;
}

struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t at;
    char message[160];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > src->size - src->at) png_error(png, "a PNG cut short");
    std::memcpy(out, src->data + src->at, count);
    src->at += count;
}

void onPngError(png_structp png, png_const_charp message) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->message, sizeof src->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Only plain data lives in this frame across the setjmp: libpng leaves it with a longjmp.
bool decodePngRows(PngSource& src, int maxSide, Picture& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        delete[] rows;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, 256);
    png_set_read_fn(png, &src, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Every kind of PNG to 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "unexpected row size");
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    rows = new png_bytep[h];
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows);
    // The chunks after the image are not read: nothing in them is shown.
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool decodePng(std::string_view bytes, Picture& out, std::string& error, int maxSide) {
    if (!checkPngChunks(bytes, maxSide, error)) return false;
    PngSource src{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
    std::snprintf(src.message, sizeof src.message, "%s", "libpng could not start");
    if (!decodePngRows(src, maxSide, out)) {
        out = Picture{};
        error = std::string("not a picture: ") + src.message;
        return false;
    }
    return true;
}

}  // namespace

bool decodePicture(std::string_view bytes, Picture& out, std::string& error, int maxSide) {
    out = Picture{};
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "no bytes" : "file too large";
        return false;
    }
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) {
        error = "not a picture: only PNG pictures are read";
        return false;
    }
    return decodePng(bytes, out, error, maxSide);
}

}  // namespace nw
