#pragma once
// Label text as textures: each string is rendered once per font and pixel size through SDL_ttf, in
// white (labels tint it with their colour), and kept while it is drawn. Strings unseen for a while are
// dropped, so a running timer does not pile up textures. The texture limit of the quality settings
// lowers the resolution the text is uploaded at; the label keeps its size on screen.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/gl/gl_object.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

class TextCache {
 public:
  // `defaultFont` serves labels without a font of their own; DejaVu Sans stands in when it cannot be
  // opened.
  explicit TextCache(std::string defaultFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Entry {
    GlObject texture;
    int width = 0;  // the text's size on screen, in pixels, whatever the texture's resolution
    int height = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    uint64_t lastUsed = 0;
  };
  // Null for empty text or when no font can be opened. `font` is a font file; empty or unreadable
  // means the default font.
  const Entry* Get(const std::string& text, const std::string& font, int pixelSize);
  // Ends a frame: drops the strings not drawn in the last few seconds' worth of frames.
  void EndFrame();
  // Drops every string not drawn in the frame just ended (memory is short).
  void DropUnused();
  size_t size() const { return entries_.size(); }

 private:
  TTF_Font* Font(const std::string& font, int pixelSize);

  std::string defaultFont_;
  bool ready_ = false;
  uint64_t frame_ = 0;
  int textureLimit_ = 0;  // the limit the cached textures were uploaded at
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, std::string, int>, Entry> entries_;
};

}  // namespace engine::gl
