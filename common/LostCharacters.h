#pragma once

#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace common {

// Asks before an edit is stored with "?" in place of typed characters (GBK bytes, each once) that
// the game's code page cannot hold. True when nothing would be lost or the user agrees.
bool MayStoreWithout(QWidget* parent, const std::vector<std::string>& lost);

// Adds to `all` the characters of `more` it does not hold yet, so that several edits stored at
// once ask one question.
void AddLostCharacters(std::vector<std::string>& all, const std::vector<std::string>& more);

// Why a pasted or replaced `text` cannot be stored: the characters GBK lacks and those in `lost`
// (GBK bytes the game's code page cannot hold); empty when there are none.
QString UnstorableCharacters(const QString& text, const std::vector<std::string>& lost);

}  // namespace common
