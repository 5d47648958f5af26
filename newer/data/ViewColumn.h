#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace newer {

class SIniData;
struct SAppState;

// One column of a document view: the key it shows and its attributes from the settings file.
// Captions are display text (GBK); keys are the file's bytes.
struct SViewColumn {
  std::string caption;
  std::string key;
  int32_t width = 80;
  int32_t category = 0;
};

// The settings-file section that belongs to a data file: its name as GBK bytes.
std::string SettingsSection(const std::string& fileName);

// The first category slot whose name equals `word` without regard to ASCII letter case; slots
// with an empty name take part, so an empty word finds the first unnamed slot. 0 when none.
int32_t CategorySlotByName(const newer::SAppState& app, const std::string& word);

// A data-file column description "caption,width,category" with every blank removed first.
SViewColumn ParseDataColumn(const newer::SAppState& app, const std::string& key,
                            const std::string& description);

// A text-table column description "caption,width"; blanks stay, no category.
SViewColumn ParseTextColumn(const std::string& key, const std::string& description);

// The form the attribute command writes: " caption, width, category name".
std::string FormatColumnDescription(const newer::SAppState& app, const SViewColumn& column);

// The columns of a view: one per non-empty key of a data file's first section, or the id and the
// text of a text table, each described by "Text" and the file's own section.
std::vector<SViewColumn> BuildColumns(const newer::SAppState& app, newer::SIniData& data);

}  // namespace newer
