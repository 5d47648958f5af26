/*
 * Sizes the per-column arrays together with the count, wiping old entries rather than keeping
 * them.
 */
#include "older/data/SColumnSet.h"

namespace older {

void SColumnSet::Resize(int32_t n) {
  if (n < 0) return;
  count = n;
  const size_t size = static_cast<size_t>(n);
  captions.assign(size, std::string());
  categories.assign(size, 0);
  kinds.assign(size, 0);
}

}  // namespace older
