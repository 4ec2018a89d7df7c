#pragma once
// Where widgets put their pixels: the part of an image's rectangle its fill covers, and where a label's
// text sits in its rectangle.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// Triangles, three corners each, covering the filled part of `rect`: all of it for a simple image or a
// full fill, a strip from the fill origin for horizontal and vertical fills, and a sweep about the
// centre for a radial fill (clockwise as seen on the screen when fillClockwise), its angle measured as
// if the rectangle were a square, so that a fill of 1/8 reaches a corner.
std::vector<Vector2> ImageFillTriangles(const Image& image, const Rect& rect);

// The rectangle a block of text `size` pixels large takes in `rect` under `alignment`, on whole pixels.
Rect PlaceText(TextAnchor alignment, const Rect& rect, Vector2 size);

}  // namespace engine
