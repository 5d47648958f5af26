#include "older/data/SItem.h"

#include "older/data/LineSyntax.h"

namespace older {

void SItem::Defer(platform::FileBytes file, std::string_view lines, int32_t slots) {
  file_ = std::move(file);
  lines_ = lines;
  deferredSlots_ = slots;
}

void SItem::ReadDeferredLines() {
  const size_t slots = Slots(deferredSlots_);
  keys.assign(slots, std::string());
  values.assign(slots, std::string());
  comments.assign(slots, std::string());
  ForEachDeferredSlot(lines_, slots, [this](size_t at, const DataLineParts& parts) {
    keys[at].assign(TrimOneBlank(parts.key));
    values[at].assign(TrimOneBlank(parts.value));
    comments[at].assign(TrimOneBlank(parts.comment));
  });
  // The file's bytes go once the last record that needs them is read.
  file_.reset();
  lines_ = {};
  deferredSlots_ = 0;
}

}  // namespace older
