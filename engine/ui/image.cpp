/*
 * Keeps an image's fill amount within 0..1 on write.
 */
#include "engine/ui/image.h"

#include "engine/ui/fraction.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = ToFraction(amount); }

}  // namespace engine
