/*
 * Finds where a table's name and description texts start in the text table. ReadIdBases matches
 * the type against a fixed table, takes one snapshot of the settings file and reads both numbers
 * from it, falling back to the defaults listed here. With neither key in the file, "THING" gives
 * {14000, 15000}.
 */
#include "older/ui/IdBases.h"

#include <array>

#include "older/ui/SettingsFile.h"
#include "platform/PrivateProfile.h"

namespace orvoini {
namespace {

struct BaseKey {
  const char* key;  // UTF-8; the settings file holds it in GBK
  int32_t defaultId;
};

struct TypeBases {
  const char* type;
  BaseKey name;
  BaseKey description;  // key nullptr: the type has no descriptions
};

constexpr std::array<TypeBases, 12> kTypes{{
    {"CITY", {"建物名", 12000}, {nullptr, 0}},
    {"SOLDIER", {"士兵名称", 13000}, {"士兵说明", 13500}},
    {"THING", {"物品名称", 14000}, {"完整版物品说明", 15000}},
    {"TITLE", {"官职", 17000}, {nullptr, 0}},
    {"SFMAGIC", {"军师技名称", 18000}, {"军师技说明", 19000}},
    {"BFMAGIC", {"武将技名称", 20000}, {"武将技说明", 21000}},
    {"SuperAtk", {"必杀技名称", 23000}, {"必杀技说明", 23500}},
    {"FORMAT", {"阵型", 24000}, {"阵型说明", 24500}},
    {"GENERAL", {"武将姓名", 25000}, {nullptr, 0}},
    {"GenSkill", {"个人技名称", 35000}, {"个人技说明", 35500}},
    {"ArmySkill", {"主将技名称", 36000}, {"主将技说明", 36500}},
    {"ArmyGroupSkill", {"元帅技名称", 37000}, {"元帅技说明", 37500}},
}};

int32_t ReadBase(const platform::ProfileSnapshot& settings, const BaseKey& base) {
  // A type without descriptions gets base 0 here, which callers read as none, and no null key
  // reaches Gbk.
  if (base.key == nullptr) return 0;
  return settings.GetProfileInt(SettingsFile::ProgramSection(), Gbk(base.key), base.defaultId);
}

}  // namespace

IdBases ReadIdBases(const SettingsFile& settings, const std::string& type) {
  for (const TypeBases& entry : kTypes) {
    if (type != entry.type) continue;
    const platform::ProfileSnapshot snapshot(settings.Path());
    return {ReadBase(snapshot, entry.name), ReadBase(snapshot, entry.description)};
  }
  // An unknown type, or one in another letter case, gives {0, 0} without the file being read.
  return {};
}

}  // namespace orvoini
