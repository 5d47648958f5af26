#include <algorithm>
#include <limits>

#include "older/data/SIniFile.h"

namespace older {

namespace {

// Entries are read at positions clamped into the list. Searching reads ids in place, so it makes
// no entry.
int32_t IdAt(const SObList<SString>& texts, int64_t position) {
  const int64_t clamped = std::clamp<int64_t>(position, 0, texts.GetCount() - 1);
  return texts.IdAt(static_cast<int32_t>(clamped));
}

}  // namespace

int SIniFile::FindText(int32_t id) {
  const int32_t n = texts.GetCount();
  if (n == 0) return -1;
  hi = n - 1;
  lo = 0;
  if (last > 0 && last < n - 1) {
    if (texts.IdAt(last) > id) {
      hi = last;
    } else {
      lo = last;
    }
  }
  // Ids are unique and ascending, so `id` lies at most `distance` positions after lo. The
  // difference of two 32-bit ids needs 64 bits.
  const int64_t distance = int64_t{id} - texts.IdAt(lo);
  if (distance < int64_t{hi} - lo) {
    hi =
        static_cast<int32_t>(std::max<int64_t>(lo + distance, std::numeric_limits<int32_t>::min()));
  }
  if (texts.IdAt(lo) == id) return lo;
  if (IdAt(texts, hi) == id) return static_cast<int>(std::clamp<int32_t>(hi, 0, n - 1));
  while (int64_t{hi} - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t midId = texts.IdAt(mid);
    if (midId == id) {
      last = mid;
      return mid;
    }
    if (midId > id) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  last = lo;
  return -1;
}

const std::string& SIniFile::GetText(int32_t id) {
  static const std::string kMissing;
  const int position = FindText(id);
  return position < 0 ? kMissing : texts[position].text;
}

int SIniFile::SetText(int32_t id, const std::string& text) {
  const int position = FindText(id);
  if (position >= 0) {
    texts[position].text = text;
    return 0;
  }
  auto* entry = new SString{id, text};
  const int32_t n = texts.GetCount();
  if (n == 0 || id < texts.IdAt(0)) {
    texts.AddHead(entry);
  } else if (id > texts.IdAt(n - 1)) {
    texts.AddTail(entry);
  } else {
    texts.InsertAfter(last, entry);
  }
  return 0;
}

void SIniFile::RemoveText(int32_t id) {
  const int position = FindText(id);
  if (position < 0) return;
  texts.RemoveAt(position);
  last = 0;
}

}  // namespace older
