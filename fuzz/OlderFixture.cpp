/*
 * Compares two models, judges whether a save and a load can keep one unchanged, and makes file
 * names out of fuzz bytes. SameRecords and RoundTripsLosslessly both see a record through
 * SlotsInUse, so a slot that one skips the other skips too. The slots only point into the model,
 * which must stay unchanged while they are used.
 */
#include "OlderFixture.h"

#include <algorithm>

#include "platform/MultiByteSearch.h"

namespace fuzzsupport {

namespace {

// The slots of a record that the writer writes, in order.
struct Slot {
  const std::string* key;
  const std::string* value;
  const std::string* comment;
};

std::vector<Slot> SlotsInUse(const older::SItem& item, int32_t columnCount) {
  std::vector<Slot> slots;
  size_t count = std::min({item.keys.size(), item.values.size(), item.comments.size()});
  // A negative column count sets no limit. With 5 keys, 4 values, 5 comments and a count of 3, the
  // first 3 slots are looked at.
  if (columnCount >= 0) count = std::min(count, static_cast<size_t>(columnCount));
  for (size_t i = 0; i < count; ++i) {
    if (!item.keys[i].empty()) slots.push_back({&item.keys[i], &item.values[i], &item.comments[i]});
  }
  return slots;
}

bool StartsOrEndsWithBlank(const std::string& s) {
  return !s.empty() && (s.front() == ' ' || s.back() == ' ');
}

bool Has(const std::string& s, char delimiter) {
  return platform::FindDelimiter(s, delimiter) != std::string::npos;
}

// A lead byte as the last byte of a part takes the writer's blank after it as its second byte.
bool EndsWithLeadByte(const std::string& s) {
  // Steps over two-byte characters whole: a lone lead byte moves i from 0 to 2, past a size of 1,
  // while a complete pair ends exactly at the size.
  size_t i = 0;
  while (i < s.size()) i += platform::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
  return i != s.size();
}

}  // namespace

bool SameRecords(const older::SIniFile& a, const older::SIniFile& b) {
  if (a.records.GetCount() != b.records.GetCount()) return false;
  for (int32_t r = 0; r < a.records.GetCount(); ++r) {
    if (a.records[r].name != b.records[r].name) return false;
    const auto x = SlotsInUse(a.records[r], a.columnCount);
    const auto y = SlotsInUse(b.records[r], b.columnCount);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (*x[i].key != *y[i].key || *x[i].value != *y[i].value || *x[i].comment != *y[i].comment)
        return false;
    }
  }
  return true;
}

bool SameTexts(const older::SIniFile& a, const older::SIniFile& b) {
  if (a.texts.GetCount() != b.texts.GetCount()) return false;
  for (int32_t i = 0; i < a.texts.GetCount(); ++i) {
    if (a.texts[i].id != b.texts[i].id || a.texts[i].text != b.texts[i].text) return false;
  }
  return true;
}

bool RoundTripsLosslessly(const older::SIniFile& model) {
  for (int32_t r = 0; r < model.records.GetCount(); ++r) {
    for (const Slot& slot : SlotsInUse(model.records[r], model.columnCount)) {
      const std::string& key = *slot.key;
      const std::string& value = *slot.value;
      const std::string& comment = *slot.comment;
      // front() needs no check for an empty key, as SlotsInUse leaves those slots out.
      if (key.front() == ' ' || key.front() == '[' || key.front() == ';') return false;
      if (Has(key, '=') || Has(key, ';') || Has(value, ';')) return false;
      if (EndsWithLeadByte(key) || EndsWithLeadByte(value)) return false;
      // With a comment, the blank the reader trims is the one from " ;"; without one, the value's
      // own blank is at risk.
      if (!value.empty() && value.back() == ' ' && comment.empty()) return false;
      if (StartsOrEndsWithBlank(comment)) return false;
    }
  }
  return true;
}

std::string SafeFileName(const std::string& wanted, const std::string& fallback) {
  std::string name = wanted.substr(0, 100);
  for (char& c : name) {
    // A slash would lead into another folder, and a zero byte would cut the path short in system
    // calls. "../a" becomes ".._a".
    if (c == '/' || c == '\0') c = '_';
  }
  // "." and ".." name folders, and an empty name names no file.
  if (name.empty() || name == "." || name == "..") return fallback;
  return name;
}

}  // namespace fuzzsupport
