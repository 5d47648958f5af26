#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace gameinitest {

// A game's files written into a folder: its settings, one data file and its text table.
struct GameFiles {
  GameFiles(const testsupport::TempDir& dir, const char* settingsName, const char* settingsBytes,
            const char* dataName, const char* dataBytes, const char* textTableName,
            const char* textTableBytes)
      : settings(dir.Write(settingsName, settingsBytes)),
        data(dir.Write(dataName, dataBytes)),
        textTable(dir.Write(textTableName, textTableBytes)) {}

  std::string settings, data, textTable;
};

// One record of a data file: its section name and its key lines in order.
struct Record {
  std::string section;
  std::vector<std::pair<std::string, std::string>> keys;
};

// Records in the shape both editions' writers give: the section line, a "key = value" line for
// each key and an empty line after each record, every line ended by CR LF.
inline std::string DataFile(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& record : records) {
    bytes += "[" + record.section + "]\r\n";
    for (const auto& [key, value] : record.keys) bytes += key + " = " + value + "\r\n";
    bytes += "\r\n";
  }
  return bytes;
}

// A text table: its [STRING] section with a line "String = id,text" for each text in order.
inline std::string TextTable(const std::vector<std::pair<int, std::string>>& texts) {
  std::string bytes = "[STRING]\r\n";
  for (const auto& [id, text] : texts)
    bytes += "String = " + std::to_string(id) + "," + text + "\r\n";
  return bytes;
}

// A small game of the older edition, Traditional (Big5): OrvoIni.ini describes Soldier.ini with
// captions 编号, 名称, 城市 (category CITY) and Note; TermText.ini names cities 12001 (長安) and
// 12002 (洛陽). S2's city 3 has no name; its note is Big5 干, which shows as 干 but would be stored
// back as 幹 by a plain conversion.
struct OlderGame : GameFiles {
  static constexpr const char* kSettings =
      "[OrvoEdit]\r\n"
      "\xbc\xf2\xcc\xe5\xd6\xd0\xce\xc4\xb0\xe6=0\r\n"
      "TermText=TermText.ini\r\n"
      "[Soldier.ini]\r\n"
      "Count=4\r\n"
      "String=2,4\r\n"
      "1=\xb1\xe0\xba\xc5\r\n"
      "2=\xc3\xfb\xb3\xc6\r\n"
      "3=\xb3\xc7\xca\xd0,CITY\r\n"
      "4=Note\r\n"
      "type=SOLDIER\r\n";
  // In the shape the older writer gives, so that a save keeps every byte it does not change.
  static constexpr const char* kData =
      "[S1]\r\n"
      "ID = 1\r\n"
      "Name = \xb1\x69\xad\xb8\r\n"
      "City = 1\r\n"
      "Note = x\t\"y\",z\r\n"
      "\r\n"
      "[S2]\r\n"
      "ID = 2\r\n"
      "Name = \xc3\xf6\xa6\xd0\r\n"
      "City = 3\r\n"
      "Note = \xa4\x7a\r\n"
      "\r\n";
  static constexpr const char* kTextTable =
      "[STRING]\r\n"
      "String = 12001,\xaa\xf8\xa6\x77\r\n"
      "String = 12002,\xac\xa5\xb6\xa7\r\n";

  explicit OlderGame(const testsupport::TempDir& dir)
      : GameFiles(dir, "OrvoIni.ini", kSettings, "Soldier.ini", kData, "TermText.ini", kTextTable) {
  }
};

// A small game of the newer edition, Traditional (Big5): Pelkini.ini describes General.ini with
// captions 编号, 姓名 and 所在 (category CITY) and names Term.ini as the text table.
struct NewerGame : GameFiles {
  static constexpr const char* kSettings =
      "[PelkIni]\r\n"
      "TermText=Term.ini\r\n"
      "[General.ini]\r\n"
      "Language=1\r\n"
      "ID=\xb1\xe0\xba\xc5,60\r\n"
      "Name=\xd0\xd5\xc3\xfb,80\r\n"
      "City=\xcb\xf9\xd4\xda,80,CITY\r\n"
      "[Term.ini]\r\n"
      "Language=1\r\n";
  // In the shape the newer writer gives.
  static constexpr const char* kData =
      "[G1]\r\n"
      "ID = 1\r\n"
      "Name = \xb1\x69\xad\xb8\r\n"
      "City = 2\r\n"
      "\r\n"
      "[G2]\r\n"
      "ID = 2\r\n"
      "Name = \xa4\x7a,\"q\"\r\n"
      "City = 0\r\n"
      "\r\n";
  static constexpr const char* kTextTable =
      "[STRING]\r\n"
      "String = 12001,\xaa\xf8\xa6\x77\r\n"
      "String = 12002,\xac\xa5\xb6\xa7\r\n"
      "\r\n";

  explicit NewerGame(const testsupport::TempDir& dir)
      : GameFiles(dir, "Pelkini.ini", kSettings, "General.ini", kData, "Term.ini", kTextTable) {}
};

}  // namespace gameinitest
