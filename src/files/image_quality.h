// The encoder quality (1 to 100) behind a quality factor: JPEG factors run from 2 (best) to 255,
// CMP factors from -1 (best) to -8. Factors between the fixed points are interpolated linearly.
#pragma once

namespace quelm {

// The encoder quality for `factor` in `format` (JPEG or CMP), or 0 when the factor lies outside
// the format's range.
int encoderQuality(int format, int factor);

}  // namespace quelm
