// Text on X windows through Xft with per-character fallback, so that one line
// can hold Latin, the menu glyphs (⇄ ⌃ ⌥ ⇧) and Thai.
#pragma once

#include <X11/Xft/Xft.h>

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::standin::appkit {

class FontSet {
 public:
  explicit FontSet(Display* display);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  int width(std::string_view text) const;
  int ascent() const;
  int height() const;
  // Draws `text` with its baseline at y.
  void draw(XftDraw* target, const XftColor& color, int x, int y, std::string_view text) const;

 private:
  struct Run {
    XftFont* font;
    std::string_view text;
  };
  std::vector<Run> runs(std::string_view text) const;

  Display* display_;
  std::vector<XftFont*> fonts_;  // first choice first
};

// An Xft colour by name on the default visual.
class Colour {
 public:
  Colour(Display* display, const char* name);
  ~Colour();
  Colour(const Colour&) = delete;
  Colour& operator=(const Colour&) = delete;
  const XftColor& xft() const { return colour_; }

 private:
  Display* display_;
  XftColor colour_;
};

}  // namespace tolvane::standin::appkit
