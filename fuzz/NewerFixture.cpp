/*
 * Compares two models, and judges from a model alone whether writing and reading can keep it
 * intact. SameKeyedEntries and DataRoundTripsLosslessly fit together: the first ignores entries
 * without a key, and the second accepts those only when their comment holds no "=".
 */
#include "NewerFixture.h"

#include "platform/MultiByteSearch.h"

namespace fuzzsupport {

namespace {

// The pointers lead into the section's own entries, so they hold only while the section is left
// unchanged.
std::vector<const newer::SText*> KeyedEntries(newer::SItem& section) {
  std::vector<const newer::SText*> entries;
  for (int32_t i = 0; i < section.entries.GetCount(); ++i) {
    const newer::SText* entry = section.entries.ItemAt(i);
    if (!entry->key.empty()) entries.push_back(entry);
  }
  return entries;
}

bool Has(const std::string& s, char delimiter) {
  return platform::FindDelimiter(s, delimiter) != std::string::npos;
}

}  // namespace

bool SameKeyedEntries(newer::SIniData& a, newer::SIniData& b) {
  if (a.sections.GetCount() != b.sections.GetCount()) return false;
  for (int32_t s = 0; s < a.sections.GetCount(); ++s) {
    newer::SItem& x = *a.sections.ItemAt(s);
    newer::SItem& y = *b.sections.ItemAt(s);
    if (x.name != y.name) return false;
    const auto p = KeyedEntries(x);
    const auto q = KeyedEntries(y);
    if (p.size() != q.size()) return false;
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i]->key != q[i]->key || p[i]->value != q[i]->value || p[i]->comment != q[i]->comment)
        return false;
    }
  }
  return true;
}

bool SameTextEntries(newer::SIniData& a, newer::SIniData& b) {
  // When either side has no first section to compare, the tables match only if both have none.
  if (a.sections.GetCount() == 0 || b.sections.GetCount() == 0)
    return a.sections.GetCount() == b.sections.GetCount();
  newer::SItem& x = *a.sections.ItemAt(0);
  newer::SItem& y = *b.sections.ItemAt(0);
  if (x.name != y.name || x.entries.GetCount() != y.entries.GetCount()) return false;
  for (int32_t i = 0; i < x.entries.GetCount(); ++i) {
    const newer::SText& p = *x.entries.ItemAt(i);
    const newer::SText& q = *y.entries.ItemAt(i);
    // Keys take no part here: two entries differing only in key count as the same.
    if (p.id != q.id || p.value != q.value || p.comment != q.comment) return false;
  }
  return true;
}

bool DataRoundTripsLosslessly(newer::SIniData& model) {
  for (int32_t s = 0; s < model.sections.GetCount(); ++s) {
    newer::SItem& section = *model.sections.ItemAt(s);
    if (Has(section.name, ']')) return false;
    for (int32_t i = 0; i < section.entries.GetCount(); ++i) {
      const newer::SText& entry = *section.entries.ItemAt(i);
      if (entry.key.empty()) {
        // A comment-only entry must not read back as a key line or a header.
        if (Has(entry.comment, '=')) return false;
        // The checks below call front() on the key, which needs a character to be there.
        continue;
      }
      if (entry.key.front() == '[' || entry.key.front() == ';') return false;
      // Key "a=b" with value "c" is saved as "a=b = c", where the first "=" no longer divides key
      // from value.
      if (Has(entry.key, '=') || Has(entry.value, ';')) return false;
    }
  }
  return true;
}

// Empty parts are kept, so each entry takes three places: two entries give six texts. Section
// names are left out.
std::vector<std::string> EveryText(newer::SIniData& model) {
  std::vector<std::string> texts;
  for (int32_t s = 0; s < model.sections.GetCount(); ++s) {
    newer::SItem& section = *model.sections.ItemAt(s);
    for (int32_t i = 0; i < section.entries.GetCount(); ++i) {
      const newer::SText& entry = *section.entries.ItemAt(i);
      texts.push_back(entry.key);
      texts.push_back(entry.value);
      texts.push_back(entry.comment);
    }
  }
  return texts;
}

}  // namespace fuzzsupport
