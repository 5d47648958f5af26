/*
 * Words for the user what an encoding cannot hold: a yes/no question before storing, or a short
 * reason why a text cannot be stored. Lost characters travel as GBK bytes and are converted only
 * for display, so merging two lists compares raw bytes, while the reason compares converted
 * characters.
 */
#include "common/LostCharacters.h"

#include <QStringList>
#include <algorithm>

#include "common/GbkText.h"
#include "common/MessageBox.h"

namespace common {
namespace {

// A long pasted text could lack hundreds: the first few say enough.
constexpr size_t kShownCharacters = 10;

}  // namespace

bool MayStoreWithout(QWidget* parent, const std::vector<std::string>& lost) {
  if (lost.empty()) return true;
  QStringList characters;
  for (size_t i = 0; i < lost.size() && i < kShownCharacters; ++i)
    characters.append(GbkToQString(lost[i]));
  // With 12 lost characters, ten are listed and the closing entry gives the full count, 12.
  if (lost.size() > kShownCharacters)
    characters.append(QStringLiteral("……（共 %1 个）").arg(lost.size()));
  const QString text =
      QStringLiteral("游戏文件的代码页没有以下字符：%1\n存入后它们将变成“?”。\n\n仍然存入吗？")
          .arg(characters.join(QStringLiteral(" ")));
  // Any answer but Yes counts as a refusal, including the No an unattended box gives.
  return MessageBox::AskYesNo(parent, text) == MessageBox::Answer::Yes;
}

void AddLostCharacters(std::vector<std::string>& all, const std::vector<std::string>& more) {
  for (const std::string& c : more)
    if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
}

QString UnstorableCharacters(const QString& text, const std::vector<std::string>& lost) {
  QString characters = CharactersGbkLacks(text);
  for (const std::string& character : lost) {
    const QString shown = GbkToQString(character);
    if (!characters.contains(shown)) characters += shown;
  }
  if (characters.isEmpty()) return {};
  return QStringLiteral("游戏的编码存不下“%1”").arg(characters);
}

}  // namespace common
