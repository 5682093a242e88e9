/*
 * Opens a fixed list of Xft fonts and splits each string into runs of consecutive characters that
 * resolve to the same font, where each character takes the first font that holds it. Measuring and
 * drawing both go run by run, advancing by each run's xOff. Line metrics come from the first font
 * only. width, ascent, height and draw return 0 or do nothing when no font opened.
 */
#include "font_set.h"

#include <algorithm>

namespace tolvane::standin::appkit {
namespace {

constexpr const char* kFontNames[] = {"DejaVu Sans:pixelsize=14", "Loma:pixelsize=14", "Garuda:pixelsize=14"};

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes are
// taken one at a time as U+FFFD.
FcChar32 nextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // Lead byte patterns: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three, 11110xxx four; a
  // continuation byte or 0xF8 and above gives 0, and so U+FFFD, as does a sequence cut off by the
  // end of the text.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits; for E0 B8 81, E0 & 0x0F = 0, then 0x38, then 0x38 << 6
  // | 0x01 = U+0E01.
  FcChar32 code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) code = (code << 6) | (byte(i + k) & 0x3F);
  i += length;
  return code;
}

}  // namespace

FontSet::FontSet(Display* display) : display_(display) {
  // A name that fails to open is skipped, so fonts_ may be shorter than the list, or empty.
  for (const char* name : kFontNames)
    if (XftFont* font = XftFontOpenName(display_, DefaultScreen(display_), name)) fonts_.push_back(font);
}

FontSet::~FontSet() {
  for (XftFont* font : fonts_) XftFontClose(display_, font);
}

// The runs are views into text and stay good only while text lives.
std::vector<FontSet::Run> FontSet::runs(std::string_view text) const {
  std::vector<Run> result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    FcChar32 code = nextCodePoint(text, i);
    auto has = std::find_if(fonts_.begin(), fonts_.end(),
                            [&](XftFont* font) { return XftCharExists(display_, font, code); });
    // A character that no font holds is drawn with the first font.
    XftFont* font = has == fonts_.end() ? fonts_.front() : *has;
    // Runs are contiguous: a run of the same font just grows.
    if (!result.empty() && result.back().font == font)
      result.back().text = std::string_view(result.back().text.data(), result.back().text.size() + (i - start));
    else
      result.push_back({font, text.substr(start, i - start)});
  }
  return result;
}

int FontSet::width(std::string_view text) const {
  if (fonts_.empty()) return 0;
  int total = 0;
  for (const Run& run : runs(text)) {
    XGlyphInfo extents;
    XftTextExtentsUtf8(display_, run.font, reinterpret_cast<const FcChar8*>(run.text.data()),
                       static_cast<int>(run.text.size()), &extents);
    total += extents.xOff;
  }
  return total;
}

// Ascent and height come from the first font alone, so every line has the same metrics whatever
// fallback fonts it uses.
int FontSet::ascent() const { return fonts_.empty() ? 0 : fonts_.front()->ascent; }

int FontSet::height() const { return fonts_.empty() ? 0 : fonts_.front()->ascent + fonts_.front()->descent; }

void FontSet::draw(XftDraw* target, const XftColor& color, int x, int y, std::string_view text) const {
  if (fonts_.empty()) return;
  for (const Run& run : runs(text)) {
    XftDrawStringUtf8(target, &color, run.font, x, y, reinterpret_cast<const FcChar8*>(run.text.data()),
                      static_cast<int>(run.text.size()));
    XGlyphInfo extents;
    XftTextExtentsUtf8(display_, run.font, reinterpret_cast<const FcChar8*>(run.text.data()),
                       static_cast<int>(run.text.size()), &extents);
    x += extents.xOff;
  }
}

Colour::Colour(Display* display, const char* name) : display_(display) {
  int screen = DefaultScreen(display_);
  XftColorAllocName(display_, DefaultVisual(display_, screen), DefaultColormap(display_, screen), name, &colour_);
}

Colour::~Colour() {
  int screen = DefaultScreen(display_);
  XftColorFree(display_, DefaultVisual(display_, screen), DefaultColormap(display_, screen), &colour_);
}

}  // namespace tolvane::standin::appkit
