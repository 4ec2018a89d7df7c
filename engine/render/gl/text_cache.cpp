/*
 * Turns strings into textures and keeps them by text, requested font and pixel size. On a miss,
 * Get finds a font, renders the string, converts it to RGBA and uploads it, reduced first if a
 * texture limit is set. Get stamps entries with the current frame, and EndFrame and DropUnused
 * choose what to drop by those stamps. Opened fonts stay until the cache is destroyed.
 */
#include "engine/render/gl/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/device/quality_settings.h"
#include "engine/render/texture_reduce.h"

namespace engine::gl {
namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint64_t kKeepFrames = 300;
constexpr int kMaxPixelSize = 512;

}  // namespace

TextCache::TextCache(std::string defaultFont) : defaultFont_(std::move(defaultFont)) {
  ready_ = TTF_Init() == 0;
  if (!ready_) EngineLog::Warning(std::string("no text: ") + TTF_GetError());
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
// TTF_Init succeeded.
TextCache::~TextCache() {
  entries_.clear();
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

TTF_Font* TextCache::Font(const std::string& font, int pixelSize) {
  std::error_code ignored;
  // The error_code overload reports a bad path as false instead of throwing.
  const std::string& path = !font.empty() && std::filesystem::is_regular_file(font, ignored) ? font : defaultFont_;
  auto key = std::make_pair(path, pixelSize);
  // A stored null counts as found, so a font that could not be opened is neither retried nor
  // logged again for every label.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Collections (.ttc) hold several faces; the first is the regular one.
  TTF_Font* opened = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
  if (!opened) opened = TTF_OpenFont(kFallbackFont, pixelSize);
  if (!opened) EngineLog::Warning("no font for labels: " + path);
  return fonts_[key] = opened;
}

// Map nodes do not move, so the returned pointer survives later insertions, but not the removal of
// its entry by a changed limit, EndFrame or DropUnused.
const TextCache::Entry* TextCache::Get(const std::string& text, const std::string& font, int pixelSize) {
  if (!ready_ || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // A new limit applies to every texture, as it would after a restart.
  if (const int limit = QualitySettings::globalTextureMipmapLimit(); limit != textureLimit_) {
    entries_.clear();
    textureLimit_ = limit;
  }
  auto key = std::make_tuple(text, font, pixelSize);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* ttf = Font(font, pixelSize);
  if (!ttf) return nullptr;
  // Wrap length 0 breaks lines at newlines only.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return nullptr;
  // Fixes the byte order at R, G, B, A, which is what GL_RGBA with GL_UNSIGNED_BYTE reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;

  Entry entry;
  entry.texture = GlObject::Make(GlObject::Kind::Texture);
  entry.width = rgba->w;
  entry.height = rgba->h;
  entry.lastUsed = frame_;
  glBindTexture(GL_TEXTURE_2D, entry.texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (textureLimit_ > 0) {
    const RgbaImage reduced =
        ReduceRgba(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, textureLimit_);
    entry.textureWidth = reduced.width;
    entry.textureHeight = reduced.height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, reduced.width, reduced.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 reduced.pixels.data());
  } else {
    entry.textureWidth = rgba->w;
    entry.textureHeight = rgba->h;
    // SDL may pad its rows, and GL counts the row length in pixels: a pitch of 416 bytes is 104
    // pixels even if the text is 100 wide. It goes back to 0 afterwards so that other uploads are
    // not skewed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &(entries_[key] = std::move(entry));
}

void TextCache::DropUnused() {
  // EndFrame has already moved frame_ on: at frame_ 10, text stamped 9 was drawn in the frame just
  // ended and stays, while 8 goes.
  std::erase_if(entries_, [this](const auto& e) { return e.second.lastUsed + 1 < frame_; });
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % kKeepFrames != 0) return;
  // Looked at only every 300 frames, so an entry goes 301 to 600 frames after its last use: one
  // stamped 0 passes the check at 300 and is dropped at 600.
  std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

}  // namespace engine::gl
